#include "BVGui/GraphicsEditor/GraphicsPickerItemInfo.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GraphicsPickerItemInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Name", m_name).add("Title", m_title).add("PreviewIcon", m_previewIcon);
}

void GraphicsPickerItemInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Name", m_name).read("Title", m_title).read("PreviewIcon", m_previewIcon);
}

} // namespace bv
