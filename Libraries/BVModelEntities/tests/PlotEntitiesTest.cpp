/*
 * Exercises curve, plot and farfield entities against an observer that answers access requests
 * with readable text, so the query an entity would send to the data lake can be compared as a
 * plain string. A test writes a configuration or query into an entity, edits properties by name
 * and group as a user would, and then reads the rebuilt configuration and the messages that the
 * observer recorded. The fixture owns the observer and builds the prepared curve. Configurations
 * are written into properties, so createProperties runs before the setters for the static query
 * options.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Plots/EntityResult1DPlot.h"
#include "BVModelEntities/Plots/EntityResultFarfield.h"
#include "BVModelEntities/tests/SampleCampaign.h"
#include "BVModelEntities/tests/UserEdits.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"

#include <gmock/gmock.h>

namespace bv::test {
namespace {

/// Its access configurations spell out the query that they were made for.
class DataLakeObserver : public RecordingObserver {
public:
    // A project absent from the map has no campaign, which is how a test cuts a curve off from its
    // data. Known projects share one sample campaign, so only the collection name, handed back
    // through the reference parameter, tells them apart.
    std::optional<MetadataCampaign> getMetadataCampaign(const std::string& project, std::string& collection) override
    {
        if (!collectionsByProject.contains(project))
            return std::nullopt;
        // The check above has to come first, since operator[] would insert an empty collection
        // name for an unknown project.
        collection = collectionsByProject[project];
        return createSampleCampaign();
    }

    // Joins collection, series, quantity and conditions with blanks, which gives "own
    // Dataset/Sweep Z Frequency=1" for the curve of the fixture. Of a condition only name,
    // comparator and value enter, so a change of its unit or data type does not show in the text.
    DataLakeAccessCfg createDataLakeAccessConfig(const MetadataCampaign&, const std::string& collection,
                                                 const DataLakeQueryCfg& query) override
    {
        std::string text = collection + " " + query.getSeriesLabel();
        text += " " + query.getValueDescriptionQuantities().getName();
        for (const ValueComparisonDescription& condition : query.getValueDescriptionParameters())
            text += " " + condition.getName() + condition.getComparator() + condition.getValue();
        DataLakeAccessCfg access;
        // The tests fetch the text again under this same key with getQueryForCollection.
        access.addCollection(".results", text);
        return access;
    }
};

class PlotEntities : public testing::Test {
protected:
    // A query for "<Current project>" ends up in collection "own". "Origin" leads to "other", so a
    // pasted curve that still read from the wrong project would show it in its text.
    PlotEntities() { m_model.collectionsByProject = {{"<Current project>", "own"}, {"Origin", "other"}}; }

    // The query asks for Z under a single condition, Frequency = 1 GHz, and names two parameters,
    // so that Length remains as an option without a condition.
    static DataLakeQueryCfg createQuery()
    {
        DataLakeQueryCfg query;
        query.setCollectionName("<Current project>");
        query.setSeriesLabel("Dataset/Sweep");
        // The campaign is a temporary that ends with this statement, so the tuple is kept as a
        // value and not as a reference. at() throws if the sample has no quantity 12.
        const TupleInstance tuple = createSampleCampaign().getMetadataQuantitiesByUID().at(12).tupleDescription;
        query.setValueDescriptionQuantities({"Z", "", "", tuple});
        query.setParameterOptions({"Frequency", "Length"});
        query.setValueDescriptionParameters({{"Frequency", "=", "1", "double", "GHz"}});
        query.setMatrixDimensions({2, 2});
        return query;
    }

    // The curve goes on using the fixture's observer after it is built, so it must not outlive the
    // fixture. The tests keep it in a local variable or give it to a local plot.
    std::unique_ptr<EntityResult1DCurve> createCurve()
    {
        auto curve = std::make_unique<EntityResult1DCurve>(5, nullptr, &m_model);
        Plot1DCurveCfg config = EntityResult1DCurve::createDefaultConfig("Plot", "Z", EntityResult1DCurve::Scatter);
        config.setQueryCfg(createQuery());
        curve->setName(config.getEntityName());
        curve->createProperties();
        // Writes the query and the drawing settings into the properties that the line before
        // created.
        curve->setStaticCurveQueryOptions(config);
        return curve;
    }

    // Goes through getCurve and therefore throws std::runtime_error once the observer knows no
    // campaign for the project of the curve.
    static std::string getQuery(EntityResult1DCurve& curve)
    {
        return curve.getCurve().getDataAccessConfig().getQueryForCollection(".results");
    }

    // Looks at the newest message only and needs at least one, because back() on an empty
    // container is undefined.
    bool lastUpdateReloadsData() const
    {
        return m_model.messages.back().content["Visualization.Config"]["OverWriteContent"].GetBool();
    }

    DataLakeObserver m_model;
};

// Separates edits that change the query, after which the viewer has to load its data again, from
// edits that change only the drawing. At the end the project vanishes and the update has to cope
// without it.
TEST_F(PlotEntities, CurveReloadsItsDataOnlyForAnotherQuery)
{
    const auto curve = createCurve();
    // "Query settings_1" is the group of the first condition, so this edit turns Frequency=1 into
    // Frequency=2.
    PropertyHelper::setStringPropertyValue("2", curve.get(), "Value", "Query settings_1");
    EXPECT_TRUE(curve->updateFromProperties());
    EXPECT_EQ(getQuery(*curve), "own Dataset/Sweep Z Frequency=2");
    EXPECT_THAT(m_model.getActions(), testing::ElementsAre("View1D.UpdateCurves"));
    EXPECT_STREQ(m_model.messages.back().content["Name"].GetString(), "Plot");
    EXPECT_TRUE(lastUpdateReloadsData());

    PropertyHelper::setIntegerPropertyValue(7, curve.get(), "Line Width");
    EXPECT_FALSE(curve->updateFromProperties());
    // The message before carried true, so false here also proves that a second message went out
    // although updateFromProperties returned false.
    EXPECT_FALSE(lastUpdateReloadsData());
    EXPECT_EQ(curve->getCurve().getLinePen().getWidth(), 7.0);
    EXPECT_EQ(curve->getCurve().getPointSymbol(), Plot1DCurveCfg::Symbol::Circle);

    // A symbol that no longer follows the curve has a fill colour of its own. That property
    // becomes visible, and the update returns true.
    PropertyHelper::setBoolPropertyValue(false, curve.get(), "Symbol use Curve Color");
    EXPECT_TRUE(curve->updateFromProperties());
    EXPECT_THAT(getVisibleNames(*curve), testing::Contains("Symbol Fill Color"));

    // Without a campaign the update logs the failure and sends no message, but it does not throw.
    // A direct call of getCurve does throw, so callers have to expect both behaviours.
    m_model.collectionsByProject.clear();
    // Earlier messages have to go, or the check for an empty list would say nothing about this
    // update.
    m_model.messages.clear();
    LogCapture log;
    curve->updateFromProperties();
    EXPECT_TRUE(log.contains("Failed to use user given comparisons for data lake access: "));
    EXPECT_THAT(m_model.messages, testing::IsEmpty());
    EXPECT_THROW(curve->getCurve(), std::runtime_error);
}

// Reading tolerates the lack of the "Symbol" property and writing does not. The curve was made as
// Scatter, yet without that property it comes back with a solid line.
TEST_F(PlotEntities, CurveWithoutSymbolsIsDrawnAsALineAndRefusesToBeSet)
{
    const auto curve = createCurve();
    curve->getProperties().deleteProperty("Symbol");
    // The configuration comes from the curve itself, so the throw below is due to the absent
    // property and not to foreign values.
    const Plot1DCurveCfg config = curve->getCurve();
    EXPECT_EQ(config.getLinePen().getStyle(), LineStyle::Solid);
    EXPECT_ANY_THROW(curve->setCurve(config));
}

// The collection is looked up anew through the observer when a curve is loaded or pasted. A loaded
// curve finds "own", while a pasted one looks under the name of the project it was copied from and
// finds "other".
TEST_F(PlotEntities, CurveRenewsItsQueryWhenLoadedOrPastedElsewhere)
{
    TestProject project;
    const auto curve = createCurve();
    EntityMap entities;
    EntityResult1DCurve loaded;
    // The serialised document is a temporary that lives until the call returns, so its view must
    // not be used after this statement.
    loaded.restoreFromDataBase(nullptr, &m_model, nullptr, curve->serialiseAsMongoDocument().getView(), entities);
    EXPECT_EQ(getQuery(loaded), "own Dataset/Sweep Z Frequency=1");

    CopyInformation copy;
    copy.setOriginProjectName("Origin");
    // The observer does not know "Destination", so a lookup under that name would find no campaign
    // at all.
    copy.setDestinationProjectName("Destination");
    EntityResult1DCurve pasted(0, nullptr, &m_model);
    ASSERT_TRUE(pasted.deserialiseFromJSON(parseMetadata(loaded.serialiseAsJSON()).getConstObject(), copy, entities));
    // The paste must not take over the id of its source, or two entities would share one.
    EXPECT_NE(pasted.getEntityID(), loaded.getEntityID());
    EXPECT_EQ(getQuery(pasted), "other Dataset/Sweep Z Frequency=1");
    // A later update has to keep the origin project. Falling back to the current one would turn
    // "other" into "own".
    pasted.updateFromProperties();
    EXPECT_EQ(getQuery(pasted), "other Dataset/Sweep Z Frequency=1");
}

// Writes one configuration into the properties of a plot, stores and reloads it, and compares,
// once for each plot type. The axes are compared as a whole, so a setting lost on the way makes
// them differ.
TEST_F(PlotEntities, PlotsOfBothTypesReadBackAsWritten)
{
    TestProject project;
    for (const Plot1DCfg::PlotType type : {Plot1DCfg::Cartesian, Plot1DCfg::Polar}) {
        Plot1DCfg written;
        written.setPlotType(type);
        written.setLegendVisible(false);
        written.setXAxisIsAutoScale(false);
        written.setXAxisMin(0.0);
        written.setXAxisMax(360.0);
        written.setYAxisIsLogScale(true);
        written.setYAxisLabel("Gain");
        const auto plot = project.create<EntityResult1DPlot>("Results/Pattern");
        plot->createProperties();
        plot->setStaticCurveQueryOptions(written);

        // The reloaded plot is gone at the end of this statement, so the configuration is held as
        // a value.
        const Plot1DCfg read = project.storeAndReload(*plot)->getPlot();
        // No title was set: it is the last part of the entity name, "Pattern" from
        // "Results/Pattern".
        EXPECT_EQ(read.getTitle(), "Pattern");
        EXPECT_EQ(read.getPlotType(), type);
        EXPECT_FALSE(read.getLegendVisible());
        EXPECT_EQ(read.getXAxis(), written.getXAxis());
        EXPECT_EQ(read.getYAxis(), written.getYAxis());
        EXPECT_EQ(PropertyHelper::getPropertyVisible(plot.get(), "Max", "X axis"), type == Plot1DCfg::Cartesian);
        EXPECT_EQ(PropertyHelper::getPropertyVisible(plot.get(), "Automatic label", "φ axis"),
                  type == Plot1DCfg::Polar);
        // The azimuth is always the full turn: no range or scale of it is offered, and none of it is refused.
        for (const char* name : {"Autoscale", "Min", "Max", "Logscale"})
            EXPECT_FALSE(PropertyHelper::getPropertyVisible(plot.get(), name, "φ axis")) << name;
        if (type == Plot1DCfg::Polar) {
            // A minimum of 5 above a maximum of 1 is the pair that a fixed Y axis refuses in the
            // next test.
            PropertyHelper::setDoublePropertyValue(5.0, plot.get(), "Min", "φ axis");
            PropertyHelper::setDoublePropertyValue(1.0, plot.get(), "Max", "φ axis");
            EXPECT_NO_THROW(plot->getPlot());
        }
    }
}

// A row either gets its own numbers back from getPlot or a std::invalid_argument that names the
// property, the entity and the offending number, so that a user can find the field to correct.
TEST_F(PlotEntities, FixedAxisRangeIsDrawnAsItStandsOrRefusedByName)
{
    struct Case {
        const char* axis;
        double min, max;
        bool logarithmic;
        // An empty text marks a range that is drawn. Otherwise it is a part that the message must
        // contain.
        const char* refusal;
    };
    // Two finite ends can still be refused: from -1.797e308 to 1.797e308 the difference overflows
    // to infinity, so the width is not finite. Equal ends such as 3 and 3 give no width at all.
    // The last row breaks two rules, an infinite end and a logarithmic start at 0, and shows that
    // the end without a finite number is reported first.
    const Case cases[] = {
        {"Y axis", -1.0, 2.5, false, ""},
        {"Y axis", 1e-3, 10.0, true, ""},
        {"Y axis", 5.0, 1.0, false,
         "\"Y axis/Min\" of Results/Sweep is 5 and \"Y axis/Max\" 1; \"Y axis/Max\" must lie above \"Y axis/Min\", by "
         "a finite width."},
        {"Y axis", 3.0, 3.0, false, "\"Y axis/Min\" of Results/Sweep is 3 and \"Y axis/Max\" 3;"},
        {"X axis", -1.7976931348623157e308, 1.7976931348623157e308, false, "\"X axis/Max\" must lie above"},
        {"Y axis", 0.0, 1.0, true, "\"Y axis/Min\" of Results/Sweep is 0; a logarithmic scale must begin above 0."},
        {"X axis", -1.0, 1.0, true, "\"X axis/Min\" of Results/Sweep is -1; a logarithmic scale must begin above 0."},
        {"Y axis", std::numeric_limits<double>::quiet_NaN(), 1.0, false,
         "\"Y axis/Min\" of Results/Sweep holds no finite number; a fixed range needs both \"Y axis/Min\" and "
         "\"Y axis/Max\"."},
        {"X axis", 0.0, std::numeric_limits<double>::infinity(), true,
         "\"X axis/Max\" of Results/Sweep holds no finite"},
    };
    TestProject project;
    for (const auto& [axis, min, max, logarithmic, refusal] : cases) {
        const auto plot = project.create<EntityResult1DPlot>("Results/Sweep");
        plot->createProperties();
        // Min and Max count only while the automatic range is off, so this has to be switched
        // before getPlot is called.
        PropertyHelper::setBoolPropertyValue(false, plot.get(), "Autoscale", axis);
        PropertyHelper::setBoolPropertyValue(logarithmic, plot.get(), "Logscale", axis);
        PropertyHelper::setDoublePropertyValue(min, plot.get(), "Min", axis);
        PropertyHelper::setDoublePropertyValue(max, plot.get(), "Max", axis);
        if (*refusal == 0) {
            const Plot1DCfg shown = plot->getPlot();
            const Plot1DAxisCfg& fixed = std::string(axis) == "X axis" ? shown.getXAxis() : shown.getYAxis();
            // The numbers must come back exactly, without rounding or widening, so they are
            // compared without a tolerance.
            EXPECT_EQ(std::pair(fixed.getMin(), fixed.getMax()), std::pair(min, max)) << axis << " " << min;
            continue;
        }
        try {
            plot->getPlot();
            // Reached only when getPlot returned, which means that a range due to be refused was
            // accepted.
            ADD_FAILURE() << axis << " " << min << " " << max << " was drawn";
        } catch (const std::invalid_argument& refused) {
            EXPECT_THAT(refused.what(), testing::HasSubstr(refusal));
        }
        // Turned automatic again, the same numbers are no longer the range.
        PropertyHelper::setBoolPropertyValue(true, plot.get(), "Autoscale", axis);
        EXPECT_NO_THROW(plot->getPlot()) << axis << " " << min;
    }
}

// A parameter picked while the plot has no curve must last until one arrives, and the choices on
// the polar axes must end up in the same x and y settings that a Cartesian plot uses.
TEST_F(PlotEntities, PlotOffersWhatItsCurvesHave)
{
    EntityResult1DPlot plot(4, nullptr, &m_model);
    plot.createProperties();
    Plot1DCfg config;
    config.setXAxisParameter("Length");
    plot.setStaticCurveQueryOptions(config);
    // At this point no curve offers "Length". Showing the properties must not drop the choice,
    // which is checked after a curve with that parameter has been adopted.
    plot.propertiesAboutToBeShown();
    plot.adoptChild(createCurve());
    EXPECT_EQ(plot.getPlot().getXAxisParameter(), "Length");
    EXPECT_TRUE(PropertyHelper::getPropertyVisible(&plot, "Quantity component", "Y axis"));

    // The type is switched first because the next choices address the φ and r axes.
    choose(plot, "Plot type", "Polar");
    choose(plot, "Quantity component", "Frequency", "φ axis");
    choose(plot, "Quantity component", "Magnitude", "r axis");
    // Three slots count. Slot 1 holds Length, slot 2 is left alone, slot 3 repeats Length and slot
    // 4 lies beyond the number, so its Frequency is ignored. One single Length is left in the
    // result.
    PropertyHelper::setIntegerPropertyValue(3, &plot, "Number of secondary parameter");
    choose(plot, "Name", "Length", "Secondary parameter 1");
    choose(plot, "Name", "Length", "Secondary parameter 3");
    choose(plot, "Name", "Frequency", "Secondary parameter 4");
    plot.updateFromProperties();
    // An assertion and not an expectation, since the next line reads element 0.
    ASSERT_EQ(m_model.visualisations.size(), 1u);
    EXPECT_TRUE(m_model.visualisations[0].second.getOverrideViewerContent());

    const Plot1DCfg polar = plot.getPlot();
    // The φ axis fills the x settings: a parameter chosen as its component becomes the x
    // parameter, with XData as the component. The r axis fills the y settings.
    EXPECT_EQ(polar.getXAxisParameter(), "Frequency");
    EXPECT_EQ(polar.getXAxisQuantityComponent(), Plot1DCfg::AxisQuantityComponent::XData);
    EXPECT_EQ(polar.getYAxisQuantityComponent(), Plot1DCfg::AxisQuantityComponent::Magnitude);
    EXPECT_THAT(polar.getSecondaryParameter(), testing::ElementsAre("Length"));
}

/// A plot of complex values switched to "Polar" draws the magnitude over the phase unless the user chose otherwise, and
/// a choice survives new curves that bring other parameters.
TEST_F(PlotEntities, PolarPlotStartsFromMagnitudeOverPhase)
{
    using Component = Plot1DCfg::AxisQuantityComponent;
    // Starting as "Polar" means that the second choice of the type changes nothing, so the
    // defaults have to come in with the curve. Starting as "Cartesian" means that they have to
    // come in with the switch.
    for (const char* firstType : {"Cartesian", "Polar"}) {
        EntityResult1DPlot plot(4, nullptr, &m_model);
        plot.createProperties();
        choose(plot, "Plot type", firstType);
        plot.adoptChild(createCurve());
        choose(plot, "Plot type", "Polar");
        const Plot1DCfg polar = plot.getPlot();
        EXPECT_EQ(polar.getYAxisQuantityComponent(), Component::Magnitude) << firstType;
        EXPECT_EQ(polar.getXAxisQuantityComponent(), Component::Phase) << firstType;
        EXPECT_EQ(polar.getXAxisParameter(), "Phase") << firstType;

        // Real is not the default for this axis, so a kept choice can be told from a default that
        // was set again.
        choose(plot, "Quantity component", "Real", "r axis");
        plot.setTupleSettings(TupleDescriptionComplex::name(), "Polar", {"", "Frequency", "Length", "Width"});
        // "Width" is new among the parameters, so finding it last proves that the options were
        // rebuilt while both components stayed as they were.
        EXPECT_EQ(getOptions(plot, "Quantity component", "r axis").back(), "Width");
        EXPECT_EQ(plot.getPlot().getYAxisQuantityComponent(), Component::Real) << firstType;
        EXPECT_EQ(plot.getPlot().getXAxisQuantityComponent(), Component::Phase) << firstType;
    }
}

// One farfield is filled as a producer would do it, and a second one is loaded from its document.
// Choosing a frequency there has to replace the value in the condition, from Frequency=1 to
// Frequency=2.5.
TEST_F(PlotEntities, FarfieldQueriesTheChosenFrequency)
{
    EntityResultFarfield produced(6);
    produced.setFrequencies({"1", "2.5"});
    produced.setThetaRange(0.0, 180.0, 37);
    produced.setComplex(true);
    produced.createProperties();
    produced.setStaticQueryOptions({}, createQuery());

    EntityMap entities;
    EntityResultFarfield pattern;
    pattern.restoreFromDataBase(nullptr, &m_model, nullptr, produced.serialiseAsMongoDocument().getView(), entities);
    // Loading alone must not mark the entity as modified.
    EXPECT_FALSE(pattern.getModified());
    EXPECT_TRUE(pattern.getComplex());
    EXPECT_EQ(PropertyHelper::getIntegerPropertyValue(&pattern, "Theta steps"), 37);

    choose(pattern, "Frequency", "2.5");
    EXPECT_TRUE(pattern.updateFromProperties());
    EXPECT_EQ(pattern.getDataLakeAccessCfg().getQueryForCollection(".results"), "own Dataset/Sweep Z Frequency=2.5");
}

} // namespace
} // namespace bv::test
