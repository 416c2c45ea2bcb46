#pragma once

#include "BVGui/Properties/PropertyKind.h"

#include <limits>

namespace bv {

/// What the integer and the floating-point property share. The range is the whole of `Number` unless given.
template <typename Kind, typename Number>
class BV_GUI_EXPORT PropertyNumber : public PropertyKind<Kind> {
public:
    using PropertyFlags = PropertyBase::PropertyFlags;

    explicit PropertyNumber(PropertyFlags flags = {}) : PropertyNumber(Number(), flags) {}
    explicit PropertyNumber(PropertyBase::PropertyFlag flag) : PropertyNumber(PropertyFlags(flag)) {}
    explicit PropertyNumber(Number value, PropertyFlags flags = {}) : PropertyNumber(std::string(), value, flags) {}
    PropertyNumber(std::string name, Number value, PropertyFlags flags = {})
        : PropertyKind<Kind>(std::move(name), flags), m_value(value)
    {}
    PropertyNumber(std::string name, Number value, Number min, Number max, PropertyFlags flags = {})
        : PropertyKind<Kind>(std::move(name), flags), m_value(value), m_min(min), m_max(max)
    {}
    explicit PropertyNumber(const PropertyBase& base) : PropertyKind<Kind>(base) {}

    Number getValue() const { return m_value; }
    void setValue(Number value) { m_value = value; }
    Number getMin() const { return m_min; }
    void setMin(Number min) { m_min = min; }
    Number getMax() const { return m_max; }
    void setMax(Number max) { m_max = max; }

    void setRange(Number min, Number max)
    {
        m_min = min;
        m_max = max;
    }

    /// Shown after the number, such as a unit.
    const std::string& getSuffix() const { return m_suffix; }
    void setSuffix(std::string suffix) { m_suffix = std::move(suffix); }

protected:
    void takeValue(const Kind& other) override { m_value = other.getValue(); }

    void takeSettings(const Kind& other) override
    {
        setRange(other.getMin(), other.getMax());
        m_suffix = other.getSuffix();
    }

    Number m_value = 0;
    Number m_min = std::numeric_limits<Number>::lowest();
    Number m_max = std::numeric_limits<Number>::max();
    std::string m_suffix;
};

} // namespace bv
