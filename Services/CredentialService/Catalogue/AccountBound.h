#pragma once

#include <cstdint>

namespace bv::credentials {

/// The bound of things of one kind that one account may own, from the setting `name`: a whole number above 0, or
/// `fallback`, with a warning when the setting holds another text.
int64_t readAccountBound(const char* name, int64_t fallback);

} // namespace bv::credentials
