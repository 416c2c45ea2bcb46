#include "BVGui/GraphicsEditor/GraphicsPickerCollectionPackage.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv {

void GraphicsPickerCollectionPackage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Collections", m_collections).add("PickerKey", m_pickerKey);
    if (m_pickerKey.empty())
        BV_LOG_WARNING("Picker key is empty");
}

void GraphicsPickerCollectionPackage::setFromJsonObject(const ConstJsonObject& object)
{
    std::list<GraphicsPickerCollectionCfg> collections;
    json::Reader(object).read("PickerKey", m_pickerKey).read("Collections", collections);
    m_collections.splice(m_collections.end(), collections);
}

} // namespace bv
