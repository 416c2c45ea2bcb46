#include "BVGui/GraphicsEditor/GraphicsConnectionPackage.h"

#include "BVCore/Json/Json.h"

#include <array>

namespace bv {

// The connections are read last, which the reports of missing members follow.
template <>
struct json::FieldTable<GraphicsConnectionPackage> {
    static constexpr std::tuple fields{Field{"Connections", &GraphicsConnectionPackage::m_connections},
                                       Field{"Name", &GraphicsConnectionPackage::m_name},
                                       Field{"PickerKey", &GraphicsConnectionPackage::m_pickerKey}};
    static constexpr std::array readOrder{1, 2, 0};
};

void GraphicsConnectionPackage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsConnectionPackage::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
