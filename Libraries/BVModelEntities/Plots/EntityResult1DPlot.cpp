/*
 * Keeps a plot's settings as entity properties and translates them to and from the `Plot1DCfg`
 * that the viewer draws. `createProperties` must run first, because the other methods look the
 * properties up by name and group. `setPlot` and `setStaticCurveQueryOptions` write a
 * configuration into the properties, and `getPlot` builds one from them after matching the offered
 * parameters and components to the child curves. An edit arrives at `updateFromProperties`, which
 * requests a new drawing and then clears the edit flags. The plot type property decides which pair
 * of axis groups is in force.
 */
#include "BVModelEntities/Plots/EntityResult1DPlot.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCommunication/Actions/ResultViews.h"
#include "BVCore/Metadata/MetadataSeries.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Plots/PlotAxisProperties.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Storage/DataBase.h"

#include <algorithm>
#include <set>

BV_REGISTER_ENTITY(EntityResult1DPlot);

namespace {

// Bounds the count property and fixes how many name groups `createProperties` makes. The loops
// over the groups run from 1 to this value and rely on each group being there.
constexpr int c_maxSecondaryParameters = 5;

namespace plotNames {
// These strings are the keys by which properties are found again, so creation and lookup have to
// share the same constant.
constexpr char general[] = "General";
constexpr char plotType[] = "Plot type";
constexpr char grid[] = "Grid";
constexpr char gridColor[] = "Grid color";
constexpr char legend[] = "Legend";
constexpr char varyLineStyles[] = "Vary line styles (N > 10)";
constexpr char origin[] = "Origin";

constexpr char xAxis[] = "X axis";
constexpr char yAxis[] = "Y axis";
constexpr char radiusAxis[] = "r axis";
constexpr char azimuthAxis[] = "φ axis";
constexpr char parameter[] = "Parameter";
// Occurs in the groups of the y, r and φ axes, so a lookup needs the group as well as the name.
constexpr char component[] = "Quantity component";

constexpr char secondaryCount[] = "Number of secondary parameter";
constexpr char secondaryName[] = "Name";

constexpr char curveLimit[] = "Curve limit";
constexpr char useLimit[] = "Number of curves";
constexpr char limit[] = "Max";

// Numbers start at 1: `secondaryGroup(2)` gives "Secondary parameter 2". The group is what tells
// the equally named "Name" selections apart.
std::string secondaryGroup(int number)
{
    return "Secondary parameter " + std::to_string(number);
}
} // namespace plotNames

/// What a polar axis offers is either a component of the quantity or a parameter.
void setPolarComponent(bv::Plot1DAxisCfg& axis, const std::string& choice)
{
    // With nothing chosen yet, the axis keeps the component it already has.
    if (choice.empty())
        return;
    const std::vector<std::string> components = bv::TupleDescriptionComplex().getAllTupleElementNames();
    // A name found among the complex components is converted to that component. Another name, such
    // as a parameter "f", is taken as a parameter, whose values are the x data of the curves.
    axis.setQuantityComponent(std::ranges::count(components, choice)
                                  ? bv::Plot1DAxisCfg::stringToAxisQuantityComponent(choice)
                                  : bv::Plot1DAxisCfg::AxisQuantityComponent::XData);
}

} // namespace

