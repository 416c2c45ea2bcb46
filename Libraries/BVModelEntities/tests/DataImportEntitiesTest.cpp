/*
 * Checks that the entities for data import and measurement channels keep their settings and values
 * when they are stored and read again. The tests each work in a `TestProject` of their own, change
 * an entity through its setters or its properties, and compare what comes back. They also pin the
 * refusals: a missing category, a priority out of range and a reference to data that is not there.
 */
#include "BVCore/Json/Json.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVModelEntities/DataImport/EntityBatchImporter.h"
#include "BVModelEntities/DataImport/EntityDatabaseIndexManipulator.h"
#include "BVModelEntities/DataImport/EntityDatasetImporterCSV.h"
#include "BVModelEntities/DataImport/EntityParameterizedDataCategorization.h"
#include "BVModelEntities/DataImport/EntityParameterizedDataPreviewTable.h"
#include "BVModelEntities/DataImport/EntityParameterizedDataTable.h"
#include "BVModelEntities/DataImport/EntityTableSelectedRanges.h"
#include "BVModelEntities/Measurements/EntityMDFChannel.h"
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"
#include "UserEdits.h"

#include <gmock/gmock.h>

#include <cstring>

namespace bv::test {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

TEST(CsvImporter, ShowsPatternAndNameBaseOnlyWhereTheyApply)
{
    TestProject project;
    auto importer = project.create<EntityDatasetImporterCSV>("Importers/One");
    importer->createProperties("Classification", 4);
    importer = project.storeAndReload(*importer);
    // Nothing was edited since the reload, so no refresh is due. Only the choice of "Custom" below
    // changes which properties are visible.
    EXPECT_FALSE(importer->updateFromProperties());
    EXPECT_EQ(importer->getNamingFormat(), EntityDatasetImporterCSV::NamingFormat::TableName);

    choose(*importer, "Naming format", "Custom");
    EXPECT_TRUE(importer->updateFromProperties());
    EXPECT_TRUE(getVisibleNames(*importer).contains("Name base"));
    EXPECT_FALSE(getVisibleNames(*importer).contains("CSV regex pattern"));
}

TEST(BatchImporter, RunsAtLeastOnceUnderItsNameBase)
{
    TestProject project;
    auto batch = project.create<EntityBatchImporter>("Importers/Batch");
    batch->createProperties();
    EXPECT_EQ(batch->getNumberOfRuns(), 1u);
    PropertyHelper::setStringPropertyValue("Run", batch.get(), "Name base");
    PropertyHelper::setIntegerPropertyValue(3, batch.get(), "Repetitions");
    batch = project.storeAndReload(*batch);
    EXPECT_EQ(batch->getNameBase(), "Run");
    EXPECT_EQ(batch->getNumberOfRuns(), 3u);

    PropertyHelper::setIntegerPropertyValue(-2, batch.get(), "Repetitions");
    // Converted to an unsigned number, -2 would be a huge count of runs; the getter must answer 1
    // instead.
    EXPECT_EQ(batch->getNumberOfRuns(), 1u) << "Only the grid enforces the minimum";
}

TEST(IndexManipulator, KeepsEachIndexOnceAndItsProjectAlways)
{
    TestProject project;
    EntityDatabaseIndexManipulator indexes;
    indexes.createProperties("Lab");

    LogCapture log;
    // Two of the five names are new, "a" and "V/m". The two repeats and the project name, which is
    // there already, account for the three log entries.
    indexes.createIndexes({"a", "V/m", "a", "V/m", "Project name"});
    EXPECT_EQ(log.getTexts().size(), 3u);
    // "a" was passed first yet comes last, as it does in byte order, where capitals precede small
    // letters.
    EXPECT_THAT(getVisibleNames(indexes), ElementsAre("Project name", "V/m", "a"));
    indexes.removeAllIndexes();
    EXPECT_THAT(getVisibleNames(indexes), ElementsAre("Project name"));
}

TEST(DataCategorization, NeedsACategoryAndShowsItsLock)
{
    using Categorization = EntityParameterizedDataCategorization;
    TestProject project;
    auto node = project.create<Categorization>("Classification/Series");
    // Before `CreateProperties` has set a category, storing must throw instead of writing a
    // document without one.
    EXPECT_THROW(node->storeToDataBase(), std::runtime_error);

    node->CreateProperties(Categorization::DataCategorie::MeasurementSeriesMetadata);
    node->setLock(true);
    // The lock is visible only in the tree item, so the reloaded entity sends its message and the
    // item is parsed out of it.
    project.storeAndReload(*node)->addVisualizationNodes();
    const EntityTreeItem item(json::getObject(project.observer.messages.at(0).content, "Tree.Item"));
    EXPECT_EQ(item.getIcons().getVisibleIcon(), "Default/CategorizationLocked");
    EXPECT_FALSE(item.getSelectChilds());
    EXPECT_EQ(project.getDocument(*node)["Category"].getString(), "Measurementseries");

    // A category text that the class does not accept makes the reload throw, so that it cannot
    // pass for some default category.
    project.updateDocument(*node, bson::document("$set", bson::document("Category", "quantity")));
    EXPECT_THROW(project.reload(*node), std::runtime_error);
}

TEST(ParameterizedDataTable, StartsAfterItsHeaderAndRemembersItsSources)
{
    TestProject project;
    auto table = project.create<EntityParameterizedDataTable>("Tables/One");
    table->SetTableDimensions(10, 3);
    table->SetSourceFile("one.csv", "/data/one.csv");
    table->createProperties(TableCfg::TableHeaderMode::FirstColumn);
    table = project.storeAndReload(*table);
    EXPECT_EQ(table->getSelectedHeaderMode(), TableCfg::TableHeaderMode::FirstColumn);
    EXPECT_EQ(table->getFilePath(), "/data/one.csv");
    // With the headers in the first column, the data starts at column 1, while the rows still
    // start at 0.
    for (const auto& [name, value] : {std::pair("Number of rows", 10), {"Min Row", 0}, {"Min Column", 1}})
        EXPECT_EQ(PropertyHelper::getIntegerPropertyValue(table.get(), name), value) << name;

    auto preview = project.create<EntityParameterizedDataPreviewTable>("Tables/Preview");
    preview->AddRangeToPreviewStatus({5, 7});
    // The two ranges overlap at 6 and 7. They must stay two entries in the order of the calls and
    // not be merged into 5 to 9.
    preview->AddRangeToPreviewStatus({6, 9});
    EXPECT_THAT(project.storeAndReload(*preview)->GetLastStatusOfPreview(),
                ElementsAre(testing::Pair(5, 7), testing::Pair(6, 9)));
}

TEST(TableSelectedRanges, KeepsAValidRangeAndItsBatchSettings)
{
    TestProject project;
    auto range = project.create<EntityTableSelectedRanges>("Classification/Range");
    range->createProperties("Scripts", 1, "Scripts/Next", 2, "int64");
    range->setTableProperties("Files/Table", 9, "First column");
    range->setRange({3, 2, 5, 4});
    // This range differs from the one before only in its third number, 2 instead of 5, which is
    // now below the fourth, 4. It is dropped and the earlier range stays, as the check after the
    // reload shows.
    range->setRange({3, 2, 2, 4});
    // The script settings stay hidden until batch processing is switched on, and that state has to
    // survive the reload.
    EXPECT_FALSE(getVisibleNames(*range).contains("Update script"));
    range->setConsiderForBatchprocessing(true);

    range = project.storeAndReload(*range);
    EXPECT_EQ(range->getSelectedRange(), TableRange(3, 2, 5, 4));
    EXPECT_EQ(range->getTableHeaderMode(), TableCfg::TableHeaderMode::FirstColumn);
    EXPECT_EQ(range->getSelectedType(), "int64");
    EXPECT_TRUE(getVisibleNames(*range).contains("Update script"));
    EXPECT_FALSE(range->updateFromProperties());
}

TEST(TableSelectedRanges, AnExecutionPriorityIsNeverTakenForAnotherNumber)
{
    TestProject project;
    auto range = project.create<EntityTableSelectedRanges>("Classification/Range");
    range->createProperties("Scripts", 1, "Scripts/Next", 2, "int64");
    range->setBatchingPriority(3);
    EXPECT_EQ(project.storeAndReload(*range)->getBatchingPriority(), 3u);

    const std::string refusal = " lies outside the range of \"Execution priority\" of \"Classification/Range\", 0 to "
                                "2147483647.";
    // 2147483648 is one more than a signed 32-bit integer can hold. The setter must refuse it
    // before it changes anything, so the priority is still 3 afterwards.
    EXPECT_THAT([&] { range->setBatchingPriority(2147483648u); },
                ThrowsMessage<std::runtime_error>(testing::StrEq("2147483648" + refusal)));
    EXPECT_EQ(range->getBatchingPriority(), 3u);

    // Stored before scripts were held to the range, a negative priority read as 4294967295 and ran last.
    range->getProperties().require<EntityPropertiesInteger>("Execution priority").setValue(-1);
    // The -1 was put into the property directly, past the check in `setBatchingPriority`, so
    // reading has to refuse it with the same text.
    EXPECT_THAT([&] { project.storeAndReload(*range)->getBatchingPriority(); },
                ThrowsMessage<std::runtime_error>(testing::StrEq("-1" + refusal)));
}

TEST(MeasurementChannel, ItsSamplesReloadBitEqualAndFollowTheReference)
{
    // These values expose a detour through rounded text: a negative zero, the smallest positive
    // double, a NaN with a payload and fractions without an exact binary form.
    const std::vector<double> samples = {0.1, -0.0, 5e-324, std::nan("7"), 1.0 / 3};
    TestProject project;
    // Stores a data entity apart from the channel and returns its ID, so that the channel has to
    // follow a reference to data it did not create itself.
    const auto storeSamples = [&](const std::vector<double>& values) {
        auto data = project.create<EntityMDFChannelData>();
        data->setSamples(values);
        data->storeToDataBase();
        return data->getEntityID();
    };

    auto channel = project.create<EntityMDFChannel>("Drive/Speed");
    EXPECT_THROW(channel->getSamples(), ObjectNotFoundException);
    channel->setDataEntityID(storeSamples(samples));
    channel = project.storeAndReload(*channel);
    ASSERT_EQ(channel->getSamples().size(), samples.size());
    // Comparing bytes is deliberate: with `==` the NaN would differ from itself, and -0.0 would
    // pass for 0.0.
    EXPECT_EQ(std::memcmp(channel->getSamples().data(), samples.data(), samples.size() * sizeof(double)), 0);

    channel->setDataEntityID(storeSamples({9}));
    // Five samples were already loaded through the former ID, so a channel that kept them after
    // the change of reference would fail here.
    EXPECT_THAT(channel->getSamples(), ElementsAre(9));
    channel->setSamples({0.5, 0.25});
    channel->storeToDataBase();

    JsonDocument clipboard;
    clipboard.fromJson(channel->serialiseAsJSON());
    auto pasted = project.create<EntityMDFChannel>();
    EntityMap pastedEntities;
    ASSERT_TRUE(pasted->deserialiseFromJSON(clipboard.getConstObject(), {}, pastedEntities));
    EXPECT_NE(pasted->getEntityID(), channel->getEntityID());
    const TableCfg table = pasted->getTableConfig(true);
    // Rows are numbered from 1, so the samples 0.5 and 0.25 stand in rows "1" and "2".
    EXPECT_THAT(table.getRows(), ElementsAre(ElementsAre("1", "0.5"), ElementsAre("2", "0.25")));
    EXPECT_EQ(table.getColumnHeader(1)->getText(), "Speed");

    // This ID does exist, but it belongs to a channel and not to a data entity, and that must
    // count as not found.
    pasted->setDataEntityID(channel->getEntityID());
    EXPECT_THROW(pasted->getSamples(), ObjectNotFoundException);
}

} // namespace
} // namespace bv::test
