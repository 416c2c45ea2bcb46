#pragma once

#include "BVGui/Properties/Property.h"

namespace bv {

/// What all kinds of property do alike. `Kind` has a static `propertyTypeString` and says what a merge takes over.
template <typename Kind>
class BV_GUI_EXPORT PropertyKind : public Property {
public:
    std::string getPropertyType() const override { return Kind::propertyTypeString(); }
    std::unique_ptr<Property> createCopy() const override
    {
        return std::make_unique<Kind>(static_cast<const Kind&>(*this));
    }

    void mergeWith(const Property& other, MergeFlags flags) override
    {
        Property::mergeWith(other, flags);
        const auto* sameKind = dynamic_cast<const Kind*>(&other);
        if (sameKind && flags.has(MergeValues))
            takeValue(*sameKind);
        if (sameKind && flags.has(MergeConfig))
            takeSettings(*sameKind);
    }

protected:
    explicit PropertyKind(const PropertyBase& base) : Property(base) {}
    PropertyKind(std::string name, PropertyFlags flags) : Property(std::move(name), flags) {}

    virtual void takeValue(const Kind& other) = 0;
    virtual void takeSettings(const Kind&) {}
};

} // namespace bv
