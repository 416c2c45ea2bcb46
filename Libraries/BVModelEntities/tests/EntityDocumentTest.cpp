/*
 * Checks how entities become documents and are read back: which keys are written, how versions and
 * references are kept, and what happens when a document is damaged, absent, queued or held in
 * memory. `EntityTestProbe` is a small entity that is registered so that it can be rebuilt from
 * its document. The fixture is itself a `TestProject`, so the tests call `create`,
 * `storeAndReload` and `restore` directly and look into its collection, model state and observer.
 */
#include "BVCore/Json/Json.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/Documents/DocumentManager.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/General/EntityCoordinates2D.h"
#include "BVModelEntities/General/EntityGraphicsScene.h"
#include "BVModelEntities/General/EntityWithDynamicFields.h"
#include "BVModelEntities/Geometry/BoundingBox.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"

#include <gmock/gmock.h>

#include <random>

namespace entityDocumentTest {

using namespace bv;
using DataStorageAPI::DocumentManager;
using testing::ElementsAre;
using testing::IsEmpty;

// Covers the kinds of field the tests need: X, Y and the box are required, X and Y must have the
// same length, and the unit may be absent. The samples live in an entity of their own, of which
// this document holds only ID and version.
class EntityTestProbe : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityTestProbe);
    using TopologyEntity::TopologyEntity;

    bool getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) override
    {
        return box.getBounds(xmin, xmax, ymin, ymax, zmin, zmax);
    }

    std::vector<double> x, y;
    BoundingBox box;
    std::string unit = "m";
    DataEntityReference<EntityBinaryData> samples;

protected:
    void describeFields(StoredFields& fields) override
    {
        fields.required("X", x).required("Y", y).sameLength(x, y).required("Box", box).optional("Unit", unit);
        fields.reference("SamplesID", "SamplesVersion", samples);
    }
};

BV_REGISTER_ENTITY(EntityTestProbe);

class EntityDocument : public testing::Test, public test::TestProject {};

// Keeps the order of the document, so that a test can compare order as well as content.
std::vector<std::string> keysOf(bson::View document)
{
    std::vector<std::string> keys;
    for (const bson::Element& member : document)
        keys.emplace_back(member.getKey());
    return keys;
}

std::vector<std::string> namesBelow(const EntityContainer& container)
{
    std::vector<std::string> names;
    for (const EntityBase* entity : container.getAllChildren())
        names.push_back(entity->getName());
    return names;
}

