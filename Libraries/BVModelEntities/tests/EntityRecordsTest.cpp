/*
 * Checks that entity records keep their stored form, mostly by a round trip: a literal JSON text
 * is read into a record, written again and compared character by character. Two helper templates
 * carry this, one for records that work on JSON directly and one for geometry kept as BSON arrays.
 * The other tests cover the rules around those records: names in the entity factory, growth of a
 * bounding box, callback data, splicing of entity lists, temporary service states and comparison
 * settings. Each test builds its own objects, though the factory is one shared instance.
 */
#include "BVCore/Json/Json.h"
#include "BVCore/Project/ProjectCompareConfig.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVModelEntities/Compare/EntityProjectCompare.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Geometry/BoundingBox.h"
#include "BVModelEntities/Geometry/Geometry.h"
#include "BVModelEntities/Library/LibraryElementRequest.h"
#include "BVModelEntities/Library/LibraryElementSelectionCfg.h"
#include "BVModelEntities/Library/LibraryEntityInterface.h"
#include "BVModelEntities/Library/UserLibraryElement.h"
#include "BVModelEntities/State/ModelServiceState.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "Support/Project/TestProject.h"

#include <gmock/gmock.h>

namespace entityRecordsTest {

using namespace bv;
using testing::ElementsAre;

// The result is compared with the input as text, so key order and number format count as well as
// the values. Record needs a default constructor, because it is filled only after it is made.
template <class Record>
std::string rewritten(const std::string& text)
{
    JsonDocument document;
    document.fromJson(text);
    Record record;
    record.setFromJsonObject(document.getConstObject());
    return record.toJson();
}

/// Reads the stored form, expects it to be written the same, and expects each array to be needed in its full length.
template <class Records>
Records readChecked(const std::string& text)
{
    const bson::Document document = bson::fromJson(text);
    Records records;
    Geometry::readBSON(document, records);
    EXPECT_EQ(bson::toJson(Geometry::getBSON(records)), text);

    for (const bson::Element& array : document) {
        // PointIndex is left out of the damage check, so nothing is claimed here about reading a
        // document whose PointIndex is too short.
        if (array.getKey() == "PointIndex")
            continue;
        // Swaps one array for an empty one while the others keep their length. The input therefore
        // needs at least one entry per array, or the swap would change nothing and no exception
        // could be expected.
        bson::Builder damaged(test::TestProject::without(document, array.getKey()));
        damaged.append(array.getKey(), bson::Array());
        Records unread;
        EXPECT_THROW(Geometry::readBSON(damaged.getView(), unread), bson::Exception) << array.getKey();
    }
    return records;
}

TEST(EntityFactory, EveryNameMakesAnEntityThatIsStoredUnderIt)
{
    const std::vector<std::string> names = EntityFactory::instance().getClassNames();
    // A superset match lets further classes register without breaking the test, while these four
    // must stay.
    EXPECT_THAT(names, testing::IsSupersetOf({"EntityContainer", "EntityResultTable_int32",
                                              "EntityResultTableData_string", "EntityProjectCompareNewEntity"}));
    for (const std::string& name : names)
        EXPECT_EQ(EntityFactory::instance().create(name)->getClassName(), name);
}

TEST(GeometryRecords, AreStoredAsParallelArrays)
{
    const auto nodes = readChecked<std::vector<Geometry::Node>>(
        R"({"CoordX":[1.0],"CoordY":[2.0],"CoordZ":[3.0],"NormalX":[4.0],"NormalY":[5.0],"NormalZ":[6.0],)"
        R"("ParamU":[7.0],"ParamV":[8.0]})");
    // Distinct values reveal mixed-up arrays: index 2 of the coordinates is Z, 3, index 1 of the
    // normal is Y, 5, and index 0 of the parameters is U, 7. The extra parentheses keep the macro
    // from splitting at the commas in the braces.
    EXPECT_THAT((std::array{nodes.at(0).getCoord(2), nodes.at(0).getNormal(1), nodes.at(0).getUVpar(0)}),
                ElementsAre(3, 5, 7));
    // A face ID of invalidUID is stored as -1 and must come back as the same value.
    EXPECT_THAT(readChecked<std::list<Geometry::Triangle>>(R"({"Node1":[0],"Node2":[1],"Node3":[2],"faceID":[-1]})"),
                ElementsAre(Geometry::Triangle(0, 1, 2, invalidUID)));
    // All edges share the point arrays. Counts 2, 0 and 1 give the start indices 0, 2 and 2, so
    // the empty middle edge takes no points and the last edge owns only the third one, (3, 6, 9).
    const auto edges = readChecked<std::list<Geometry::Edge>>(
        R"({"PointX":[1.0,2.0,3.0],"PointY":[4.0,5.0,6.0],"PointZ":[7.0,8.0,9.0],"NumberPoints":[2,0,1],)"
        R"("PointIndex":[0,2,2],"faceID":[5,6,7]})");
    EXPECT_THAT(edges.back().getPoints(), ElementsAre(Geometry::Point(3, 6, 9)));
    EXPECT_EQ(readChecked<Geometry::FaceNames>(R"({"FaceID":[3,4],"FaceName":["top","side"]})").at(4), "side");
}

TEST(BoundingBox, GrowsAroundItsContentOnly)
{
    BoundingBox box;
    // A box without content contains no point, not even the origin with a tolerance of 1.
    EXPECT_FALSE(box.testPointInside(0, 0, 0, 1));
    box.extend(1, 2, 3);
    // Adding an empty box must leave the limits alone; the minima of 1, 2 and 3 checked below
    // would otherwise be lost.
    box.extend(BoundingBox());
    box.extend(3, 5, 9);
    // The sides are 2, 3 and 6, so the diagonal is the root of 4 + 9 + 36, which is 7.
    EXPECT_EQ(box.getDiagonal(), 7);
    // The tolerance widens the box and its edge counts as inside: 1 - 0.5 is exactly 0.5. In the
    // next check 9.6 lies beyond 9 + 0.5.
    EXPECT_TRUE(box.testPointInside(0.5, 5, 9, 0.5));
    EXPECT_FALSE(box.testPointInside(2, 3, 9.6, 0.5));
    EXPECT_EQ(bson::toJson(box.getBSON()),
              R"({"Empty":false,"Xmin":1.0,"Xmax":3.0,"Ymin":2.0,"Ymax":5.0,"Zmin":3.0,"Zmax":9.0})");
}

TEST(LibraryElements, KeepTheFormThatTheShelfReads)
{
    const std::string element =
        R"({"Name":"a","Version":2,"FileName":"b","Hash":"c","Data":"d","RequestingEntityID":3,"CollectionName":"e",)"
        R"("EntityType":"f","NewEntityFolder":"g","CallbackService":"h","PropertyName":"i","LibraryElementID":4,)"
        R"("MetaData":{"Description":"j"},"AdditionalInfos":{"DependencyID":"5"},"Owner":"k","OwnerID":"l"})";
    const std::string selection =
        R"({"CollectionName":"a","AdditionalFilters":[{"FieldName":"b","Value":"c"}],"MetadataInfo":[],)"
        R"("CallbackService":"d","CallbackAction":"e","EntityType":"f","RequestingEntityID":-2,"UiServiceURL":"g",)"
        R"("AdditionalInfo":"h","NewEntityFolder":"i","PropertyName":"j"})";
    // This ID is the largest unsigned 64-bit value, so it must not pass through a signed or
    // floating-point type on the way. The selection above carries a negative ID instead.
    const std::string request =
        R"({"RequestingEntityID":18446744073709551615,"CollectionName":"a","CallBackAction":"b","EntityType":"c",)"
        R"("NewEntityFolder":"d","PropertyName":"e","CallbackService":"f","Value":"g"})";
    EXPECT_EQ(rewritten<UserLibraryElement>(element), element);
    EXPECT_EQ(rewritten<LibraryElementSelectionCfg>(selection), selection);
    EXPECT_EQ(rewritten<LibraryElementRequest>(request), request);

    const LibraryElement sparse =
        LibraryElement::fromJson(R"({"Name":"a","Hash":"c","MetaData":{"Description":"j","N":1}})");
    // The metadata value N is a number, not a string, and is dropped on reading without failing
    // the whole element.
    EXPECT_FALSE(sparse.hasMetaData("N"));
    // Name, Hash and Description agree in both elements, while fields such as Version and
    // LibraryElementID are absent from the sparse one. That is enough for equal content but not
    // for the same element.
    EXPECT_TRUE(sparse.isSameContent(LibraryElement::fromJson(element)));
    EXPECT_FALSE(sparse.isSameElement(LibraryElement::fromJson(element)));
    // Malformed JSON yields a default element instead of an exception.
    EXPECT_EQ(LibraryElement::fromJson("[1"), LibraryElement());
}

TEST(LibraryElements, FindTheirWayBackToTheEntity)
{
    LibraryElementSelectionCfg selection;
    selection.setCallBackService("127.0.0.1:9000");
    selection.setNewEntityFolder("Circuit Models");
    // Packs the callback fields into the additional info text, so the service and folder have to
    // be set first.
    selection.serializeCallbackInfoToAdditionalInfo();
    LibraryElement element;
    // Empty text, a non-object and an object with only some of the callback keys are all refused
    // through the return value.
    for (const char* text : {"", "[]", R"({"CallbackService":"a","EntityType":"b"})"})
        EXPECT_FALSE(element.deserializeCallbackInfoFromAdditionalInfo(text)) << text;
    EXPECT_TRUE(element.deserializeCallbackInfoFromAdditionalInfo(selection.getAdditionalInfo()));
    EXPECT_EQ(element.getCallBackService(), "127.0.0.1:9000");
    EXPECT_EQ(element.getNewEntityFolder(), "Circuit Models");

    struct Script : TopologyEntity, LibraryEntityInterface {
        void setLibraryElement(const LibraryElement&, NewModelStateInfo&) override {}
        bool checkIfLibraryElementContentMatches(const LibraryElement&) override { return false; }
    } script;
    // Before an ID is set, the getter returns the largest unsigned 64-bit value as decimal text.
    EXPECT_EQ(script.getLibraryElementID(&script), "18446744073709551615");
    script.setLibraryElementID(4, &script);
    // A second call replaces the stored ID, and the property holding it stays hidden.
    script.setLibraryElementID(5, &script);
    EXPECT_EQ(script.getLibraryElementID(&script), "5");
    EXPECT_FALSE(script.getProperties().require("LibraryElementID", "LibraryElement").getVisible());
}

TEST(NewModelStateInfo, KeepsItsListsParallelWhenSpliced)
{
    const TopologyEntity owner(1);
    NewModelStateInfo first;
    NewModelStateInfo second;
    // This overload takes the parent ID from the entity, here 1; the call below passes the parent
    // ID 3 directly.
    first.addDataEntity(owner, 2, 20);
    second.addDataEntity(3, 4, 40);
    second.addTopologyEntity(3, 30, true);
    first.splice(std::move(second));
    // Reading the moved-from object is deliberate: splice has to leave it empty. Its entries
    // follow those of the first object, so position 1 of each data list still describes entity 4
    // with parent 3 and version 40.
    EXPECT_FALSE(second.hasEntities());
    EXPECT_THAT(first.getDataEntityParentIDs(), ElementsAre(1, 3));
    EXPECT_THAT(first.getDataEntityIDs(), ElementsAre(2, 4));
    EXPECT_THAT(first.getDataEntityVersions(), ElementsAre(20, 40));
    EXPECT_THAT(first.getTopologyForceVisible(), ElementsAre(true));
}

TEST(ModelServiceState, ReturnsFromATemporaryState)
{
    ModelServiceState state;
    state = ModelServiceState::Running;
    {
        ModelServiceStateRAII guard = state.setTemporaryState(ModelServiceState::OpeningProject);
        // Moving hands over the duty to restore the state. The temporary state must still hold
        // after the move, and Running returns once both guards have left the scope.
        const ModelServiceStateRAII moved(std::move(guard));
        EXPECT_EQ(JsonDocument::of(state).toJson(),
                  R"({"State":"OpeningProject","ProjectIsOpen":false,"IsShuttingDown":false})");
    }
    EXPECT_TRUE(state.isRunning());
}

TEST(EntityProjectCompare, StoresTheSettingsOfTheClient)
{
    test::TestProject project;
    auto comparison = project.create<EntityProjectCompare>("Comparisons/1");
    // The properties are created before any setter or the config writes to them.
    comparison->createProperties();
    comparison->setBaseProject("Horn");
    ProjectCompareConfig config;
    config.setTargetProjectName("Patch");
    config.setFlag(ProjectCompareConfig::CompareData);
    comparison->setPropertiesFromConfig(config);

    const auto read = project.storeAndReload(*comparison);
    EXPECT_EQ(read->getBaseProject(), "Horn");
    EXPECT_EQ(read->getCompareProject(), "Patch");
    // Only CompareData was set, which appears as the content flag; the property and result flags
    // stay false after the reload.
    EXPECT_THAT((std::array{read->getCompareProperties(), read->getCompareContent(), read->getCompareResults()}),
                ElementsAre(false, true, false));
}

} // namespace entityRecordsTest