EntityResult1DPlot::EntityResult1DPlot(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityContainer(id, parent, observer, modelState)
{
    setDefaultIcons("Default/Plot1DVisible", "Default/Plot1DHidden");
    addDefaultVisualizationTypes(bv::VisualisationTypes::Plot1D);
}

void EntityResult1DPlot::createProperties()
{
    using namespace plotNames;
    const PropertyDefiner layout(getProperties(), general);
    layout.addSelection(plotType, bv::Plot1DCfg::getPlotTypeStringList(),
                        bv::Plot1DCfg::toString(bv::Plot1DCfg::Cartesian));
    layout.addBool(grid, true);
    layout.addPainter(gridColor, std::make_unique<bv::StyleRefPainter2D>(bv::ColorStyleValueEntry::PlotGrid));
    layout.addBool(legend, true);
    layout.addBool(varyLineStyles, false)
        .setToolTip("Automatically varies line styles (solid, dashed, dash-dot) and point symbols after the first 10 "
                    "rainbow curves for colorblind and grayscale accessibility.");
    // The limits stop just short of a full turn in either direction, since 360 degrees would give
    // the same picture as 0.
    layout.addDouble(origin, 0.0, -359.999, 359.999)
        .setAllowCustomValues(false)
        .setSuffix("deg")
        .setDecimalPlaces(3)
        .setToolTip("Plot origin offset in degrees.");

    const PropertyDefiner data(getProperties(), xAxis, "default");
    data.addInteger(secondaryCount, 0, 0, c_maxSecondaryParameters);
    // The parameter selections start without options. `offerParameters` fills them once the curves
    // are known, or `setStaticCurveQueryOptions` does so for the x axis.
    data.addSelection(parameter, {}, "");
    // All the groups are created at once, and `updatePropertyVisibilities` shows as many as the
    // count asks for. Raising the count therefore creates no properties.
    for (int number = 1; number <= c_maxSecondaryParameters; ++number)
        data.inGroup(secondaryGroup(number)).addSelection(secondaryName, {}, "").setGroupChanges(true);
    // The component selections stay empty and hidden until `setTupleSettings` learns that the
    // quantity is complex.
    for (const char* axis : {yAxis, radiusAxis, azimuthAxis})
        data.inGroup(axis).addSelection(component, {}, "").setVisible(false);

    for (const char* axis : {xAxis, yAxis, azimuthAxis, radiusAxis})
        PlotAxisProperties(*this, axis).create();
    data.inGroup(curveLimit).addBool(useLimit, true);
    data.inGroup(curveLimit).addCount(limit, 25, 1);

    updatePropertyVisibilities();
    // Clears the update flags raised by the creation itself. Otherwise `curvesMustBeReloaded`
    // would take the initial values for edits by the user.
    getProperties().forceResetUpdateForAllProperties();
}

bool EntityResult1DPlot::updatePropertyVisibilities()
{
    using namespace plotNames;
    PropertyHelper::setPropertyVisible(PropertyHelper::getBoolPropertyValue(this, grid), this, gridColor);

    // Both sets of axis properties exist all the time and only their visibility follows the plot
    // type, so switching to polar and back keeps the settings of either set.
    const bool isPolar = getPlotType() == bv::Plot1DCfg::Polar;
    for (const char* axis : {xAxis, yAxis})
        PlotAxisProperties(*this, axis).updateVisibility(!isPolar);
    for (const char* axis : {radiusAxis, azimuthAxis})
        PlotAxisProperties(*this, axis).updateVisibility(isPolar);
    // The azimuth is always drawn as the full turn, which no range or scale of its own changes.
    PlotAxisProperties(*this, azimuthAxis).hideRange();
    PropertyHelper::setPropertyVisible(!isPolar, this, parameter, xAxis);
    PropertyHelper::setPropertyVisible(isPolar, this, origin, general);

    // A count of 2 shows groups 1 and 2 and hides 3 to 5. A hidden group keeps its name selection,
    // but `getSecondaryParameters` does not read it.
    const int count = PropertyHelper::getIntegerPropertyValue(this, secondaryCount, xAxis);
    for (int number = 1; number <= c_maxSecondaryParameters; ++number)
        PropertyHelper::setPropertyVisible(number <= count, this, secondaryName, secondaryGroup(number));
    return true;
}

bool EntityResult1DPlot::updateFromProperties()
{
    setModified();
    // Without an observer there is nobody to ask for a drawing, but the visibilities and flags
    // below are still brought up to date.
    if (getObserver()) {
        bv::VisualisationCfg view;
        view.setVisualisationType(bv::actions::resultViews::SetupPlot);
        view.setAsActiveView(true);
        // This reads the update flags of the properties, so it has to come before the reset at the
        // end of this method. After the reset, no edit could be detected and the curves would not
        // be reloaded.
        view.setOverrideViewerContent(curvesMustBeReloaded());
        getObserver()->requestVisualisation(getEntityID(), view);
    }
    const bool refreshGrid = updatePropertyVisibilities();
    getProperties().forceResetUpdateForAllProperties();
    return refreshGrid;
}

void EntityResult1DPlot::refuseUnusableProperties()
{
    using namespace plotNames;
    const bool isPolar = getPlotType() == bv::Plot1DCfg::Polar;
    // The azimuth is always the full turn: it has no range to refuse.
    if (!isPolar)
        PlotAxisProperties(*this, xAxis).refuseUnusableRange();
    // Just the axes in force are checked, so an unusable range left in the hidden axis group does
    // not block the drawing.
    PlotAxisProperties(*this, isPolar ? radiusAxis : yAxis).refuseUnusableRange();
}

bv::Plot1DCfg::PlotType EntityResult1DPlot::getPlotType() const
{
    return bv::Plot1DCfg::stringToPlotType(
        PropertyHelper::getSelectionPropertyValue(this, plotNames::plotType, plotNames::general));
}

bv::Plot1DCfg EntityResult1DPlot::getPlot()
{
    using namespace plotNames;
    // Has to come before the properties are read, because it may change the options, and with them
    // the chosen components, to suit the present curves. Reading a plot can therefore alter its
    // properties.
    updateCurveDependencies();

    bv::Plot1DCfg plot;
    plot.setEntityName(getName());
    plot.setEntityID(getEntityID());
    plot.setEntityVersion(getEntityStorageVersion());
    plot.setTitle(getNameOnly());
    plot.setCollectionName(DataBase::instance().getCollectionName());
    plot.setOldTreeIcons({"Plot1DVisible", "Plot1DHidden"});

    plot.setPlotType(getPlotType());
    // The configuration gets a painter of its own, independent of the one that the property holds.
    plot.setGridColor(PropertyHelper::getPainterPropertyValue(this, gridColor)->createCopy());
    plot.setGridVisible(PropertyHelper::getBoolPropertyValue(this, grid));
    plot.setLegendVisible(PropertyHelper::getBoolPropertyValue(this, legend));
    // A plot whose properties lack this switch counts as having it off. The check comes first so
    // that the value is not read from a missing property.
    plot.setVaryLineStyles(PropertyHelper::hasProperty(this, varyLineStyles, general) &&
                           PropertyHelper::getBoolPropertyValue(this, varyLineStyles, general));
    plot.setLimitOfCurves(PropertyHelper::getIntegerPropertyValue(this, limit, curveLimit));
    plot.setUseLimitNbOfCurves(PropertyHelper::getBoolPropertyValue(this, useLimit, curveLimit));
    plot.setPolarDegreeOrigin(PropertyHelper::getDoublePropertyValue(this, origin, general));

    // Needs the plot type set above, because `readAxes` picks the axis groups from the
    // configuration and not from the property.
    readAxes(plot);
    plot.setFixedDatasetLabelInfos({{MetadataSeries::getFieldName()}, {MetadataQuantity::getFieldName()}});
    plot.setSecondaryParameter(getSecondaryParameters());
    return plot;
}

void EntityResult1DPlot::setPlot(const bv::Plot1DCfg& plot)
{
    using namespace plotNames;
    // Goes first because it stores the plot type, on which the visibility update below depends.
    writeLayout(plot);
    // The x parameter of a polar plot is what its azimuth shows, which may be a component and no parameter at all.
    const EntityPropertiesSelection* parameters = PropertyHelper::getSelectionProperty(this, parameter, xAxis);
    // For a polar plot, a name that is not among the parameters on offer goes to the azimuth's
    // component selection. In the other cases the parameter is written only if there are options,
    // so an empty selection is left alone.
    if (plot.getPlotType() == bv::Plot1DCfg::Polar && !parameters->hasOption(plot.getXAxisParameter()))
        PropertyHelper::getSelectionProperty(this, component, azimuthAxis)->setValue(plot.getXAxisParameter());
    else if (!parameters->getOptions().empty())
        PropertyHelper::setSelectionPropertyValue(plot.getXAxisParameter(), this, parameter, xAxis);
    updatePropertyVisibilities();
    getProperties().forceResetUpdateForAllProperties();
}

void EntityResult1DPlot::setStaticCurveQueryOptions(const bv::Plot1DCfg& plot)
{
    writeLayout(plot);
    const std::vector<std::string> parameters{plot.getXAxisParameter()};
    PropertyHelper::getSelectionProperty(this, plotNames::parameter, plotNames::xAxis)->resetOptions(parameters);
    // The list holds a single parameter, and `setTupleSettings` skips the first entry, so the
    // polar axes are offered the components alone.
    setTupleSettings(plot.getTupleType(), plot.getTupleFormat(), parameters);
    updatePropertyVisibilities();
    getProperties().forceResetUpdateForAllProperties();
}

void EntityResult1DPlot::setTupleSettings(const std::string& tupleType, const std::string& format,
                                          const std::vector<std::string>& parameters)
{
    using namespace plotNames;
    // For another tuple type, the options, choices and visibility of the component selections all
    // stay as they were.
    if (tupleType != bv::TupleDescriptionComplex::name())
        return;

    // A choice that the new options still hold stays; otherwise the axis starts from what it shows best: a polar plot
    // draws the magnitude over the phase, which two axes of "Real" would collapse onto one line.
    const auto offer = [this](const char* axis, const std::vector<std::string>& options, const std::string& preferred,
                              bool visible) {
        EntityPropertiesSelection* selection = PropertyHelper::getSelectionProperty(this, component, axis);
        // Equal lists are left untouched, so repeated calls, such as one for each `getPlot`, do
        // not disturb the selection.
        if (selection->getOptionStrings() != options) {
            const std::string chosen = selection->getValue();
            selection->resetOptions(options);
            selection->setValue(selection->hasOption(chosen) ? chosen : preferred);
        }
        // Visibility is set even when the options have not changed, since the plot type may have.
        selection->setVisible(visible);
    };
    // The format is compared as text, and whatever is not the Cartesian name is treated as polar.
    // All three axes get their options either way, so those of the hidden ones are ready when the
    // plot type changes.
    const bool isCartesian = format == bv::Plot1DCfg::toString(bv::Plot1DCfg::Cartesian);
    const bv::TupleDescriptionComplex complex;
    std::vector<std::string> options = complex.getAllTupleElementNames();
    // Has to come before the parameters are appended below, because the y axis offers components
    // only.
    offer(yAxis, options, options.front(), isCartesian);

    // The first element is the magnitude, preferred for the radius, and the second is the phase,
    // preferred for the azimuth.
    const std::vector<std::string> polarElements =
        complex.getTupleElementNames(bv::TupleDescriptionComplex::getFormatName(bv::ComplexNumberFormat::Polar));
    // The check keeps `begin() + 1` within the vector. From {"", "T", "f"} this appends "T" and
    // "f"; from a list of one entry it appends nothing.
    if (!parameters.empty())
        options.insert(options.end(), parameters.begin() + 1, parameters.end());
    offer(radiusAxis, options, polarElements.at(0), !isCartesian);
    offer(azimuthAxis, options, polarElements.at(1), !isCartesian);
}

void EntityResult1DPlot::hideAxisQuantityProperties()
{
    for (const char* axis : {plotNames::azimuthAxis, plotNames::radiusAxis})
        PropertyHelper::setPropertyVisible(false, this, plotNames::component, axis);
}

void EntityResult1DPlot::addVisualizationNodes()
{
    // The container is announced before its children, so that the viewer has the parent node when
    // theirs arrive.
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddContainer);
    sendToViewer(message);
    for (EntityBase* child : getChildrenList())
        child->addVisualizationNodes();
}

