#pragma once

#include "BVWidgets/PropertyInputs/PropertyInput.h"

#include <functional>
#include <map>

namespace bv {

/// Creates the input for a kind of property. It is filled while the library loads and only read afterwards.
class BV_WIDGETS_EXPORT PropertyInputFactory {
public:
    using Constructor = std::function<std::unique_ptr<PropertyInput>(QWidget* parent)>;

    static PropertyInputFactory& instance();

    /// A key that is taken is logged and refused.
    static bool registerPropertyInput(const std::string& key, Constructor constructor);

    /// An input that is not set up yet. An unknown key is logged and gives null.
    static std::unique_ptr<PropertyInput> createInput(const std::string& key, QWidget* parent);

    /// An input that shows the property.
    static std::unique_ptr<PropertyInput> createInput(const Property* property, QWidget* parent);

private:
    PropertyInputFactory() = default;

    std::map<std::string, Constructor> m_constructors;
};

/// Registers an input for the life of the process.
template <typename Input>
class PropertyInputFactoryRegistrar {
public:
    explicit PropertyInputFactoryRegistrar(const std::string& key)
    {
        PropertyInputFactory::registerPropertyInput(key,
                                                    [](QWidget* parent) { return std::make_unique<Input>(parent); });
    }
};

} // namespace bv
