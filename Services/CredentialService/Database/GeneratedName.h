#pragma once

#include <functional>
#include <string>

namespace bv::credentials {

/// "<prefix>-<YYYYMMDD>-<hhmmss>-<16 random hexadecimal digits>", in local time; drawn again while the name is taken.
std::string generateName(const std::string& prefix, const std::function<bool(const std::string&)>& isTaken);

/// Bytes from the system's random source, as two lower-case hexadecimal digits each.
std::string generateRandomHex(size_t byteCount);

} // namespace bv::credentials
