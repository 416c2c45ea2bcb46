/*
 * Keeps one boolean as a grid property and reads and writes it under "Value". The constructors
 * that take no base end in the one with name, value and flags.
 */
#pragma once

#include "BVGui/Properties/PropertyKind.h"

namespace bv {

class BV_GUI_EXPORT PropertyBool : public PropertyKind<PropertyBool> {
public:
    static std::string propertyTypeString() { return "Bool"; }

    explicit PropertyBool(PropertyFlags flags = {}) : PropertyBool(false, flags) {}
    // Without this exact match, a lone flag such as `IsReadOnly` would convert to `bool` and
    // become the value true, since a built-in conversion beats the one to `PropertyFlags`.
    explicit PropertyBool(PropertyFlag flag) : PropertyBool(false, flag) {}
    explicit PropertyBool(bool value, PropertyFlags flags = {}) : PropertyBool(std::string(), value, flags) {}
    PropertyBool(std::string name, bool value, PropertyFlags flags = {})
        : PropertyKind(std::move(name), flags), m_value(value)
    {}
    // A base carries no boolean, so the value starts as false.
    explicit PropertyBool(const PropertyBase& base) : PropertyKind(base) {}

    /// A name or another pointer would silently become `true`.
    PropertyBool(const void*, PropertyFlags = {}) = delete;

    bool getValue() const { return m_value; }
    void setValue(bool value) { m_value = value; }

protected:
    void getPropertyData(JsonValue& object, JsonAllocator& allocator) const override;
    void setPropertyData(const ConstJsonObject& object) override;
    void takeValue(const PropertyBool& other) override { m_value = other.m_value; }

private:
    bool m_value = false;
};

} // namespace bv
