/*
 * Keeps the settings of one plot axis in a property group of the plot entity and translates
 * between that group and a Plot1DAxisCfg. The object holds just the plot and the group's name, so
 * its const methods still change the plot. create has to run first, since the other methods look
 * the properties up by name. applyTo does the reading, also for updateVisibility and
 * refuseUnusableRange; setFrom writes part of an axis back.
 */
#include "BVModelEntities/Plots/PlotAxisProperties.h"

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Properties/FixedRange.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

namespace {
namespace axisNames {
// These texts are labels and lookup keys at once: a property is addressed and stored as
// "<group>/<name>". Changing one cuts existing plots off from the setting they have stored.
constexpr char valueScaling[] = "Value scaling";
constexpr char logScale[] = "Logscale";
constexpr char autoScale[] = "Autoscale";
constexpr char min[] = "Min";
constexpr char max[] = "Max";
constexpr char automaticLabel[] = "Automatic label";
constexpr char label[] = "Label override";
constexpr char numberFormat[] = "Display number format";
constexpr char precision[] = "Display number precision";
} // namespace axisNames
} // namespace

void PlotAxisProperties::create() const
{
    using namespace axisNames;
    using bv::Plot1DAxisCfg, bv::String;
    const PropertyDefiner axis(m_plot->getProperties(), m_group);
    axis.addSelection(valueScaling, Plot1DAxisCfg::getValueScalingStringList(),
                      Plot1DAxisCfg::toString(Plot1DAxisCfg::ValueScalingFlag::NoScaling));
    axis.addBool(logScale, false);
    axis.addBool(autoScale, true);
    // Min and Max both start at 0, which spans no range. That goes unchecked while autoscale is
    // on, as it is at the start.
    axis.addDouble(min, 0.0);
    axis.addDouble(max, 0.0);
    axis.addBool(automaticLabel, true);
    axis.addString(label);
    axis.addSelection(numberFormat,
                      {String::toString(String::Integer), String::toString(String::Decimal),
                       String::toString(String::Scientific), String::toString(String::Engineering)},
                      String::toString(String::Engineering));
    axis.addInteger(precision, 3, 1, 99).setAllowCustomValues(false);
}

void PlotAxisProperties::updateVisibility(bool shown) const
{
    using namespace axisNames;
    // Starting from a default axis is enough, because applyTo overwrites each setting that is
    // asked for below.
    const bv::Plot1DAxisCfg axis = applyTo({});
    EntityProperties& properties = m_plot->getProperties();
    properties.updateVisibility({valueScaling, logScale, autoScale, automaticLabel, numberFormat}, shown, m_group);
    // With shown true and autoscale on, Min and Max are hidden; with autoscale off they appear.
    // With shown false they are hidden either way.
    properties.updateVisibility({min, max}, shown && !axis.getIsAutoScale(), m_group);
    properties.updateVisibility({label}, shown && !axis.getAutoDetermineAxisLabel(), m_group);
    // An integer has no decimals, so the precision is offered for the other formats only.
    properties.updateVisibility({precision}, shown && axis.getDisplayNumberFormat() != bv::String::Integer, m_group);
}

void PlotAxisProperties::hideRange() const
{
    using namespace axisNames;
    // Call this after updateVisibility(true), which would otherwise bring "Logscale" and
    // "Autoscale" back.
    m_plot->getProperties().updateVisibility({logScale, autoScale, min, max}, false, m_group);
}

// The axis comes in by value, so the caller's object stays as it is, and whatever the group has no
// property for passes through unchanged.
bv::Plot1DAxisCfg PlotAxisProperties::applyTo(bv::Plot1DAxisCfg axis) const
{
    using namespace axisNames;
    axis.setMin(PropertyHelper::getDoublePropertyValue(m_plot, min, m_group));
    axis.setMax(PropertyHelper::getDoublePropertyValue(m_plot, max, m_group));
    axis.setIsLogScale(PropertyHelper::getBoolPropertyValue(m_plot, logScale, m_group));
    axis.setIsAutoScale(PropertyHelper::getBoolPropertyValue(m_plot, autoScale, m_group));
    axis.setAutoDetermineAxisLabel(PropertyHelper::getBoolPropertyValue(m_plot, automaticLabel, m_group));
    axis.setAxisLabel(PropertyHelper::getStringPropertyValue(m_plot, label, m_group));
    // The selections hold display texts, so they are parsed back here; create has to fill them
    // with the toString results that these parsers know.
    axis.setDisplayNumberFormat(bv::String::stringToDisplayNumberFormat(
        PropertyHelper::getSelectionPropertyValue(m_plot, numberFormat, m_group)));
    axis.setDisplayNumberPrecision(PropertyHelper::getIntegerPropertyValue(m_plot, precision, m_group));
    axis.setValueScaling(bv::Plot1DAxisCfg::stringToValueScalingFlag(
        PropertyHelper::getSelectionPropertyValue(m_plot, valueScaling, m_group)));
    return axis;
}

void PlotAxisProperties::refuseUnusableRange() const
{
    using namespace axisNames;
    const bv::Plot1DAxisCfg axis = applyTo({});
    // Under autoscale the fixed limits are not used, so a leftover range of 0 to 0 must not be
    // refused.
    if (!axis.getIsAutoScale())
        refuseUnusableFixedRange(axis.getMin(), axis.getMax(), axis.getIsLogScale(), m_group + '/' + min,
                                 m_group + '/' + max, m_plot->getName());
}

// Visibilities are not refreshed here. When autoscale goes from on to off, Min and Max need a call
// of updateVisibility to appear.
void PlotAxisProperties::setFrom(const bv::Plot1DAxisCfg& axis) const
{
    using namespace axisNames;
    PropertyHelper::setBoolPropertyValue(axis.getIsLogScale(), m_plot, logScale, m_group);
    PropertyHelper::setBoolPropertyValue(axis.getIsAutoScale(), m_plot, autoScale, m_group);
    PropertyHelper::setDoublePropertyValue(axis.getMin(), m_plot, min, m_group);
    PropertyHelper::setDoublePropertyValue(axis.getMax(), m_plot, max, m_group);
    PropertyHelper::setStringPropertyValue(axis.getAxisLabel(), m_plot, label, m_group);
    PropertyHelper::setBoolPropertyValue(axis.getAutoDetermineAxisLabel(), m_plot, automaticLabel, m_group);
}
