/*
 * Holds a plot curve as editable properties plus a source that knows how to fetch its values.
 * createProperties() has to come first, as the other methods look the properties up by name.
 * setCurve() writes a configuration into them and getCurve() builds one from them, joined with the
 * current data access. An edit passes through updateFromProperties(), which adjusts visibility,
 * lets the source follow the query and sends the resulting curve to the viewer. The edit marks of
 * the properties steer this path, so code that sets values itself clears them afterwards.
 */
#include "BVModelEntities/Plots/EntityResult1DCurve.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCommunication/Actions/ResultViews.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EntityName.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Queries/QueryPropertyNames.h"

#include <stdexcept>

BV_REGISTER_ENTITY(EntityResult1DCurve);

namespace {

using CurveCfg = bv::Plot1DCurveCfg;

namespace curveNames {
// Each name is both what the user reads and the key by which a stored property is found. After a
// renaming, the lookups would miss the properties of curves that are already stored.
constexpr char group[] = "General";
constexpr char color[] = "Color";
constexpr char lineWidth[] = "Line Width";
constexpr char lineStyle[] = "Line Style";
constexpr char symbol[] = "Symbol";
constexpr char symbolSize[] = "Symbol Size";
constexpr char symbolInterval[] = "Symbol Interval";
constexpr char useCurveColor[] = "Symbol use Curve Color";
constexpr char outlineColor[] = "Symbol Outline Color";
constexpr char outlineWidth[] = "Symbol Outline Width";
constexpr char fillColor[] = "Symbol Fill Color";
constexpr char naming[] = "Naming Behavior";
constexpr char title[] = "Custom Title";
constexpr char dependencyDiff[] = "Display Dependency Diff";
} // namespace curveNames

struct CurveStyle {
    bv::LineStyle line;
    CurveCfg::Symbol symbol;
    int symbolSize;
    bool useCurveColor;
};

// The symbol size of 5 and the use of the curve color stay hidden while there is no symbol. They
// take effect once the user picks one, which then appears in the color of the line.
constexpr CurveStyle c_lineCurve{bv::LineStyle::Solid, CurveCfg::Symbol::None, 5, true};
// Without a line the circles are all there is to see, so they start larger and with colors of
// their own, whose properties are visible from the start.
constexpr CurveStyle c_scatterCurve{bv::LineStyle::None, CurveCfg::Symbol::Circle, 10, false};

// Takes the caller's name so that the log points to the method that got the unknown style. The
// callers deal with the empty result differently: createDefaultConfig() leaves out the look,
// createProperties() falls back to the line.
std::optional<CurveStyle> findCurveStyle(EntityResult1DCurve::DefaultCurveStyle style, const std::string& function)
{
    if (style == EntityResult1DCurve::Line)
        return c_lineCurve;
    if (style == EntityResult1DCurve::Scatter)
        return c_scatterCurve;
    BV_LOG_AS(function, bv::ERROR_LOG, "Unknown default curve style (" << static_cast<int>(style) << ")");
    return std::nullopt;
}

std::vector<std::string> getLineStyleNames()
{
    std::vector<std::string> names;
    // Relies on the styles being numbered from 0 without gaps and on DashDotDot being the last. A
    // style added behind it would not be offered until this bound moves.
    for (int style = 0; style <= static_cast<int>(bv::LineStyle::DashDotDot); ++style)
        names.push_back(bv::toString(static_cast<bv::LineStyle>(style)));
    return names;
}

} // namespace

EntityResult1DCurve::EntityResult1DCurve(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                         ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/PlotCurveVisible", "Default/PlotCurveHidden");
    addDefaultVisualizationTypes(bv::VisualisationTypes::Curve);
}

bv::Plot1DCurveCfg EntityResult1DCurve::createDefaultConfig(const std::string& plotName, const std::string& curveName,
                                                            DefaultCurveStyle style)
{
    CurveCfg curve;
    // The name is a path: the plot "Results/Plot" and the curve "A" give "Results/Plot/A". The
    // part before the curve is what sendCurveUpdate() needs to address the plot.
    curve.setEntityName(plotName + "/" + curveName);
    curve.setPointColorFromCurve(true);
    if (const std::optional<CurveStyle> look = findCurveStyle(style, BV_FUNCTION_NAME)) {
        curve.setLinePen({2.0, bv::ColorStyleValueEntry::PlotCurve});
        curve.setLinePenStyle(look->line);
        curve.setPointSymbol(look->symbol);
        curve.setPointSize(look->symbolSize);
        curve.setPointInterval(1);
        curve.setPointOutlinePen({1.0, bv::ColorStyleValueEntry::PlotCurveSymbol});
        curve.setPointFillColor(bv::ColorStyleValueEntry::PlotCurveSymbol);
    }
    return curve;
}

