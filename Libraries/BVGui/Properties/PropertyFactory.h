#pragma once

#include "BVGui/Properties/Property.h"

#include <functional>

namespace bv {

/// Re-creates properties by their type key. It is filled while the library loads and only read afterwards.
class BV_GUI_EXPORT PropertyFactory {
public:
    using Constructor = std::function<std::unique_ptr<Property>()>;

    static PropertyFactory& instance();

    /// A key that is taken is logged and refused.
    static bool registerProperty(const std::string& key, Constructor constructor);

    /// An unknown key is logged and gives null.
    static std::unique_ptr<Property> createProperty(const std::string& key);
    static std::unique_ptr<Property> createProperty(const ConstJsonObject& object);

private:
    PropertyFactory() = default;

    std::map<std::string, Constructor> m_constructors;
};

/// Registers a kind for the life of the process.
template <typename Kind>
class PropertyFactoryRegistrar {
public:
    explicit PropertyFactoryRegistrar(const std::string& key = Kind::propertyTypeString())
    {
        PropertyFactory::registerProperty(key, [] { return std::make_unique<Kind>(); });
    }
};

} // namespace bv
