/*
 * Checks the metadata entities against a project database. Campaign data is stored as entities,
 * read back by ID and version and rebuilt, and the stored BSON is examined too, since JSON text
 * hides the width of integers. The dataset info entity is tested with observers that record its
 * requests and give prepared replies, from which it tabulates a campaign or loads a script's
 * environment. Every test makes its own TestProject before it creates or stores an entity.
 */
#include "BVCore/Service/ReturnMessage.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Metadata/EntityDatasetInfo.h"
#include "BVModelEntities/Metadata/EntityMetadataCampaign.h"
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"
#include "BVModelEntities/Metadata/MetadataEntityInterface.h"
#include "BVModelEntities/Metadata/PropertyBundleProductMasterData.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Scripts/EntityPythonScript.h"
#include "SampleCampaign.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"

#include <gmock/gmock.h>

namespace bv::test {
namespace {

using testing::ElementsAre;

TEST(MetadataEntities, AStoredCampaignComesBackWhole)
{
    TestProject project;
    const MetadataCampaign campaign = createSampleCampaign();
    MetadataEntityInterface storage;
    storage.registerDefaultCallbacks("Importer");
    const NewModelStateInfo stored = storage.storeCampaign(
        campaign, {&campaign.getSeriesMetadata().front(), &campaign.getSeriesMetadata().back()}, true);

    std::vector<std::unique_ptr<EntityBase>> entities;
    // IDs and versions come as parallel lists, so the version iterator moves once per ID. The
    // campaign comes first and the two series after it, which the casts below depend on.
    auto version = stored.getTopologyEntityVersions().begin();
    for (const UID id : stored.getTopologyEntityIDs()) {
        EntityMap loaded;
        // The same reader serves the campaign and both series, so the stored document decides the
        // type of the result, not the class it is called on.
        entities.push_back(EntityMetadataCampaign().readEntityFromEntityIDAndVersion(nullptr, id, *version++, loaded));
    }
    ASSERT_EQ(entities.size(), 3u);
    auto& sweep = dynamic_cast<EntityMetadataSeries&>(*entities[1]);
    const MetadataCampaign rebuilt =
        storage.createCampaign(&dynamic_cast<EntityMetadataCampaign&>(*entities[0]),
                               {&sweep, &dynamic_cast<EntityMetadataSeries&>(*entities[2])});

    EXPECT_EQ(rebuilt.toJson(), campaign.toJson());
    // The 12 and the 1.0 must keep their kinds: an integer that came back as a double, or the
    // reverse, would change this text.
    EXPECT_EQ(rebuilt.getMetadata().toJson(), R"({"Lab":{"Room":12,"Gain":1.0}})");
    EXPECT_EQ(rebuilt.getMetadataQuantitiesByUID().at(12).metaData.toJson(), R"({"Probe":[1,2.0]})");
    // This is 2^63 + 1, too large for a signed 64-bit integer, and a double would round away the
    // final 1.
    EXPECT_EQ(sweep.getSeries().getSeriesIndex(), 0x8000'0000'0000'0001);
    EXPECT_THAT(sweep.getServicesForCallback(EntityBase::Selection), ElementsAre("Importer"));
    EXPECT_THAT(PropertyBundleProductMasterData().getSetProductMasterDataConfigurations(&sweep).zoneTags,
                ElementsAre(ZoneTag::Raw, ZoneTag::Refined));

    const bson::Document document = project.getDocument(sweep);
    const bson::Element matrix = document["Quantities"].getArray()[0];
    EXPECT_TRUE(matrix["dimensions"].getArray()[1].is(bson::Type::Int32));
    EXPECT_TRUE(matrix["dependParam"].getArray()[0].is(bson::Type::Int64));
    EXPECT_EQ(document["Metadata"]["b"]["c"].getString(), "x");
}

TEST(MetadataEntities, ASeriesThatCannotBeWrittenWholeIsNotStored)
{
    TestProject project;
    auto entity = project.create<EntityMetadataSeries>("Dataset/Odd");
    // An array at the top level is valid JSON but is refused as a series' metadata on storing. The
    // version has to stay invalidUID, so that the entity does not point at a document that was not
    // written.
    entity->getSeries().setMetadata(parseMetadata("[1]"));
    EXPECT_THROW(entity->storeToDataBase(), bson::Exception);
    EXPECT_EQ(entity->getEntityStorageVersion(), invalidUID);
}

TEST(DatasetInfo, TabulatesTheSeriesMetadataWithItsStoredFilters)
{
    struct CampaignObserver : RecordingObserver {
        std::optional<MetadataCampaign> getMetadataCampaign(const std::string& name, std::string&) override
        {
            return name == "Lab" ? std::optional(createSampleCampaign()) : std::nullopt;
        }
    } observer;
    TestProject project;
    auto info = project.create<EntityDatasetInfo>("Dataset/Overview");
    // The observer has no campaign under this name, so the table stays empty until the project
    // name becomes "Lab".
    info->createProperties("Other", 1, 2);
    info->setActiveFilters({{"b~c", "=", "x", "", ""}, {"gone", "=", "1", "", ""}});
    info = project.storeAndReload(*info);
    info->setObserver(&observer);
    EXPECT_EQ(info->getTableConfig(true).getRowCount(), 0);

    info->setProjectName("Lab");
    info->updateFromProperties();
    EXPECT_EQ(observer.visualisations.at(0).second.getVisualisationType(), "UI.Table.Setup");

    LogCapture log;
    const TableCfg table = info->getTableConfig(false);
    // The filter b~c = x does not drop the row with y. It is handed on with the column header,
    // while the one for the unknown column is left out and logged.
    EXPECT_THAT(table.getRows(), ElementsAre(ElementsAre("1", "x", ""), ElementsAre("", "y", "[1,2,3]")));
    EXPECT_EQ(table.getRowHeader(1)->getText(), "Static");
    EXPECT_EQ(table.getColumnHeader(1)->getActiveFilters().size(), 1u);
    EXPECT_THAT(log.getTexts(), ElementsAre(testing::HasSubstr("active filter \"gone\"")));
}

TEST(DatasetInfo, LoadsItsScriptAndThatScriptsEnvironmentFromTheShelf)
{
    TestProject project;
    auto info = project.create<EntityDatasetInfo>("Dataset/Overview");
    info->createProperties("Lab", 1, 2);
    EntityPropertiesEntityList* choice = PropertyHelper::getEntityListProperty(info.get(), "Script");
    choice->setValueName("< Load from Library >");
    info->nonValuePropertyValueSelected(choice);
    EXPECT_EQ(project.observer.selections.at(0).getCollectionName(), "PythonScripts");

    LibraryElement element;
    // The header line maps an event name to a function of the script, so ItemDeleted finds
    // on_delete while TaskStarted, which it does not mention, gives nullopt.
    element.setData("#@event: {\"name\": \"ItemDeleted\", \"function\": \"on_delete\"}\n");
    NewModelStateInfo created;
    auto script = project.create<EntityPythonScript>("Python/Scripts/Events");
    script->setLibraryElement(element, created);
    script->storeToDataBase();
    choice->setValueID(script->getEntityID());
    EntityMap loaded;
    EXPECT_EQ(info->getEventHandlingFunction(PythonEventType::ItemDeleted, loaded), "on_delete");
    EXPECT_EQ(info->getEventHandlingFunction(PythonEventType::TaskStarted, loaded), std::nullopt);
    EXPECT_THAT(project.observer.removed, testing::IsEmpty());

    // Without a DependencyID nothing is requested, which is why 77 is the first recorded request
    // further down.
    EXPECT_TRUE(info->libraryElementWasSet(element, script.get(), created).empty());
    element.addAdditionalInfo("DependencyID", "77");
    project.observer.libraryReply = ReturnMessage::ok(R"({"Config": {"Name": "Base"}})").toJson();
    EXPECT_EQ(info->libraryElementWasSet(element, script.get(), created).front().getName(), "Base");
    EXPECT_EQ(project.observer.libraryRequests.at(0).getValue(), "77");

    LogCapture log;
    project.observer.libraryReply = ReturnMessage::failed("No such element").toJson();
    EXPECT_TRUE(info->libraryElementWasSet(element, script.get(), created).empty());
    EXPECT_TRUE(log.contains("No such element"));
}

} // namespace
} // namespace bv::test