// An unknown style is logged and treated as a line, so the entity gets its full set of properties
// in any case.
void EntityResult1DCurve::createProperties(DefaultCurveStyle style)
{
    using namespace curveNames;
    using bv::ColorStyleValueEntry;
    const CurveStyle look = findCurveStyle(style, BV_FUNCTION_NAME).value_or(c_lineCurve);
    const PropertyDefiner general(getProperties(), group);
    const auto addColor = [&](const char* name, ColorStyleValueEntry entry, bool allowTransparent) -> auto&
    {
        // Only the fill color asks for a filter that permits transparency, which allows symbols
        // that are just outlines.
        return general.addPainter(name, std::make_unique<bv::StyleRefPainter2D>(entry))
            .setFilter(bv::Painter2DDialogFilterDefaults::plotCurve(allowTransparent));
    };
    const auto addSize = [&](const char* name, int value) -> auto&
    {
        // Widths, sizes and the symbol interval share the range from 1 to 99.
        return general.addInteger(name, value, 1, 99).setAllowCustomValues(false);
    };

    addColor(color, ColorStyleValueEntry::PlotCurve, false).setToolTip("The color of the curve line in the plot.");
    addSize(lineWidth, 2).setToolTip("The width of the curve line in the plot.");
    general.addSelection(lineStyle, getLineStyleNames(), bv::toString(look.line))
        .setToolTip("The style of the curve line in the plot.");

    general.addSelection(symbol, CurveCfg::getAllSymbolStrings(), CurveCfg::toString(look.symbol))
        .setToolTip("The symbol that is used for the curve data points in the plot.");
    addSize(symbolSize, look.symbolSize).setToolTip("The size of the curve data point symbols in the plot.");
    addSize(symbolInterval, 1)
        .setToolTip("The interval of the curve data point symbols in the plot. A value of 1 means that every data "
                    "point is shown, a value of 2 means that every second data point is shown, etc.");
    general.addBool(useCurveColor, look.useCurveColor);
    addColor(outlineColor, ColorStyleValueEntry::PlotCurveSymbol, false)
        .setToolTip("The color of the curve data point symbols outline in the plot.");
    addSize(outlineWidth, 1).setToolTip("The width of the curve data point symbols outline in the plot.");
    addColor(fillColor, ColorStyleValueEntry::PlotCurveSymbol, true)
        .setToolTip("The fill color of the curve data point symbols in the plot.");

    // Naming starts with the curve's name, so the custom title is hidden by the visibility update
    // below.
    general.addSelection(naming, CurveCfg::getAllCurveNamingBehaviorStrings(),
                         CurveCfg::toString(CurveCfg::CurveNamingBehavior::Name));
    general.addString(title).setToolTip(
        "Custom curve title to be shown in the plot legend. If empty, the curve name will be used as title.");
    general.addBool(dependencyDiff, true)
        .setToolTip("If enabled, a single non matching dependency will be displayed in the curve title");

    m_source.getBundle().setProperties(this);
    updatePropertyVisibilities();
    // Creating the properties must not pass for an edit. Otherwise the first real edit, even of a
    // width, would look to namingWasEdited() like a change of the title.
    getProperties().forceResetUpdateForAllProperties();
}

