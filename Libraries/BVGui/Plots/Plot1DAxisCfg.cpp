/*
 * Builds the texts shown for a plot axis and for values on it, and stores the axis as JSON. The
 * axis holds no labels or units of the quantity itself, so each text method is handed the plot and
 * reads them from there. Titles and value texts are put together from the same private parts:
 * getQuantityLabel() for the name, getUnitWithScaling() for the unit and getScalingSuffix() for
 * the dB note. The name tables at the top serve the JSON form, the lists of choices and the labels
 * alike, so changing a text there changes all three.
 */
#include "BVGui/Plots/Plot1DAxisCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVCore/Units/SIUnits.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Types/EnumNames.h"
#include "BVSystem/Text/NumberText.h"

namespace bv {

namespace {

using Component = Plot1DAxisCfg::AxisQuantityComponent;
using Scaling = Plot1DAxisCfg::ValueScalingFlag;

// In the order in which they are offered.
constexpr auto componentNames = makeEnumNames<Component>("Unknown axis quantity", Component::Undefined,
                                                         {
                                                             {Component::Undefined, "Undefined"},
                                                             {Component::XData, "X Data"},
                                                             {Component::Real, "Real"},
                                                             {Component::Imaginary, "Imaginary"},
                                                             {Component::Magnitude, "Magnitude"},
                                                             {Component::Phase, "Phase"},
                                                         });

constexpr auto scalingNames =
    makeEnumNames<Scaling>("Unknown quantity scaling", Scaling::NoScaling,
                           {{Scaling::NoScaling, "No Scaling"}, {Scaling::DB10, "dB 10"}, {Scaling::DB20, "dB 20"}});

} // namespace

std::string Plot1DAxisCfg::toString(AxisQuantityComponent component)
{
    return componentNames.toText(component);
}

Plot1DAxisCfg::AxisQuantityComponent Plot1DAxisCfg::stringToAxisQuantityComponent(std::string_view text)
{
    return componentNames.toValue(text);
}

std::string Plot1DAxisCfg::toString(ValueScalingFlag scaling)
{
    return scalingNames.toText(scaling);
}

Plot1DAxisCfg::ValueScalingFlag Plot1DAxisCfg::stringToValueScalingFlag(std::string_view text)
{
    return scalingNames.toValue(text);
}

std::list<std::string> Plot1DAxisCfg::getAxisQuantityComponentStringList()
{
    std::list<std::string> texts = listTexts(componentNames.texts);
    // The table keeps "Undefined" so that a stored axis without a component can be written and
    // read, but it is no choice to offer.
    texts.remove(toString(Component::Undefined));
    return texts;
}

std::list<std::string> Plot1DAxisCfg::getValueScalingStringList()
{
    return listTexts(scalingNames.texts);
}

template <>
struct json::FieldTable<Plot1DAxisCfg> {
    using Axis = Plot1DAxisCfg;
    // The component is stored as its text, but both sets of flags and the number format are stored
    // as plain numbers. The enum values are therefore part of the stored form: renumbering DB20,
    // stored as 4, would change the meaning of saved plots.
    static constexpr std::tuple fields{
        Field{"Min", &Axis::m_min},
        Field{"Max", &Axis::m_max},
        Field{"AutoDetermineAxisLabel", &Axis::m_automaticLabel},
        Field{"AxisLabel", &Axis::m_axisLabel},
        ConvertedField{"AxisQuantityComponent", &Axis::m_component,
                       [](Axis::AxisQuantityComponent component) { return Axis::toString(component); },
                       [](const std::string& text) { return Axis::stringToAxisQuantityComponent(text); }},
        ConvertedField{"AxisScale", &Axis::m_scaling, [](Axis::AxisScaling scaling) { return scaling.toUnderlying(); },
                       [](uint32_t bits) { return Axis::AxisScaling(bits); }},
        ConvertedField{"QuantityScale", &Axis::m_valueScaling,
                       [](Axis::ValueScaling scaling) { return scaling.toUnderlying(); },
                       [](uint32_t bits) { return Axis::ValueScaling(bits); }},
        ConvertedField{"DisplayNumberFormat", &Axis::m_numberFormat,
                       [](String::DisplayNumberFormat format) { return static_cast<uint32_t>(format); },
                       [](uint32_t number) { return static_cast<String::DisplayNumberFormat>(number); }},
        Field{"DisplayNumberPrecision", &Axis::m_precision}};
};

void Plot1DAxisCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Plot1DAxisCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool Plot1DAxisCfg::operator==(const Plot1DAxisCfg& other) const
{
    // std::tie collects references, so nothing is copied. A new member has to be added here too,
    // or axes that differ only in it compare as equal. The limits are compared exactly, without a
    // tolerance.
    const auto fieldsOf = [](const Plot1DAxisCfg& axis) {
        return std::tie(axis.m_min, axis.m_max, axis.m_automaticLabel, axis.m_axisLabel, axis.m_numberFormat,
                        axis.m_precision, axis.m_component, axis.m_scaling, axis.m_valueScaling);
    };
    return fieldsOf(*this) == fieldsOf(other);
}

std::string Plot1DAxisCfg::getDisplayLabel(const Plot1DCfg& plot, bool withComponent) const
{
    if (m_automaticLabel)
        return getQuantityLabel(plot, withComponent) + " " + getUnitWithScaling(plot);
    // A fixed label names a unit of its own, "Voltage [V]", but not the scaling that the values shown undergo: under
    // values in dB it would read as volts.
    const std::string scaling = getScalingSuffix();
    // The blank goes in only between two texts that are both present: "Gain" without scaling stays
    // "Gain", and an empty label with dB 10 gives "(dB 10)".
    return m_axisLabel.empty() || scaling.empty() ? m_axisLabel + scaling : m_axisLabel + " " + scaling;
}

std::string Plot1DAxisCfg::getValueDisplayString(double value, const Plot1DCfg& plot, bool withComponent) const
{
    // The empty suffix makes getUnitAfter() choose the full unit of the quantity.
    return getValueDisplayString(value, plot, std::string(), withComponent);
}

std::string Plot1DAxisCfg::getValueDisplayString(double value, const Plot1DCfg& plot, const std::string& suffix,
                                                 bool withComponent) const
{
    const std::string number = String::numberToString(value, m_numberFormat, m_precision);
    // The blank before the unit has to come from the suffix itself: "deg " with dB 10 ends in "deg
    // (dB 10)", while "deg" would run into the bracket.
    return namedAs(plot, withComponent) + number + " " + suffix + getUnitAfter(suffix, plot);
}

std::string Plot1DAxisCfg::namedAs(const Plot1DCfg& plot, bool withComponent) const
{
    // A curve without a quantity label of its own is named as its axis is: by the component shown, "Real".
    std::string label = getQuantityLabel(plot, withComponent);
    // Asking again with the component turns an empty data label into " Real", which trim() cuts to
    // "Real". With a fixed label the second call returns the same empty text, so the value is
    // shown without a name.
    if (label.empty() && !withComponent)
        label = String::trim(getQuantityLabel(plot, true));
    return label.empty() ? std::string() : label + " = ";
}

std::string Plot1DAxisCfg::getSampleDisplayString(double value, const Plot1DCfg& plot, const std::string& suffix,
                                                  bool withComponent) const
{
    // Differs from getValueDisplayString() only in the number, which ignores m_numberFormat and
    // m_precision.
    return namedAs(plot, withComponent) + NumberText::toText(value) + " " + suffix + getUnitAfter(suffix, plot);
}

std::string Plot1DAxisCfg::getUnitAfter(const std::string& suffix, const Plot1DCfg& plot) const
{
    // A suffix, such as the "deg " of an azimuth, is the unit of the value itself.
    return suffix.empty() ? getUnitWithScaling(plot) : getScalingSuffix();
}

std::string Plot1DAxisCfg::getQuantityLabel(const Plot1DCfg& plot, bool withComponent) const
{
    // A fixed label is returned as it stands, so withComponent has no effect on it.
    if (!m_automaticLabel)
        return m_axisLabel;

    // Trimming leaves exactly one blank between the label and a component added below, and makes a
    // label of blanks count as empty in namedAs().
    std::string label = String::trim(showsXData() ? plot.getDataLabelX() : plot.getDataLabelY());
    if (!withComponent || showsXData() || m_component == Component::Undefined)
        return label;
    // A component that the table doesn't list is logged and the label goes out without it, so the
    // text stays usable.
    if (const auto component = componentNames.texts.findText(m_component))
        label.append(" ").append(*component);
    else
        logUnknownValue(componentNames.complaint, m_component);
    return label;
}

std::string Plot1DAxisCfg::getUnitWithScaling(const Plot1DCfg& plot) const
{
    // A phase is drawn as the angle of the complex value, in radians, whatever the unit of the quantity.
    const std::string unit = showsXData()                      ? plot.getUnitLabelX()
                             : m_component == Component::Phase ? SIUnits::getAngleUnitRad()
                                                               : plot.getUnitLabelY();
    const std::string scaling = getScalingSuffix();
    // Covers three of the four cases: "V" alone gives "(V)", dB 20 alone gives "(dB 20)", and
    // neither gives an empty text. Only when both are present does the last line join them, as
    // "(V) (dB 20)".
    if (unit.empty() || scaling.empty())
        return unit.empty() ? scaling : "(" + unit + ")";
    return "(" + unit + ") " + scaling;
}

std::string Plot1DAxisCfg::getScalingSuffix() const
{
    std::string text;
    // The flags are separate bits and can both be set: 0x2 | 0x4 = 0x6 gives "(dB 10) (dB 20)".
    // NoScaling is 0 and has no bit to test, so it is left out of the loop.
    for (const Scaling scaling : {Scaling::DB10, Scaling::DB20}) {
        if (m_valueScaling.has(scaling))
            text += (text.empty() ? "(" : " (") + toString(scaling) + ")";
    }
    return text;
}

} // namespace bv
