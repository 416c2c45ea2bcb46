#include "BVGui/Dialogs/OnePropertyDialogCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyFactory.h"

namespace bv {

void OnePropertyDialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    DialogCfg::addToJsonObject(object, allocator);
    if (!m_property)
        BV_LOG_ERROR("Property not set");
    json::Writer(object, allocator).add("Property", m_property);
}

void OnePropertyDialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    DialogCfg::setFromJsonObject(object);
    m_property.reset();
    if (json::isObject(object, "Property"))
        m_property = PropertyFactory::createProperty(json::getObject(object, "Property"));
}

} // namespace bv
