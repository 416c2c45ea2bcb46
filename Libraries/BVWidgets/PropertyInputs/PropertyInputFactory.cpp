/*
 * Maps a property's type string to a function that builds its input. Registrars fill the map
 * during static initialisation, and later lookups only read it.
 */
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"

#include "BVCore/Logging/Log.h"

namespace bv {

PropertyInputFactory& PropertyInputFactory::instance()
{
    // Created on first use, because registrars in other source files may run before any global of
    // this one is ready.
    static PropertyInputFactory factory;
    return factory;
}

bool PropertyInputFactory::registerPropertyInput(const std::string& key, Constructor constructor)
{
    // An existing entry stays as it is: the first registration wins.
    const bool isNew = instance().m_constructors.try_emplace(key, std::move(constructor)).second;
    if (!isNew)
        BV_LOG_ERROR("PropertyInput \"" + key + "\" already registered");
    return isNew;
}

std::unique_ptr<PropertyInput> PropertyInputFactory::createInput(const std::string& key, QWidget* parent)
{
    const auto& constructors = instance().m_constructors;
    if (const auto found = constructors.find(key); found != constructors.end())
        return found->second(parent);
    BV_LOG_ERROR("PropertyInput \"" + key + "\" not registered");
    return nullptr;
}

std::unique_ptr<PropertyInput> PropertyInputFactory::createInput(const Property* property, QWidget* parent)
{
    std::unique_ptr<PropertyInput> input = createInput(property->getPropertyType(), parent);
    if (input)
        input->setupFromConfiguration(property);
    return input;
}

} // namespace bv
