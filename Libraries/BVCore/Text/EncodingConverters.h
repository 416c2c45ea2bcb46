#pragma once

#include "BVCore/Text/ByteView.h"
#include "BVCore/Text/TextEncoding.h"

namespace bv {

/// Converts up to the first zero byte, and drops the control characters 0x80 to 0x9F.
class BV_CORE_EXPORT EncodingConverter_ISO88591ToUTF8 {
public:
    std::string operator()(ByteView bytes) const;
};

/// Converts UTF-16 of either byte order. The byte-order mark is dropped, and a lone surrogate becomes U+FFFD.
class BV_CORE_EXPORT EncodingConverter_UTF16ToUTF8 {
public:
    /// Throws std::out_of_range when the input is shorter than a byte-order mark.
    std::string operator()(TextEncoding::EncodingStandard encoding, ByteView bytes) const;
};

} // namespace bv
