#include "BVGui/Clipboard/CopyEntityInformation.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<CopyEntityInformation> {
    static constexpr std::tuple fields{Field{"UID", &CopyEntityInformation::m_uid},
                                       Field{"Name", &CopyEntityInformation::m_name},
                                       Field{"Data", &CopyEntityInformation::m_rawData}};
};

void CopyEntityInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void CopyEntityInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