void EntityResult1DPlot::readAxes(bv::Plot1DCfg& plot)
{
    using namespace plotNames;
    const bool isPolar = plot.getPlotType() == bv::Plot1DCfg::Polar;
    const char* yGroup = isPolar ? radiusAxis : yAxis;
    // Throws before an axis is written, so a range that cannot be drawn does not reach the
    // configuration's axes.
    refuseUnusableProperties();
    const PlotAxisProperties xProperties(*this, isPolar ? azimuthAxis : xAxis);
    const PlotAxisProperties yProperties(*this, yGroup);
    bv::Plot1DAxisCfg x = xProperties.applyTo(plot.getXAxis());
    bv::Plot1DAxisCfg y = yProperties.applyTo(plot.getYAxis());
    const std::string yComponent = PropertyHelper::getSelectionPropertyValue(this, component, yGroup);

    if (isPolar) {
        // Here the x parameter carries the azimuth's choice, even when that is a component.
        // `setPlot` undoes this by sending a name that is no parameter back to the azimuth
        // selection.
        plot.setXAxisParameter(PropertyHelper::getSelectionPropertyValue(this, component, azimuthAxis));
        setPolarComponent(x, plot.getXAxisParameter());
        setPolarComponent(y, yComponent);
    } else {
        plot.setXAxisParameter(PropertyHelper::getSelectionPropertyValue(this, parameter, xAxis));
        // A Cartesian x axis shows the values of its parameter, never a component of the quantity.
        x.setQuantityComponent(bv::Plot1DAxisCfg::AxisQuantityComponent::XData);
        // The choice is empty as long as no complex quantity has filled the selection. The y axis
        // then keeps the component it has.
        if (!yComponent.empty())
            y.setQuantityComponent(bv::Plot1DAxisCfg::stringToAxisQuantityComponent(yComponent));
    }
    plot.setXAxis(std::move(x));
    plot.setYAxis(std::move(y));
}