TEST_F(EntityDocument, HoldsOnlyWhatDiffersFromTheClassDefaults)
{
    auto scene = create<EntityGraphicsScene>("Circuits/Filter");
    // Settings left at their default, such as the scene flags or being copyable, have no key. A
    // key that newly turns up here would be written for each scene.
    EXPECT_THAT(keysOf(scene->serialiseAsMongoDocument().getView()),
                ElementsAre("SchemaType", "SchemaVersion_EntityGraphicsScene", "EntityID", "Version", "Name",
                            "isDeletable", "initiallyHidden", "manageParentVisibility", "manageChildVisibility",
                            "Properties", "Callbacks", "ChildID", "VisualizationItem", "GraphicsPickerKey"));

    // The setters move away from the defaults, because a field at its default would read back
    // correctly even if it were never stored.
    scene->setDeletable(false);
    scene->setInitiallyHidden(true);
    scene->setManageChildVisibility(false);
    scene->setTreeItemEditable(true);
    scene->setTreeItemSelectChildren(true);
    scene->setVisibleTreeItemIcon("Tree/Circuit");
    scene->addVisualizationType(VisualisationTypes::Text);
    scene->setCustomVisualizationViewFlags(VisualisationTypes::Text, WidgetViewBase::ViewIsCentral);
    scene->setIsCopyable(false);
    scene->setSceneFlags(EntityGraphicsScene::Circuit);
    scene->registerCallback(EntityBase::Editing, "B");
    scene->registerDefaultCallbacks("A");
    scene->setInputDependency({{7, 100}, {scene->getEntityID(), 5}});
    // The sum 0.1 + 0.2 is 0.30000000000000004 as a double, so digits lost on the way to the
    // database would show.
    EntityPropertiesDouble::createProperty("Shape", "Radius", 0.1 + 0.2, "", scene->getProperties());

    const auto read = storeAndReload(*scene);
    EXPECT_FALSE(read->getModified());
    EXPECT_EQ(read->getTreeItem(), scene->getTreeItem());
    EXPECT_EQ(read->getVisualizationTypes(), scene->getVisualizationTypes());
    EXPECT_EQ(read->getCallbackData(), scene->getCallbackData());
    EXPECT_EQ(read->getSceneFlags(), EntityGraphicsScene::Circuit);
    EXPECT_EQ(PropertyHelper::getDoublePropertyValue(read.get(), "Radius"), 0.1 + 0.2);
    EXPECT_TRUE(read->getInitiallyHidden() && read->getManageParentVisibility());
    EXPECT_FALSE(read->getDeletable() || read->getManageChildVisibility() || read->getIsCopyable());
    EntityVersions inputs;
    read->getInputDependency(inputs);
    // The scene's dependency on itself was given as version 5 but is expected at the version under
    // which the scene was just stored. The one on entity 7 stays at 100.
    EXPECT_EQ(inputs, (EntityVersions{{7, 100}, {scene->getEntityID(), scene->getEntityStorageVersion()}}));
    // Serialising what was read must give the stored document again. Only "_id" and "InsertType"
    // are left out, as the serialised form does not have them.
    EXPECT_EQ(read->serialiseAsMongoDocument().getView(), without(without(getDocument(*scene), "_id"), "InsertType"));
}

TEST_F(EntityDocument, OldDocumentsNameAnOwnerAndIconsWithoutFolder)
{
    auto scene = create<EntityGraphicsScene>("Scene");
    // An old document is made from a current one by removing the picker key. With no owner either,
    // the key falls back to "Model".
    bson::Builder old(without(scene->serialiseAsMongoDocument().getView(), "GraphicsPickerKey"));
    const auto unowned = entityCast<EntityGraphicsScene>(restore(old.getView()));
    EXPECT_EQ(unowned->getGraphicsPickerKey(), "Model");

    // The owner serves two purposes on reading: "X" becomes the picker key and also receives the
    // owner's callbacks. The icon "Box" gains the folder "Default".
    old.append("Owner", "X").append("VisibleTreeIcon", "Box");
    const auto owned = entityCast<EntityGraphicsScene>(restore(old.getView()));
    EXPECT_EQ(owned->getGraphicsPickerKey(), "X");
    EXPECT_EQ(owned->getServiceCallbacks("X"), EntityBase::ownerCallbacks);
    EXPECT_EQ(owned->getTreeItemIcons().getVisibleIcon(), "Default/Box");
}

TEST_F(EntityDocument, ADamagedDocumentFailsTheReadWithoutRemovingAnything)
{
    auto probe = create<EntityTestProbe>("Probe");
    const bson::Document whole = probe->serialiseAsMongoDocument().extract();
    for (const char* key : {"SchemaVersion_EntityTestProbe", "Name", "Properties", "X", "Box", "SamplesID"})
        EXPECT_THROW(restore(without(whole, key)), std::exception) << key;
    // One X without a Y breaks the rule of equal length. Serialising still works, and it is the
    // read that refuses the document.
    probe->x = {1.0};
    EXPECT_THROW(restore(probe->serialiseAsMongoDocument().getView()), bson::Exception);
    // Entities left unfinished by the failed reads are destroyed again, and the observer must not
    // take that for a removal from the model.
    EXPECT_THAT(observer.removed, IsEmpty());

    EXPECT_EQ(entityCast<EntityTestProbe>(restore(without(whole, "Unit")))->unit, "m");
    EXPECT_EQ(EntityAPI::readEntityFromEntityIDandVersion(1, 1), nullptr) << "the model's own document";
    // For an absent entity `require` throws, where the plain read above answers null.
    EXPECT_THROW(EntityAPI::require<EntityTestProbe>(2, 2), ObjectNotFoundException);
}

