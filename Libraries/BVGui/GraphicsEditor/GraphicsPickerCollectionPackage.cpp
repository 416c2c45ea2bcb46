#include "BVGui/GraphicsEditor/GraphicsPickerCollectionPackage.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVCore/Logging/Log.h"

namespace bv {

template <>
struct json::FieldTable<GraphicsPickerCollectionPackage> {
    using Collections = std::list<GraphicsPickerCollectionCfg>;
    // The collections read are added to those held.
    static constexpr auto writeCollections = [](Writer& writer, const char* key, const Collections& collections) {
        writer.add(key, collections);
    };
    static constexpr auto readCollections = [](const ConstJsonObject& object, const char* key,
                                               Collections& collections) {
        Collections read = get<Collections>(object, key);
        collections.splice(collections.end(), read);
    };
    static constexpr std::tuple fields{
        CustomField{"Collections", &GraphicsPickerCollectionPackage::m_collections, writeCollections, readCollections},
        Field{"PickerKey", &GraphicsPickerCollectionPackage::m_pickerKey}};
    static constexpr std::array readOrder{1, 0};
};

void GraphicsPickerCollectionPackage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
    if (m_pickerKey.empty())
        BV_LOG_WARNING("Picker key is empty");
}

void GraphicsPickerCollectionPackage::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
