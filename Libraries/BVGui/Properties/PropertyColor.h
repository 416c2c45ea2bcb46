/*
 * Keeps a colour as a grid property, together with a switch for editing its alpha. The colour is
 * the value and the switch is a setting, so each has its own take-over method and its own JSON
 * entry.
 */
#pragma once

#include "BVCore/Color/Color.h"
#include "BVGui/Properties/PropertyKind.h"

namespace bv {

class BV_GUI_EXPORT PropertyColor : public PropertyKind<PropertyColor> {
public:
    static std::string propertyTypeString() { return "Color"; }

    explicit PropertyColor(PropertyFlags flags = {}) : PropertyKind(std::string(), flags) {}
    explicit PropertyColor(const Color& value, PropertyFlags flags = {}) : PropertyColor(std::string(), value, flags) {}
    PropertyColor(std::string name, const Color& value, PropertyFlags flags = {})
        : PropertyKind(std::move(name), flags), m_value(value)
    {}
    explicit PropertyColor(const PropertyBase& base) : PropertyKind(base) {}

    const Color& getValue() const { return m_value; }
    void setValue(const Color& value) { m_value = value; }

    /// Whether the alpha channel can be edited.
    bool getIncludeAlpha() const { return m_includeAlpha; }
    void setIncludeAlpha(bool includeAlpha) { m_includeAlpha = includeAlpha; }

protected:
    void getPropertyData(JsonValue& object, JsonAllocator& allocator) const override;
    void setPropertyData(const ConstJsonObject& object) override;
    void takeValue(const PropertyColor& other) override { m_value = other.m_value; }
    // Kept apart from `takeValue` so that the switch can be taken over without touching the
    // colour.
    void takeSettings(const PropertyColor& other) override { m_includeAlpha = other.m_includeAlpha; }

private:
    Color m_value;
    // Setting or reading this leaves the alpha inside `m_value` as it is, even when it is false.
    bool m_includeAlpha = false;
};

} // namespace bv
