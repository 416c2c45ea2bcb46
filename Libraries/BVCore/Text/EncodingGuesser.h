#pragma once

#include "BVCore/Text/ByteView.h"
#include "BVCore/Text/TextEncoding.h"

namespace bv {

/// Recognises an encoding by its byte-order mark. Without one, what is not well-formed UTF-8 is ISO 8859-1.
class BV_CORE_EXPORT EncodingGuesser {
public:
    TextEncoding::EncodingStandard operator()(ByteView bytes) const;
    TextEncoding::EncodingStandard operator()(const void* bytes, size_t length) const
    {
        return (*this)({bytes, length});
    }
};

} // namespace bv
