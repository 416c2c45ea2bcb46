#pragma once

#include "BVModelEntities/Properties/EntityPropertiesBase.h"
#include "BVSystem/Text/NumberText.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

/// What the integer and the floating-point property share. `setValue` takes any number, because loading and copying
/// set the value before the range; a value that a user or a script gives goes through `setValueInRange`.
template <typename Kind, EntityPropertiesBase::eType Type, typename Number>
class BV_MODEL_ENTITIES_EXPORT EntityPropertiesNumber : public EntityPropertiesKind<Kind, Type> {
public:
    EntityPropertiesNumber() = default;
    EntityPropertiesNumber(std::string name, Number value)
        : EntityPropertiesKind<Kind, Type>(std::move(name)), m_value(value)
    {}

    Number getValue() const { return m_value; }
    Number getMin() const { return m_min; }
    Number getMax() const { return m_max; }
    bool getAllowCustomValues() const { return m_allowCustomValues; }
    /// Shown after the number, such as a unit.
    const std::string& getSuffix() const { return m_suffix; }

    Kind& setValue(Number value) { return change(m_value, value); }
    /// Refuses, naming the property and changing nothing, a value that is not finite or lies outside the range.
    Kind& setValueInRange(Number value)
    {
        requireInRange(value);
        return setValue(value);
    }
    /// Throws std::runtime_error, naming the property, when it may not hold the value.
    void requireInRange(Number value) const
    {
        std::string range = bv::NumberText::toText(m_min) + " to " + bv::NumberText::toText(m_max);
        bool isOutside = value < m_min || value > m_max;
        if constexpr (std::is_floating_point_v<Number>) {
            if (!std::isfinite(value))
                throw std::runtime_error("The value of \"" + this->getName() + "\" is not a finite number.");
            // A floating-point range may exclude its least value, as a length excludes 0.
            const Kind& number = static_cast<const Kind&>(*this);
            isOutside = !number.isInRange(value);
            range = number.describeRange();
        }
        if (isOutside)
            throw std::runtime_error(bv::NumberText::toText(value) + " lies outside the range of \"" + this->getName() +
                                     "\", " + range + '.');
    }
    Kind& setMin(Number min) { return change(m_min, min); }
    Kind& setMax(Number max) { return change(m_max, max); }
    Kind& setRange(Number min, Number max) { return setMin(min).setMax(max); }
    Kind& setAllowCustomValues(bool allow) { return change(m_allowCustomValues, allow); }
    Kind& setSuffix(const std::string& suffix) { return change(m_suffix, suffix); }

    bool hasSameValue(const EntityPropertiesBase* other) const override
    {
        const auto* number = dynamic_cast<const Kind*>(other);
        return number && number->getValue() == m_value;
    }

    void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root) override
    {
        EntityPropertiesBase::copySettings(other, root);
        if (const auto* number = dynamic_cast<const Kind*>(other))
            takeNumber(*number).setAllowCustomValues(number->getAllowCustomValues());
    }

protected:
    template <typename Field>
    Kind& change(Field& field, const Field& value)
    {
        this->assignAndMark(field, value);
        // The sign of a zero is kept, though it counts as no change.
        field = value;
        return static_cast<Kind&>(*this);
    }

    /// From a property of either an entity or a grid.
    template <typename Source>
    Kind& takeNumber(const Source& source)
    {
        return setValue(source.getValue()).setRange(source.getMin(), source.getMax()).setSuffix(source.getSuffix());
    }

    template <typename GridProperty>
    std::unique_ptr<GridProperty> createGridProperty() const
    {
        auto property = std::make_unique<GridProperty>(this->getName(), m_value, m_min, m_max);
        property->setPropertyFlag(bv::PropertyBase::AllowCustomValues, m_allowCustomValues);
        property->setSuffix(m_suffix);
        return property;
    }

private:
    Number m_value = 0;
    bool m_allowCustomValues = true;
    Number m_min = std::numeric_limits<Number>::lowest();
    Number m_max = std::numeric_limits<Number>::max();
    std::string m_suffix;
};
