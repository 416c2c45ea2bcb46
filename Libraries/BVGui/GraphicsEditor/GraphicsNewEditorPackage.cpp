#include "BVGui/GraphicsEditor/GraphicsNewEditorPackage.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GraphicsNewEditorPackage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsPickerCollectionPackage::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Name", m_name).add("Title", m_title);
}

void GraphicsNewEditorPackage::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsPickerCollectionPackage::setFromJsonObject(object);
    json::Reader(object).read("Name", m_name).read("Title", m_title);
}

} // namespace bv
