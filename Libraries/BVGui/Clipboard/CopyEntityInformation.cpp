#include "BVGui/Clipboard/CopyEntityInformation.h"

#include "BVCore/Json/Json.h"

namespace bv {

void CopyEntityInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("UID", m_uid).add("Name", m_name).add("Data", m_rawData);
}

void CopyEntityInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("UID", m_uid).read("Name", m_name).read("Data", m_rawData);
}

} // namespace bv
