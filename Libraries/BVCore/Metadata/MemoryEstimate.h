#pragma once

#include "BVCore/Json/JsonDocument.h"

#include <string>

namespace bv {

/// Roughly the bytes that a member holds outside its record. Short texts count as part of the record.
inline uint64_t estimateHeapSize(const std::string& text)
{
    return text.capacity() >= 32 ? text.capacity() : 0;
}

inline uint64_t estimateHeapSize(const JsonDocument& document)
{
    // rapidjson has no constant way to the allocator.
    return const_cast<JsonDocument&>(document).GetAllocator().Capacity();
}

} // namespace bv
