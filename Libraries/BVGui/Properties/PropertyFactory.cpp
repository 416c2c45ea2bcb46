/*
 * Turns type keys into property objects. Static registrars enter one constructor for each kind
 * while the library loads, and `createProperty` later looks the key up, builds a default object
 * and, when given JSON, lets that object read its own fields.
 */
#include "BVGui/Properties/PropertyFactory.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVGui/Properties/PropertyPath.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVGui/Properties/PropertyStringList.h"

namespace bv {

namespace {

// The registrars are never used by name; constructing them is what fills the factory. A kind
// without one cannot be re-created from JSON.
const PropertyFactoryRegistrar<PropertyBool> boolRegistrar;
const PropertyFactoryRegistrar<PropertyColor> colorRegistrar;
const PropertyFactoryRegistrar<PropertyDouble> doubleRegistrar;
const PropertyFactoryRegistrar<PropertyInt> intRegistrar;
const PropertyFactoryRegistrar<PropertyPainter2D> painterRegistrar;
const PropertyFactoryRegistrar<PropertyPath> pathRegistrar;
const PropertyFactoryRegistrar<PropertyString> stringRegistrar;
const PropertyFactoryRegistrar<PropertyStringList> stringListRegistrar;

} // namespace

PropertyFactory& PropertyFactory::instance()
{
    // Built on first use, so a registrar finds a ready map whatever the order in which static
    // objects are initialised.
    static PropertyFactory factory;
    return factory;
}

bool PropertyFactory::registerProperty(const std::string& key, Constructor constructor)
{
    // `try_emplace` leaves an existing entry alone, so the first registration of a key wins.
    const bool added = instance().m_constructors.try_emplace(key, std::move(constructor)).second;
    if (!added)
        BV_LOG_ERROR("Property \"" + key + "\" already registered");
    return added;
}

std::unique_ptr<Property> PropertyFactory::createProperty(const std::string& key)
{
    const auto& constructors = instance().m_constructors;
    if (const auto entry = constructors.find(key); entry != constructors.end())
        return entry->second();
    BV_LOG_ERROR("Property \"" + key + "\" is not registered");
    return nullptr;
}

std::unique_ptr<Property> PropertyFactory::createProperty(const ConstJsonObject& object)
{
    // "Type" must be known before the object exists; the remaining fields are read by the kind
    // itself. An unknown type gives null, which callers have to check.
    std::unique_ptr<Property> property = createProperty(json::getString(object, "Type"));
    if (property)
        property->setFromJsonObject(object);
    return property;
}

} // namespace bv
