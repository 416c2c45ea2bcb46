/*
 * Carries a dialog for one value to and from JSON and leaves it to PropertyFactory to build the
 * property from its object.
 */
#include "BVGui/Dialogs/OnePropertyDialogCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyFactory.h"

namespace bv {

template <>
struct json::FieldTable<OnePropertyDialogCfg> {
    static constexpr std::tuple fields{
        BaseFields<DialogCfg>{},
        CustomField{"Property", &OnePropertyDialogCfg::m_property,
                    [](Writer& writer, const char* key, const auto& property) { writer.add(key, property); },
                    [](const ConstJsonObject& object, const char* key, auto& property) {
                        // Reset first, so that a key holding no object, such as null, leaves the
                        // dialog without a property and not with the old one.
                        property.reset();
                        if (isObject(object, key))
                            property = PropertyFactory::createProperty(getObject(object, key));
                    }}};
};

void OnePropertyDialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    // This is only logged: the write goes on with the null property.
    if (!m_property)
        BV_LOG_ERROR("Property not set");
    json::writeFields({object, allocator}, *this);
}

void OnePropertyDialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