// The set drops duplicates and sorts, so the result follows the alphabet and not the order of the
// groups. With a count of 3 and the names "f", "" and "f", it is just {"f"}.
std::list<std::string> EntityResult1DPlot::getSecondaryParameters() const
{
    using namespace plotNames;
    const int count = PropertyHelper::getIntegerPropertyValue(this, secondaryCount, xAxis);
    std::set<std::string> names;
    // The minimum guards against a count above the limit, which would look for groups that were
    // never created.
    for (int number = 1; number <= std::min(count, c_maxSecondaryParameters); ++number)
        names.insert(PropertyHelper::getSelectionPropertyValue(this, secondaryName, secondaryGroup(number)));
    names.erase("");
    return {names.begin(), names.end()};
}

void EntityResult1DPlot::writeLayout(const bv::Plot1DCfg& plot)
{
    using namespace plotNames;
    setModified();
    // The type is written first because `getPlotType` below reads it back to choose the axis
    // groups that receive the x and y settings.
    PropertyHelper::setSelectionPropertyValue(bv::Plot1DCfg::toString(plot.getPlotType()), this, plotType);
    PropertyHelper::setPainterPropertyValue(plot.getGridColor(), this, gridColor);
    PropertyHelper::setBoolPropertyValue(plot.getGridVisible(), this, grid);
    PropertyHelper::setBoolPropertyValue(plot.getLegendVisible(), this, legend);
    PropertyHelper::setDoublePropertyValue(plot.getPolarDegreeOrigin(), this, origin, general);

    const bool isPolar = getPlotType() == bv::Plot1DCfg::Polar;
    PlotAxisProperties(*this, isPolar ? azimuthAxis : xAxis).setFrom(plot.getXAxis());
    PlotAxisProperties(*this, isPolar ? radiusAxis : yAxis).setFrom(plot.getYAxis());
}

