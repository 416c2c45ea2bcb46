#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// A parameter that borrows bytes from a text or from a vector of either byte type.
struct ByteView : std::string_view {
    ByteView(std::string_view text) : std::string_view(text) {}
    ByteView(const std::string& text) : std::string_view(text) {}
    ByteView(const char* text) : std::string_view(text) {}
    ByteView(const void* bytes, size_t count) : std::string_view(static_cast<const char*>(bytes), count) {}
    ByteView(const std::vector<char>& bytes) : ByteView(bytes.data(), bytes.size()) {}
    ByteView(const std::vector<uint8_t>& bytes) : ByteView(bytes.data(), bytes.size()) {}
};

} // namespace bv