// Returns whether anything was shown or hidden, which tells updateFromProperties() to refresh the
// grid. The results are joined with |= because || would skip the remaining updates as soon as one
// of them reports a change.
bool EntityResult1DCurve::updatePropertyVisibilities()
{
    using namespace curveNames;
    EntityProperties& properties = getProperties();
    bool changed =
        properties.updateVisibility({title}, getCurveNamingBehavior() == CurveCfg::CurveNamingBehavior::Custom);

    // A curve may lack the symbol properties, and then there is nothing to show or hide here.
    if (const auto* chosenSymbol = properties.getProperty<EntityPropertiesSelection>(symbol)) {
        const bool hasSymbols = chosenSymbol->getValue() != CurveCfg::toString(CurveCfg::Symbol::None);
        // With a circle that uses the curve color, size, interval and the switch are visible while
        // outline and fill are hidden. Turning the switch off shows these too, and choosing no
        // symbol hides all six.
        const bool hasOwnColors = hasSymbols && !PropertyHelper::getBoolPropertyValue(this, useCurveColor);
        changed |= properties.updateVisibility({symbolSize, symbolInterval, useCurveColor}, hasSymbols);
        changed |= properties.updateVisibility({outlineColor, outlineWidth, fillColor}, hasOwnColors);
    }
    changed |= m_source.getBundle().updatePropertyVisibility(this);
    return changed;
}

// Returns whether the property grid has to be rebuilt. An invalid query does not undo the edit: it
// is logged, the access configuration stays the last working one and the viewer gets no update.
// Without an observer only the visibility follows, as there is nobody to resolve the query.
bool EntityResult1DCurve::updateFromProperties()
{
    setModified();
    bool refreshGrid = updatePropertyVisibilities();
    if (getObserver()) {
        try {
            const DataLakeSource::Update update = m_source.followProperties(*this);
            refreshGrid |= update.optionsChanged || update.queryChanged;
            // A new color is sent without overriding the viewer's content. A new series or an
            // edited title needs the override.
            sendCurveUpdate(update.queryChanged || namingWasEdited());
        } catch (const std::exception& error) {
            BV_LOG_ERROR("Failed to use user given comparisons for data lake access: " << error.what());
            // The options may have changed before the query failed.
            refreshGrid = true;
        }
    }
    // This has to come last. The source and namingWasEdited() depend on the marks of the current
    // edit, and marks that survive would be taken for part of the next one. It also runs after a
    // failed query.
    getProperties().forceResetUpdateForAllProperties();
    return refreshGrid;
}

// Not a plain getter: it first points the data access to the collection of the selected project,
// and it throws when that collection can't be found.
bv::Plot1DCurveCfg EntityResult1DCurve::getCurve()
{
    CurveCfg curve(getEntityID(), getEntityStorageVersion(), getName());
    // The color is read outside the try block, so the fallback below keeps it. The pen must also
    // exist before readAppearance() sets its width and style. The copy gives the configuration a
    // painter apart from the property's.
    curve.setLinePen(bv::PenFCfg(PropertyHelper::getPainterPropertyValue(this, curveNames::color)->createCopy()));
    followSelectedProject();

    try {
        readAppearance(curve);
    } catch (const std::exception& error) {
        BV_LOG_TEST("Legacy curve: " << error.what());
        // Reading stops at the first property that is missing, so some values may be set and
        // others not. These four make the result definite: a solid line of width 2 without
        // symbols, for which the symbol's size, outline and fill don't matter.
        curve.setLinePenWidth(2.0);
        curve.setLinePenStyle(bv::LineStyle::Solid);
        curve.setPointSymbol(CurveCfg::Symbol::None);
        curve.setPointColorFromCurve(true);
    }

    const auto [matrixIndex, matrixLabel] = m_source.getBundle().getMatrixIndex(this);
    // The access configuration is copied here, after followSelectedProject() has put the right
    // collection into it.
    curve.setDataAccessConfig(m_source.getAccess());
    curve.setMatrixIndex(matrixIndex);
    curve.setMatrixIndexLabel(matrixLabel);
    curve.setTitle(getCustomCurveTitle());
    curve.setNamingBehavior(getCurveNamingBehavior());
    curve.setDisplayDependencyDifference(getDisplayDependencyDifference());
    return curve;
}

