#include "BVGui/GraphicsEditor/GraphicsPickerItemInfo.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<GraphicsPickerItemInfo> {
    static constexpr std::tuple fields{Field{"Name", &GraphicsPickerItemInfo::m_name},
                                       Field{"Title", &GraphicsPickerItemInfo::m_title},
                                       Field{"PreviewIcon", &GraphicsPickerItemInfo::m_previewIcon}};
};

void GraphicsPickerItemInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsPickerItemInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