// Tells edits that affect which curves are shown, or how they are told apart, from those of the
// layout. Changing the grid or legend gives false, and the viewer's content is not overridden.
bool EntityResult1DPlot::curvesMustBeReloaded() const
{
    using namespace plotNames;
    // A property that does not exist counts as not edited.
    const auto wasEdited = [this](std::string_view name, std::string_view group) {
        const EntityPropertiesBase* property = getProperties().getProperty(name, group);
        return property && property->needsUpdate();
    };
    bool edited = wasEdited(useLimit, curveLimit) || wasEdited(limit, curveLimit) || wasEdited(parameter, xAxis) ||
                  wasEdited(varyLineStyles, general);
    for (int number = 1; number <= c_maxSecondaryParameters; ++number)
        edited |= wasEdited(secondaryName, secondaryGroup(number));
    return edited;
}

void EntityResult1DPlot::updateCurveDependencies()
{
    using namespace plotNames;
    if (!getObserver())
        return;

    std::set<std::string> tupleTypes;
    // Gathers the parameters of all curves, each name once. Sorting puts the empty entry in front,
    // where `setTupleSettings` expects it: {"", "f"} and {"", "T"} give {"", "T", "f"}.
    std::set<std::string> names;
    for (const EntityBase* child : getChildrenList()) {
        if (const auto* curve = dynamic_cast<const EntityResult1DCurve*>(child)) {
            tupleTypes.insert(curve->getTupleType());
            // The list is returned by value and lives for the length of the loop, so its strings
            // can be moved out without touching the curve.
            for (std::string& name : curve->getParameterOptions())
                names.insert(std::move(name));
        }
    }
    const std::vector<std::string> parameters(names.begin(), names.end());
    // A plot joins the model before its curves do, and must not lose its producer's parameter meanwhile.
    if (!parameters.empty())
        offerParameters(parameters);

    // Curves without a tuple type have no say in the choice below. If the others agree on one
    // type, its components are offered; if they differ, neither branch runs and the axes stay as
    // they are.
    tupleTypes.erase("");
    if (tupleTypes.size() == 1) {
        setTupleSettings(*tupleTypes.begin(), bv::Plot1DCfg::toString(getPlotType()), parameters);
    } else if (tupleTypes.empty()) {
        PropertyHelper::setPropertyVisible(false, this, component, yAxis);
        hideAxisQuantityProperties();
    }
}

void EntityResult1DPlot::offerParameters(const std::vector<std::string>& parameters)
{
    using namespace plotNames;
    EntityPropertiesSelection* xParameter = PropertyHelper::getSelectionProperty(this, parameter, xAxis);
    // The curves are asked each time the plot is read or its properties are shown, and mostly
    // nothing has changed. Returning here leaves the selections and their choices alone.
    if (xParameter->getOptionStrings() == parameters)
        return;

    // Must be read before the options are replaced, so that the choice can be put back afterwards.
    const std::string chosen = xParameter->getValue();
    xParameter->resetOptions(parameters);
    xParameter->setValue(chosen);
    // The hidden groups get the list too, so that one revealed by a higher count already has its
    // options.
    for (int number = 1; number <= c_maxSecondaryParameters; ++number)
        PropertyHelper::getSelectionProperty(this, secondaryName, secondaryGroup(number))->resetOptions(parameters);
}
