#pragma once

#include "BVCore/Export.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bv {

/// The character encodings of text files, and the names under which they are shown and stored.
class BV_CORE_EXPORT TextEncoding {
public:
    enum EncodingStandard : int32_t { UTF8, UTF8_BOM, ISO88591, UTF16_LE_BOM, UTF16_BE_BOM, UNKNOWN };

    /// Both throw std::runtime_error for an unknown argument.
    static std::string getString(EncodingStandard encoding);
    static EncodingStandard getType(std::string_view name);
};

} // namespace bv