TEST_F(EntityDocument, AFailedStoreKeepsTheEntityModifiedAtItsVersion)
{
    auto probe = create<EntityTestProbe>("Probe");
    probe->storeToDataBase();
    const UID version = probe->getEntityStorageVersion();
    // The probe is unmodified by now, so this store must not draw a new version.
    probe->storeToDataBase();
    EXPECT_EQ(probe->getEntityStorageVersion(), version) << "nothing had changed";

    // The unique index allows one document per entity ID, so the database refuses the renamed
    // version as a second one.
    collection.createIndex(bson::document("EntityID", 1), bson::document("unique", true));
    probe->setName("Renamed");
    EXPECT_THROW(probe->storeToDataBase(), RuntimeException);
    UniqueUIDGenerator* generator = EntityBase::getUidGenerator();
    // With no generator there is no new version number to be had, which makes the store fail for
    // another reason. The generator is shared by the entities, so it is put back right after the
    // check.
    EntityBase::setUidGenerator(nullptr);
    EXPECT_THROW(probe->storeToDataBase(), NotInitializedException);
    EntityBase::setUidGenerator(generator);

    EXPECT_TRUE(probe->getModified());
    EXPECT_EQ(probe->getEntityStorageVersion(), version);
    // The model state must still name the old version, or the model would point to a document that
    // was never written.
    EXPECT_EQ(modelState.getCurrentEntityVersion(probe->getEntityID()), version);
}

TEST_F(EntityDocument, DataEntitiesAreStoredFirstAndReadOnFirstUse)
{
    auto probe = create<EntityTestProbe>("Probe");
    // A reference that is still empty cannot be loaded; `loadOrCreate` is the call that makes the
    // data entity.
    EXPECT_THROW(probe->samples.load(*probe), ObjectNotFoundException);
    probe->samples.loadOrCreate(*probe).setData({'a', 'b'});
    probe->storeToDataBase();
    const BasicEntityInformation first = probe->getBasicEntityInformation();
    EXPECT_EQ(modelState.getCurrentEntityParent(probe->samples.getID()), probe->getEntityID());

    probe->samples.load(*probe).setData({'c'});
    // The change to 'c' is not yet stored when the data is let go. It must reach the database all
    // the same, which the newer version proves below, and letting go must not be reported as a
    // removal.
    probe->samples.release(*probe);
    EXPECT_THAT(observer.removed, IsEmpty());
    probe->storeToDataBase();

    const auto older = EntityAPI::require<EntityTestProbe>(first);
    const auto newer = EntityAPI::read<EntityTestProbe>(*probe);
    EXPECT_FALSE(newer->samples.isLoaded());
    // The versions of the probe each refer to their own version of the data, so the later change
    // does not reach back into the older one.
    EXPECT_THAT(older->samples.load(*older).getData(), ElementsAre('a', 'b'));
    EXPECT_THAT(newer->samples.load(*newer).getData(), ElementsAre('c'));
    newer->storeToDataBase();
    EXPECT_EQ(newer->getEntityStorageVersion(), probe->getEntityStorageVersion()) << "reading is no change";
}