// Writes the look, the naming and the data access, but not the query properties. For a curve with
// a fixed query, setStaticCurveQueryOptions() adds those.
void EntityResult1DCurve::setCurve(const bv::Plot1DCurveCfg& curve)
{
    using namespace curveNames;
    // This also marks the entity as modified, which covers the property changes that follow.
    setDataLakeAccessCfg(curve.getDataAccessConfig());

    const bv::PenFCfg& line = curve.getLinePen();
    PropertyHelper::setPainterPropertyValue(line.getPainter(), this, color);
    // The properties hold whole numbers, so a width of 2.7 becomes 2. The same goes for the
    // outline.
    PropertyHelper::setIntegerPropertyValue(static_cast<int32_t>(line.getWidth()), this, lineWidth);
    PropertyHelper::getSelectionProperty(this, lineStyle)->setValue(bv::toString(line.getStyle()));

    const bv::PenFCfg& outline = curve.getPointOutlinePen();
    PropertyHelper::getSelectionProperty(this, symbol)->setValue(CurveCfg::toString(curve.getPointSymbol()));
    PropertyHelper::setIntegerPropertyValue(curve.getPointSize(), this, symbolSize);
    PropertyHelper::setIntegerPropertyValue(curve.getPointInterval(), this, symbolInterval);
    PropertyHelper::setBoolPropertyValue(curve.getPointColorFromCurve(), this, useCurveColor);
    PropertyHelper::setPainterPropertyValue(outline.getPainter(), this, outlineColor);
    PropertyHelper::setIntegerPropertyValue(static_cast<int32_t>(outline.getWidth()), this, outlineWidth);
    PropertyHelper::setPainterPropertyValue(curve.getPointFillPainter(), this, fillColor);

    PropertyHelper::getSelectionProperty(this, naming, group)->setValue(CurveCfg::toString(curve.getNamingBehavior()));
    PropertyHelper::setStringPropertyValue(curve.getTitle(), this, title);
    PropertyHelper::setBoolPropertyValue(curve.getDisplayDependencyDifference(), this, dependencyDiff);

    // The new symbol, color switch and naming behavior decide what is visible, so this waits until
    // all of them are set.
    updatePropertyVisibilities();
    // Values set by code must not count as edits by the user.
    getProperties().forceResetUpdateForAllProperties();
}

void EntityResult1DCurve::setStaticCurveQueryOptions(const bv::Plot1DCurveCfg& curve)
{
    // setCurve() brings the access configuration, and the source then only shows and locks the
    // query. Both have to come from the same curve, or the properties would describe other data
    // than the plot shows.
    setCurve(curve);
    m_source.setStaticQuery(*this, curve.getQueryCfg());
}

// The query properties don't follow. An edit that leads to a new query therefore replaces this
// configuration with one made from the properties.
void EntityResult1DCurve::setDataLakeAccessCfg(bv::DataLakeAccessCfg access)
{
    m_source.getAccess() = std::move(access);
    setModified();
}

bv::Plot1DCurveCfg::CurveNamingBehavior EntityResult1DCurve::getCurveNamingBehavior() const
{
    return CurveCfg::stringToCurveNamingBehavior(
        PropertyHelper::getSelectionPropertyValue(this, curveNames::naming, curveNames::group));
}

std::string EntityResult1DCurve::getCustomCurveTitle() const
{
    return PropertyHelper::getStringPropertyValue(this, curveNames::title, curveNames::group);
}

bool EntityResult1DCurve::getDisplayDependencyDifference() const
{
    return PropertyHelper::getBoolPropertyValue(this, curveNames::dependencyDiff, curveNames::group);
}

void EntityResult1DCurve::addVisualizationNodes()
{
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddSceneNode);
    sendToViewer(message);
}

bool EntityResult1DCurve::deserialiseFromJSON(const bv::ConstJsonObject& object,
                                              const bv::CopyInformation& copyInformation, EntityMap& entityMap)
{
    return pasteDocument("EntityResult1DCurve::deserialiseFromJSON", object, entityMap, [&] {
        const std::string& origin = copyInformation.getOriginProjectName();
        auto* project = getProperties().getProperty<EntityPropertiesProjectList>(bv::queryNames::project,
                                                                                 bv::queryNames::datasetGroup);
        // The placeholder stands for whichever project is current. A curve copied in project A and
        // pasted into B would look for its data in B, so the placeholder is replaced by A. Pasted
        // within A, it stays.
        if (project && project->getValue() == EntityPropertiesProjectList::getCurrentProjectPlaceholder() &&
            origin != copyInformation.getDestinationProjectName()) {
            project->setValue(origin);
            // The user has not chosen another project, so the series and the quantity must stay.
            getProperties().forceResetUpdateForAllProperties();
            // The access configuration still belongs to the project that the placeholder meant
            // before, so it is worked out again from the new value.
            refreshDataAccess();
        }
        setModified();
        entityMap[getEntityID()] = this;
    });
}

