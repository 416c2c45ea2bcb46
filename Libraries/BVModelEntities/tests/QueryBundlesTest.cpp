/*
 * Turns choices made in properties into a data lake query, with a sample campaign as the source of
 * what can be chosen. The choices depend on each other from project to series, quantity and
 * parameters, so the fixture lets the bundle update its options and visibility after an edit
 * before the query is read. The same bundle can write a finished query into another entity and
 * lock it there. A second, smaller bundle keeps groups of conditions that grow and shrink with a
 * list of definitions.
 */
#include "BVCore/DataLake/DataLakeQueryCfg.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Queries/PropertyBundleDataLakeQuery.h"
#include "BVModelEntities/Queries/PropertyBundleQuerySettings.h"
#include "SampleCampaign.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"
#include "UserEdits.h"

#include <gmock/gmock.h>

namespace bv::test {
namespace {

using testing::ElementsAre;

class DataLakeQueryBundle : public testing::Test {
protected:
    // A project has to be named before the campaign can offer anything. The edits are applied at
    // once, so a test starts from a settled state with its first choices made.
    DataLakeQueryBundle()
    {
        bundle.setProperties(&host);
        PropertyHelper::setProjectPropertyValue("Lab", &host, "Project name");
        applyEdits();
    }

    bool applyEdits()
    {
        // The single | is deliberate: with || the visibility would not be updated whenever the
        // options had already changed.
        const bool changed = bundle.updateOptions(&host, campaign) | bundle.updatePropertyVisibility(&host);
        // Clears the update marks, so that the next call reacts only to edits made after this one.
        host.getProperties().forceResetUpdateForAllProperties();
        return changed;
    }

    void select(const char* group, const char* name, const char* value)
    {
        choose(host, name, value, group);
        applyEdits();
    }

    // Unlike select, this also demands that the new number changes an option or the visibility of
    // a property.
    void setNumber(const char* name, int value)
    {
        PropertyHelper::setIntegerPropertyValue(value, &host, name);
        EXPECT_TRUE(applyEdits());
    }

    // Takes the entity as a parameter so that the host and a reloaded curve are read in the same
    // way. Parameter options and matrix dimensions are not filled in, so a test that needs them
    // has to add them itself.
    DataLakeQueryCfg readQuery(const EntityBase& entity) const
    {
        DataLakeQueryCfg query;
        query.setCollectionName(bundle.getSelectedProject(&entity));
        query.setSeriesLabel(bundle.getSelectedSeries(&entity));
        query.setValueDescriptionQuantities(bundle.getQuantityQuery(&entity));
        query.setValueDescriptionParameters(bundle.getParameterQueries(&entity));
        query.setValueDescriptionSeriesMD(bundle.getMetadataQueries(&entity));
        return query;
    }