TEST_F(EntityDocument, ATreeReloadsAndKeepsAChildThatCannotBeRead)
{
    auto root = create<EntityContainer>("Geometry");
    auto& group = root->adoptChild(create<EntityContainer>("Geometry/Group"));
    auto& left = group.adoptChild(create<EntityTestProbe>("Geometry/Group/Left"));
    auto& right = root->adoptChild(create<EntityTestProbe>("Geometry/Right"));
    left.box.extend(-3, -1, 2, 2, 1, 4);
    right.box.extend(5, 7, 6);

    auto read = storeAndReload(*root);
    EXPECT_THAT(namesBelow(*read), ElementsAre("Geometry/Group", "Geometry/Group/Left", "Geometry/Right"));
    const EntityBase* readLeft = read->getEntityFromName("Geometry/Group/Left");
    EXPECT_EQ(readLeft->getBasicEntityInformation(), left.getBasicEntityInformation());
    EXPECT_EQ(readLeft->getParent()->getParent(), read.get());
    std::array<double, 6> box{};
    EXPECT_TRUE(read->getEntityBox(box[0], box[1], box[2], box[3], box[4], box[5]));
    // The box of the container joins those of its descendants. Left spans -3 to -1, 2 to 2 and 1
    // to 4, and Right is the point 5, 7, 6, which gives -3 to 5, 2 to 7 and 1 to 6.
    EXPECT_THAT(box, ElementsAre(-3, 5, 2, 7, 1, 6));

    // The group fails only after its child has been read.
    test::LogCapture log;
    // Three children are damaged in three ways: the child list of the group is a text, the class
    // of Right is unknown, and the insert type of the third is not a valid one.
    updateDocument(group, bson::document("$set", bson::document("ChildID", "damaged")));
    updateDocument(right, bson::document("$set", bson::document("SchemaType", "EntityOfALaterRelease")));
    auto& unmarked = root->adoptChild(create<EntityTestProbe>("Geometry/Unmarked"));
    // The document has to exist before it can be damaged. Being stored here also leaves the child
    // unmodified, so the later store of the root does not write an intact version over the damage.
    unmarked.storeToDataBase();
    updateDocument(unmarked, bson::document("$set", bson::document("InsertType", "damaged")));
    root->adoptChild(create<EntityTestProbe>("Geometry/Sound"));
    read = storeAndReload(*root);
    // Left is gone as well although its own document is intact, since the group above it could not
    // be read.
    EXPECT_THAT(namesBelow(*read), ElementsAre("Geometry/Sound"));
    EXPECT_TRUE(log.contains("could not be read"));
    read->setModified();
    read->storeToDataBase();
    // The root was read without these three children, yet storing it must keep their IDs.
    // Otherwise one failed read followed by a store would cut them off from the tree for good.
    EXPECT_THAT(getDocument(*read)["ChildID"].get<std::vector<UID>>(),
                testing::IsSupersetOf({group.getEntityID(), right.getEntityID(), unmarked.getEntityID()}));
}

TEST_F(EntityDocument, AContainerShowsAndDeletesItsChildren)
{
    auto root = create<EntityContainer>("Geometry");
    root->setCreateVisualizationItem(false);
    auto hidden = create<EntityContainer>("Geometry/Group");
    hidden->setCreateVisualizationItem(false);
    auto& group = root->adoptChild(std::move(hidden));
    const UID dataID = group.adoptChild(create<EntityBinaryData>()).getEntityID();
    root->addVisualizationNodes();
    // Both containers were told to create no item, and the binary data adds none either, so the
    // viewer hears nothing.
    EXPECT_THAT(observer.messages, IsEmpty());
    EXPECT_EQ(root->getEntityType(), EntityBase::Data);

    // Adopting the probe makes both containers show themselves, and they go on doing so after it
    // is gone. Deleting it through the reference relies on the child leaving its parent's list as
    // it is destroyed.
    delete &group.adoptChild(create<EntityTestProbe>("Geometry/Group/Probe"));
    root->addVisualizationNodes();
    EXPECT_THAT(observer.getActions(), ElementsAre("UI.View.Node.AddContainer", "UI.View.Node.AddContainer"));
    EXPECT_EQ(EntityTreeItem(json::getObject(observer.messages.at(1).content, "Tree.Item")), group.getTreeItem());

    MenuCfg menu;
    root->fillContextMenu(nullptr, menu);
    EXPECT_EQ(menu.findMenuButton("Show Geometry Only")->getTriggerButton(), "View/Visibility/Show Geometry Only");
    EXPECT_TRUE(menu.findMenuButton("Delete") && !menu.findMenuButton("Rename"));

    // The IDs are taken before the reset, after which `group` refers to a destroyed entity. The
    // list of removals is cleared so that the probe deleted above does not count.
    const std::vector<UID> childrenFirst{dataID, group.getEntityID(), root->getEntityID()};
    observer.removed.clear();
    root.reset();
    EXPECT_EQ(observer.removed, childrenFirst);
}

