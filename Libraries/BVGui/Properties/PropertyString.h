#pragma once

#include "BVGui/Properties/PropertyKind.h"

namespace bv {

class BV_GUI_EXPORT PropertyString : public PropertyKind<PropertyString> {
public:
    static std::string propertyTypeString() { return "String"; }

    explicit PropertyString(PropertyFlags flags = {}) : PropertyKind(std::string(), flags) {}
    explicit PropertyString(std::string value, PropertyFlags flags = {})
        : PropertyString(std::string(), std::move(value), flags)
    {}
    PropertyString(std::string name, std::string value, PropertyFlags flags = {})
        : PropertyKind(std::move(name), flags), m_value(std::move(value))
    {}
    explicit PropertyString(const PropertyBase& base) : PropertyKind(base) {}

    const std::string& getValue() const { return m_value; }
    void setValue(std::string value) { m_value = std::move(value); }
    const std::string& getPlaceholderText() const { return m_placeholderText; }
    void setPlaceholderText(std::string placeholderText) { m_placeholderText = std::move(placeholderText); }

    /// Zero or less means no limit.
    int getMaxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }

    bool isMultiline() const { return m_multiline; }
    void setMultiline(bool multiline = true) { m_multiline = multiline; }

protected:
    void getPropertyData(JsonValue& object, JsonAllocator& allocator) const override;
    void setPropertyData(const ConstJsonObject& object) override;
    void takeValue(const PropertyString& other) override { m_value = other.m_value; }
    void takeSettings(const PropertyString& other) override;

private:
    std::string m_value;
    std::string m_placeholderText;
    int m_maxLength = 0;
    bool m_multiline = false;
};

} // namespace bv