    TestProject project;
    const MetadataCampaign campaign = createSampleCampaign();
    PropertyBundleDataLakeQuery bundle;
    EntityContainer host;
};

// Naming the project is enough to obtain a series, a quantity and its options. A later change of
// the series must replace choices that it does not contain.
TEST_F(DataLakeQueryBundle, ChoicesCascadeFromTheProjectToTheParameters)
{
    // The groups are created in advance, and the number properties decide only how many of them
    // show. The options are therefore checked in group 40 too, although no query is asked for yet.
    EXPECT_EQ(host.getProperties().getNumberOfProperties(), 245u);
    EXPECT_EQ(host.getProperties().getListOfGroups().size(), 54u);
    // The constructor has already applied the edits, so another pass must find nothing to do.
    EXPECT_FALSE(applyEdits());

    EXPECT_EQ(bundle.getSelectedSeries(&host), "Dataset/Sweep");
    EXPECT_THAT(bundle.getQuantityOptions(&host), ElementsAre("S", "Z", ""));
    EXPECT_THAT(bundle.getTupleOptions(&host), ElementsAre("Real", "Imaginary"));
    EXPECT_THAT(getOptions(host, "Name", "Query settings_40"), ElementsAre("Frequency", ""));
    EXPECT_THAT(getOptions(host, "Name", "Series metadata_10"), ElementsAre("a", "b", "b~c", "d", ""));

    setNumber("Number of parameter queries", 1);
    EXPECT_TRUE(PropertyHelper::getPropertyVisible(&host, "Unit", "Query settings_1"));
    EXPECT_FALSE(PropertyHelper::getPropertyVisible(&host, "Name", "Query settings_2"));

    // This series has other quantities and parameters, so the quantity becomes Voltage and the
    // first condition, still counted by the number 1, becomes Length, both with their own data
    // type and unit.
    select("Dataset", "Measurement series", "Dataset/Static");
    EXPECT_FALSE(bundle.tuplePropertiesAreVisible(&host));
    EXPECT_EQ(bundle.getQuantityQuery(&host), ValueComparisonDescription("Voltage", "<", "", "double", "V"));
    // UINT32_MAX marks that there is no matrix entry to ask for.
    EXPECT_EQ(bundle.getMatrixIndex(&host).first, UINT32_MAX);
    EXPECT_THAT(bundle.getParameterQueries(&host),
                ElementsAre(ValueComparisonDescription("Length", "<", "", "int32", "mm")));
}

// Names are taken as regular expressions. "Dataset/S.*" matches both Sweep and Static, and the
// quantities of the two are offered as one sorted list.
TEST_F(DataLakeQueryBundle, PatternsSelectSeveralSeriesAndQuantities)
{
    select("Dataset", "Measurement series", "Dataset/S.*");
    EXPECT_THAT(bundle.getQuantityOptions(&host), ElementsAre("S", "Voltage", "Z", ""));

    LogCapture log;
    // The pattern matches S and Z, so the parameters of both are offered. Their matrices differ in
    // size, so no single entry can be meant: the index becomes UINT32_MAX and the reason is
    // logged.
    select("Quantity settings", "Name", "S|Z");
    EXPECT_THAT(bundle.getParameterOptions(&host), ElementsAre("Frequency", "Length", ""));
    EXPECT_EQ(bundle.getMatrixIndex(&host).first, UINT32_MAX);
    EXPECT_TRUE(log.contains("different matrix dimensions"));

    // The open bracket makes the expression invalid, and the error leaves the update as an
    // exception instead of yielding an empty choice.
    EXPECT_THROW(select("Quantity settings", "Name", "S("), std::runtime_error);
}

TEST_F(DataLakeQueryBundle, EntryAndFormatStayValidForAnotherQuantity)
{
    setNumber("Row", 2);
    setNumber("Column", 3);
    // Row 2 and column 3 give the flat index 6, and the label puts the two numbers side by side.
    EXPECT_THAT(bundle.getMatrixIndex(&host), testing::Pair(6, "23"));
    select("Quantity settings", "Format", "Polar");
    EXPECT_THAT(bundle.getTupleOptions(&host), ElementsAre("Magnitude", "Phase"));

    // Index 6 was valid for S. For Z it has to be brought to 3, while the Polar format, which Z
    // also offers, is kept along with its components.
    select("Quantity settings", "Name", "Z");
    const ValueComparisonDescription quantity = bundle.getQuantityQuery(&host);
    EXPECT_EQ(quantity.getDimensionIndex(), 3);
    EXPECT_EQ(quantity.getTupleInstance().getTupleFormatName(), "Polar");
    EXPECT_THAT(bundle.getTupleOptions(&host), ElementsAre("Magnitude", "Phase"));
}

// Builds a query with a tuple component, a range and a metadata condition, writes it to a second
// entity and expects the same JSON after storing and loading. The second entity is given no
// campaign, so reset has to work from the query alone.
TEST_F(DataLakeQueryBundle, AQuerySurvivesResetAndStorage)
{
    select("Quantity settings", "Name", "Z");
    select("Quantity settings", "Format", "Polar");
    select("Quantity settings", "Component", "Phase");
    setNumber("Number of parameter queries", 2);
    select("Query settings_2", "Name", "Length");
    select("Query settings_2", "Comparator", "Range");
    // The value is written without a pass of its own. setNumber on the next line applies it.
    PropertyHelper::setStringPropertyValue("[1,5)", &host, "Value", "Query settings_2");
    setNumber("Number of metadata queries", 1);
    select("Series metadata_1", "Name", "b~c");

    DataLakeQueryCfg query = readQuery(host);
    // Taken before the next two lines because readQuery returns neither parameter options nor
    // matrix dimensions, and the comparison at the end would otherwise fail.
    const std::string expected = query.toJson();
    query.setParameterOptions({"Frequency", "Length"});
    query.setMatrixDimensions({2, 2});

    auto curve = project.create<EntityContainer>("Plot/Curve");
    bundle.setProperties(curve.get());
    // The properties have to exist before reset can fill them, and the lock comes last so that it
    // is stored along with the values.
    bundle.reset(curve.get(), query);
    bundle.lockAllProperties(curve.get());
    curve = project.storeAndReload(*curve);
    EXPECT_EQ(readQuery(*curve).toJson(), expected);
    // The lock fixes what the query asks for, but the value of a condition stays open, so a user
    // can still narrow the data.
    EXPECT_TRUE(curve->getProperties().require("Component").getReadOnly());
    EXPECT_FALSE(curve->getProperties().require("Value", "Query settings_2").getReadOnly());

    // The query still has a condition on Length. With Frequency as the only option that condition
    // cannot be shown, so reset refuses it.
    query.setParameterOptions({"Frequency"});
    EXPECT_THROW(bundle.reset(curve.get(), query), std::runtime_error);
}

// One bundle creates the properties, and a second one, which was never given the definitions, has
// to take them from the stored entity with reload.
TEST(QuerySettingsBundle, ItsGroupsFollowTheDefinitions)
{
    TestProject project;
    auto host = project.create<EntityContainer>("Queries/One");
    PropertyBundleQuerySettings creator;
    creator.setQueryDefinitions({"a", "b", "c"});
    creator.setProperties(host.get());
    host = project.storeAndReload(*host);

    PropertyBundleQuerySettings bundle;
    bundle.reload(host.get());
    choose(*host, "Name", "c", "Query definition_2");
    // Group 2 lies beyond the current number of queries, so an edit there does not affect the
    // result.
    EXPECT_FALSE(bundle.needsUpdate(host.get())) << "The condition is hidden";
    PropertyHelper::setIntegerPropertyValue(2, host.get(), "Number of queries");
    EXPECT_TRUE(bundle.updatePropertyVisibility(host.get()));
    // Passing the same names again must leave the choice "c" alone.
    bundle.updateQuerySettings(host.get(), {"a", "b", "c"});
    EXPECT_EQ(bundle.getValueComparisonDefinitions(host.get()).back().getName(), "c");

    bundle.updateQuerySettings(host.get(), {"v", "w", "x", "y", "z"});
    // The counts fit one property for the number and three for each definition: 1 + 5 * 3 = 16
    // here, and 1 + 1 * 3 = 4 once a single name is left. Two conditions remain in use after the
    // growth, since the number itself was not edited.
    EXPECT_EQ(host->getProperties().getNumberOfProperties(), 16u);
    EXPECT_EQ(bundle.getValueComparisonDefinitions(host.get()).size(), 2u);
    bundle.updateQuerySettings(host.get(), {"v"});
    EXPECT_EQ(host->getProperties().getNumberOfProperties(), 4u);
}

} // namespace
} // namespace bv::test