TEST_F(EntityDocument, PrefetchedAndQueuedDocumentsKeepToTheirVersionAndProject)
{
    DataBase& dataBase = DataBase::instance();
    auto probe = create<EntityTestProbe>("First");
    probe->storeToDataBase(1);
    probe->setName("Second");
    // Version 2 goes into the writing queue while version 1 is already stored and is then
    // prefetched, so the test covers both kinds of document held in memory.
    dataBase.setWritingQueueEnabled(true);
    probe->storeToDataBase(2);
    const UID id = probe->getEntityID();
    EntityAPI::prefetchEntities(EntityVersions{{id, 1}});

    dataBase.setCollectionName("other-" + collectionName);
    // Ending the queue under the other project's name must still write version 2 to the project in
    // which it was queued. Neither version may be found in the other project.
    dataBase.setWritingQueueEnabled(false);
    EXPECT_FALSE(dataBase.getDocument(id, 1) || dataBase.getDocument(id, 2));
    dataBase.setCollectionName(collectionName);
    EXPECT_EQ(dataBase.getEntityFromEntityIDandVersion(id, 2)->getName(), "Second");

    // The document is deleted directly in the collection, so that a hit afterwards can only come
    // from the prefetched copy. That copy is handed out once and then dropped.
    collection.deleteMany(bson::document("EntityID", id, "Version", 1));
    bson::Builder result;
    ASSERT_TRUE(dataBase.getDocumentFromEntityIDandVersion(id, 1, result)) << "from memory";
    EXPECT_EQ(result.getView()["Found"]["Name"].getString(), "First");
    EXPECT_FALSE(dataBase.getDocument(id, 1)) << "only once";

    EntityAPI::prefetchEntities(EntityVersions{{id, 2}});
    // Deleting must discard the prefetched copy too, or the deleted version would still be found.
    dataBase.deleteDocuments({{id, 2}});
    EXPECT_FALSE(dataBase.getDocument(id, 2));
}

TEST_F(EntityDocument, BinaryDataOverflowsIntoAFileAndIsNeverReadShort)
{
    std::vector<char> bytes(EntityBinaryData::maxInlineSize + 1);
    // The generator has a fixed seed, so each run tests the same bytes.
    std::ranges::generate(bytes, std::minstd_rand(7));
    // The three sizes are empty, exactly the largest that stays in the document, and one byte
    // more.
    for (const size_t size : {size_t{0}, bytes.size() - 1, bytes.size()}) {
        auto data = create<EntityBinaryData>();
        data->setData(bytes.data(), size);
        EXPECT_TRUE(storeAndReload(*data)->getData() == data->getData()) << size;

        const bson::Document document = getDocument(*data);
        // The limit is written out as a number and not taken from `maxInlineSize`, so a change of
        // the constant fails here.
        EXPECT_EQ(document.contains("file"), size > 16'776'216) << size;
        // The document claims one byte more than it has; the read must fail and not return fewer
        // bytes than promised.
        EXPECT_THROW(restore(bson::Builder(without(document, "size")).append("size", size + 1).getView()),
                     bson::Exception);
    }
}