void EntityResult1DCurve::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    // The query is read from the properties, so the base class must have loaded them before the
    // refresh.
    TopologyEntity::readSpecificDataFromDataBase(document, entityMap);
    refreshDataAccess();
}

// A failure, such as a selected project without result metadata, is only logged. The curve then
// loads or pastes with the access configuration it already has.
void EntityResult1DCurve::refreshDataAccess()
{
    try {
        m_source.refreshAfterLoading(*this);
    } catch (const std::exception& error) {
        BV_LOG_AS("EntityResult1DCurve::readSpecificDataFromDataBase", bv::ERROR_LOG, error.what());
    }
}

// The collection is looked up anew for each configuration, since the selected project may be the
// placeholder for the current one. Without an observer the stored collection stays. The exception
// is caught in updateFromProperties(); other callers of getCurve() have to expect it.
void EntityResult1DCurve::followSelectedProject()
{
    if (!getObserver())
        return;
    const auto collection = getObserver()->getProjectCollectionName(m_source.getBundle().getSelectedProject(this));
    if (!collection) {
        throw std::runtime_error(
            "Curve cannot be visualised since the collection for the selected project could not be determined.");
    }
    m_source.getAccess().setCollectionName(*collection);
}

// Expects the line pen to be in place, since it sets only the width and style of that pen, while
// the outline pen is built whole. An exception may leave the configuration partly filled, which
// getCurve() handles.
void EntityResult1DCurve::readAppearance(bv::Plot1DCurveCfg& curve) const
{
    using namespace curveNames;
    curve.setLinePenWidth(PropertyHelper::getIntegerPropertyValue(this, lineWidth));
    curve.setLinePenStyle(bv::stringToLineStyle(PropertyHelper::getSelectionPropertyValue(this, lineStyle)));
    curve.setPointSymbol(CurveCfg::stringToSymbol(PropertyHelper::getSelectionPropertyValue(this, symbol)));
    curve.setPointSize(PropertyHelper::getIntegerPropertyValue(this, symbolSize));
    curve.setPointInterval(PropertyHelper::getIntegerPropertyValue(this, symbolInterval));
    curve.setPointOutlinePen(bv::PenFCfg(PropertyHelper::getIntegerPropertyValue(this, outlineWidth),
                                         PropertyHelper::getPainterPropertyValue(this, outlineColor)->createCopy()));
    curve.setPointFillPainter(PropertyHelper::getPainterPropertyValue(this, fillColor)->createCopy());
    curve.setPointColorFromCurve(PropertyHelper::getBoolPropertyValue(this, useCurveColor));
}

// These three properties shape the title in the legend. The answer holds only until the marks are
// reset at the end of updateFromProperties().
bool EntityResult1DCurve::namingWasEdited() const
{
    using namespace curveNames;
    const auto wasEdited = [this](const char* name) { return getProperties().require(name, group).needsUpdate(); };
    return wasEdited(title) || wasEdited(naming) || wasEdited(dependencyDiff);
}

// getCurve() may throw while the message is being built. Nothing has been sent by then, so the
// viewer keeps its last state.
void EntityResult1DCurve::sendCurveUpdate(bool reloadData)
{
    bv::VisualisationCfg view;
    view.setVisualisationType(bv::actions::resultViews::SetupPlot);
    view.setAsActiveView(true);
    // True replaces what the viewer shows, for new data or a new title. False is enough when only
    // the look has changed.
    view.setOverrideViewerContent(reloadData);

    namespace keys = bv::keys::resultViews;
    bv::JsonDocument message;
    // A curve without a parent entity takes the plot from its own name: "Results/Plot/A" leads to
    // "Results/Plot".
    message.add(bv::keys::Action, bv::actions::resultViews::UpdateCurves)
        .add(keys::PlotName, getParent() ? getParent()->getName() : bv::EntityName::getParentPath(getName()))
        .add(keys::CurveConfigs, getCurve())
        .add(keys::VisualisationConfig, view);
    sendToViewer(message);
}
