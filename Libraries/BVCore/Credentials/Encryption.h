#pragma once

#include "BVCore/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// Scrambles short texts so that they cannot be read at a glance. This is no cryptography: keep a scrambled password
/// out of logs and of files that others can read, as you would a plain one.
///
/// The scramble table follows from the setting BRAVINE_SCRAMBLER_KEY. All programs of an installation, its clients
/// included, need the same value; without one they use "Bravine".
class BV_CORE_EXPORT Encryption {
public:
    Encryption() = delete;

    /// Padded Base64 of: the length as 32 bits little-endian, each byte followed by a random letter (both combined
    /// with the table by exclusive or), and a zero.
    static std::string encryptString(std::string_view text);

    /// The text up to its first zero byte. Empty for input that holds no scrambled text.
    static std::string decryptString(std::string_view scrambled);
};

} // namespace bv