TEST_F(EntityDocument, AReadThatFailsDoesNotPassForAMissingDocument)
{
    auto probe = create<EntityTestProbe>("Probe");
    probe->storeToDataBase();
    const BasicEntityInformation stored = probe->getBasicEntityInformation();
    const std::string objectID = getDocument(*probe)["_id"].getObjectId().toString();
    // One version above the stored one, no document exists, and null is the right answer. The
    // reads below find a document whose content is gone, which must throw, because null would say
    // that it never existed.
    EXPECT_EQ(EntityAPI::readEntityFromEntityIDandVersion(stored.getEntityID(), stored.getEntityVersion() + 1),
              nullptr);

    // The reference of a large document whose file is gone.
    updateDocument(*probe, bson::document("$set", bson::document("InsertType", DocumentManager::InProjectBucket,
                                                                 "FileId", bson::ObjectId::generate())));
    EXPECT_THROW(EntityAPI::readEntityFromEntityIDandVersion(stored), RuntimeException);
    bson::Builder result;
    EXPECT_THROW(DataBase::instance().getDocumentFromObjectID(objectID, result), RuntimeException);
}

TEST_F(EntityDocument, DynamicFieldsReadBackAllThatIsWritten)
{
    auto entity = create<EntityWithDynamicFields>();
    const std::list<Variable> values{true, "text", 0.1, 7, int64_t{8}};
    entity->InsertInField("Many", values, "a/b");
    // A dot and a dollar sign have a special meaning in MongoDB's paths and operators, so the name
    // has to pass through unchanged.
    entity->InsertInField("Max. $", {Variable()});
    entity->InsertInField("Empty", {}, "/b");

    const auto read = storeAndReload(*entity);
    // A list of one is stored as the plain value, here null for the empty `Variable`, while empty
    // and longer lists stay arrays. The path "a/b" becomes nested objects, and the leading slash
    // of "/b" makes no difference.
    EXPECT_EQ(bson::toJson(getDocument(*entity)["DynamicFields"].getDocument()),
              R"({"Max. $":null,"b":{"Empty":[]},"a":{"b":{"Many":[true,"text",0.1,7,8]}}})");
    EXPECT_THAT(read->getDocumentsNames(), ElementsAre("/", "/a", "/a/b", "/b"));
    EXPECT_TRUE(read->getDocument("a/b")->getFields().at("Many") == values);
    EXPECT_TRUE(read->getDocumentTopLevel()->getFields().at("Max. $").front().isNotANumber());
    EXPECT_THROW(read->getDocument("nope"), std::runtime_error);

    const EntityWithDynamicFields copy(*read);
    // The subdocument listed in the copy must be the copy's own "a/b", not the one that belongs to
    // `read`.
    EXPECT_THAT(copy.getDocument("a")->getSubDocuments(), ElementsAre(copy.getDocument("a/b")));

    // The complex number is accepted on insertion and refused only when the entity is stored.
    entity->InsertInField("Complex", {std::complex<double>(1, 2)});
    EXPECT_THROW(entity->storeToDataBase(), std::runtime_error);
}

TEST_F(EntityDocument, PastedCoordinatesTakeANewIDAndTheDestination)
{
    auto original = create<EntityCoordinates2D>("Position");
    original->setCoordinates({1, 2});
    EXPECT_EQ(storeAndReload(*original)->getCoordinates(), Point2DD(1, 2));
    JsonDocument clipboard;
    clipboard.fromJson(original->serialiseAsJSON());
    CopyInformation information;
    information.setDestinationScenePos({3, 4});

    EntityMap map;
    EntityCoordinates2D pasted;
    ASSERT_TRUE(pasted.deserialiseFromJSON(clipboard.getConstObject(), information, map));
    // The original lies at 1, 2; the pasted one takes the destination from the copy information,
    // while the name is kept and the ID is new.
    EXPECT_EQ(pasted.getCoordinates(), Point2DD(3, 4));
    EXPECT_EQ(pasted.getName(), "Position");
    EXPECT_NE(pasted.getEntityID(), original->getEntityID());

    test::LogCapture log;
    // A paste that lacks a coordinate answers false and logs the reason, where a damaged document
    // read from the database throws.
    clipboard.RemoveMember("LocationY");
    EXPECT_FALSE(pasted.deserialiseFromJSON(clipboard.getConstObject(), information, map));
    EXPECT_TRUE(log.contains("Failed to deserialise EntityCoordinates2D because: "));
}

} // namespace entityDocumentTest
