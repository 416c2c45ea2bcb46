#include "BVGui/GraphicsEditor/GraphicsNewEditorPackage.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<GraphicsNewEditorPackage> {
    static constexpr std::tuple fields{BaseFields<GraphicsPickerCollectionPackage>{},
                                       Field{"Name", &GraphicsNewEditorPackage::m_name},
                                       Field{"Title", &GraphicsNewEditorPackage::m_title}};
};

void GraphicsNewEditorPackage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsNewEditorPackage::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
