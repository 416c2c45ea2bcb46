/*
 * Checks how blocks and connections are stored, pasted, drawn and edited. The tests place an
 * entity through the DiagramTest fixture, change it, and compare either its reloaded copy or the
 * messages that the observer recorded. Since the recordings pile up, a test clears them, or lets
 * an edit clear them, before the step it wants to judge. Connectors, scene names and the mapping
 * of connections to blocks are tested directly on their values.
 */
#include "DiagramTest.h"

#include "BVBlockEntities/Blocks/BlockConfigurationHelper.h"
#include "BVBlockEntities/Blocks/BlockHelper.h"
#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "BVBlockEntities/Circuits/BasicCircuitElements.h"
#include "BVBlockEntities/Decorations/EntityBlockDecoLabel.h"
#include "BVBlockEntities/Decorations/EntityBlockImage.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionPackage.h"
#include "BVGui/GraphicsItems/GraphicsImageItemCfg.h"
#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVSystem/Exceptions/Exception.h"
#include "Support/Sandbox/Folders.h"

namespace bv::test {

using Blocks = DiagramTest;

// Walks the class names of the factory, so a newly registered block class is tested without being
// listed here. Each block is stored, reloaded, copied as JSON and pasted, and its content has to
// stay the same throughout.
TEST_F(Blocks, EveryClassSurvivesStoringAndPasting)
{
    // Leaves out the IDs because a pasted block gets new ones. They are compared separately below.
    const auto contentOf = [](EntityBase& entity) {
        JsonDocument content = bson::toJsonDocument(entity.serialiseAsMongoDocument().getView());
        for (const char* key : {"EntityID", "Version", "CoordinatesEntityID"})
            content.EraseMember(key);
        return content.toJson();
    };
    // Differs from the position (30, -40) that place() gives, so the last check in the loop can
    // tell whether the paste moved the block.
    CopyInformation destination;
    destination.setDestinationScenePos({70, 80});

    int classes = 0;
    for (const std::string& name : EntityFactory::instance().getClassNames()) {
        if (!name.starts_with("EntityBlock"))
            continue;
        SCOPED_TRACE(name);
        // Counted before the cast, so classes that carry the prefix but are no EntityBlock are
        // part of the total as well.
        ++classes;
        const std::unique_ptr<EntityBase> entity = EntityFactory::instance().create(name);
        // A name that ends in ".svg" is a complete file name; any other gets ".png" appended.
        const std::string icon = entity->getTreeItemIcons().getVisibleIcon();
        EXPECT_TRUE(exists(binFolder() / "icons" / (icon.ends_with(".svg") ? icon : icon + ".png"))) << icon;
        auto* block = dynamic_cast<EntityBlock*>(entity.get());
        if (!block)
            continue;
        EXPECT_FALSE(block->getModified());
        block->setEntityID(EntityBase::createEntityUID());
        block->setModelState(&modelState);
        block->setName("Scene/Item");
        block->setHidden(true);
        place(*block);

        const std::unique_ptr<EntityBlock> stored = storeAndReload(*block);
        EXPECT_EQ(contentOf(*stored), contentOf(*block));
        EXPECT_EQ(stored->getCoordinateEntityID(), block->getCoordinateEntityID());
        EXPECT_FALSE(stored->getModified());

        JsonDocument clipboard;
        // Copied from the reloaded block and not from the original, so the pasted content has
        // passed through both formats. A failing ASSERT leaves the whole test, not just this
        // class.
        ASSERT_TRUE(clipboard.fromJson(stored->serialiseAsJSON()));
        const auto pasted = entityCast<EntityBlock>(EntityFactory::instance().create(name));
        EntityMap made;
        ASSERT_TRUE(pasted->deserialiseFromJSON(clipboard.getConstObject(), destination, made));
        EXPECT_EQ(contentOf(*pasted), contentOf(*block));
        // Exactly two entities may be reported as made, the block and its position, each under its
        // own ID.
        EXPECT_EQ(made, (EntityMap{{pasted->getEntityID(), pasted.get()},
                                   {pasted->getCoordinateEntityID(), pasted->getCoordinateEntity()}}));
        // The check above uses the pasted block's own IDs and would also pass if it had kept the
        // original ones. This one rules that out.
        EXPECT_FALSE(made.contains(block->getEntityID()) || made.contains(block->getCoordinateEntityID()));
        EXPECT_EQ(pasted->getCoordinateEntity()->getCoordinates(), Point2DD(70, 80));
    }
    // Shows that the loop really ran over the classes. The number has to change when a class with
    // this prefix is added or removed.
    EXPECT_EQ(classes, 26);
}

// The type is written as a 64-bit number, so that values which do not fit the 32-bit type can be
// tried too.
TEST(Connectors, ReadTheirTypeWholeOrNotAtAll)
{
    const auto read = [](int64_t type) {
        Connector connector;
        connector.DeserializeBSON(
            bson::document("connectorName", "in1", "connectorType", type, "connectorTitle", "Input"));
        return connector;
    };
    // A type this system does not know is kept as it stands.
    EXPECT_EQ(static_cast<int32_t>(read(7).getConnectorType()), 7);
    EXPECT_EQ(read(int64_t(ConnectorType::InOptional)).getConnectorType(), ConnectorType::InOptional);
    // 2^32 + 1 would otherwise come back as an output.
    EXPECT_THROW(read((int64_t(1) << 32) + 1), bson::Exception);
}

TEST(BlockScenes, AreFoundByWholePathLevels)
{
    // Each row holds an entity name, the child level and the expected scene. The name is cut
    // before the child level, or before its last level if the child is empty. It comes back whole
    // if the level does not occur ("a/c") or if nothing precedes it ("Blocks/c"). "My Blocks" and
    // "Blocks 2" must not be taken for "Blocks".
    const char* const cases[][3] = {{"a/b/Blocks/c", "Blocks", "a/b"},
                                    {"a/b/c", "", "a/b"},
                                    {"a/c", "Blocks", "a/c"},
                                    {"Blocks/c", "Blocks", "Blocks/c"},
                                    {"a/My Blocks/Blocks/c", "Blocks", "a/My Blocks"},
                                    {"a/Blocks 2/Blocks/c", "Blocks", "a/Blocks 2"}};
    for (const auto& [name, child, scene] : cases)
        EXPECT_EQ(BlockConfigurationHelper::getGraphicSceneName(name, child), scene) << name;
}

// Goes through four states of one block: shown, hidden, project still opening, and position
// unreadable.
TEST_F(Blocks, AreDrawnAtTheirStoredPositionOnlyInARunningModel)
{
    auto scene = create<EntityContainer>("Circuits/Filter");
    auto& block = scene->adoptChild(createBlock<EntityBlockCircuitResistor>("Circuits/Filter/R1"));
    // Forgets the removals recorded so far, so that the check for an empty list below speaks of
    // the drawing alone.
    observer.removed.clear();
    BlockHelper::prefetchCoordinates(*scene);
    block.addVisualizationNodes();
    // The tree node comes first, so the package is message 1. ASSERT is used because the lines
    // below need that message.
    ASSERT_THAT(observer.getActions(), ElementsAre("UI.View.Node.AddContainer", c_addItem));
    const GraphicsScenePackage package = getSentPackage(1);
    EXPECT_EQ(package.getName(), "Circuits/Filter");
    EXPECT_EQ(package.getPickerKey(), "Picker");
    EXPECT_EQ(package.getItems().front()->getUid(), block.getEntityID());
    EXPECT_EQ(package.getItems().front()->getPosition(), Point2DD(30, -40));
    EXPECT_THAT(observer.removed, IsEmpty());

    // A hidden block is not merely left undrawn: its item is removed from the scene by ID.
    block.setHidden(true);
    block.createBlockItem();
    EXPECT_EQ(observer.messages.back().content.toJson(),
              R"({"action":"UI.GraphicsEditor.Item.Remove","GraphicsEditor.Item.ID":)" +
                  std::to_string(block.getEntityID()) + R"(,"GraphicsEditor.Name":"Circuits/Filter"})");

    observer.messages.clear();
    // While the project opens, only the tree node may be sent. The block is still hidden here, so
    // the removal of its item has to be held back too.
    observer.serviceState = ModelServiceState::OpeningProject;
    block.addVisualizationNodes();
    EXPECT_THAT(observer.getActions(), ElementsAre("UI.View.Node.AddContainer"));

    // Shown again first, because a hidden block only sends the removal seen above.
    block.setHidden(false);
    // The ID leads to an entity that exists but is of another kind, binary data instead of
    // coordinates.
    block.setCoordinateEntityID(storeBytes("no position")->getEntityID());
    EXPECT_THROW(block.createBlockItem(), GeneralException);
}

TEST_F(Blocks, OlderDocumentsAreCompletedAndDamagedOnesRefused)
{
    auto block = createBlock<EntityBlockCircuitResistor>("Circuits/Filter/R1");
    // Stores the block anew on each call, takes the picker key out of the document and returns the
    // key that the restored block falls back to.
    const auto restoredKey = [&] {
        block->storeToDataBase();
        return entityCast<EntityBlock>(restore(without(getDocument(*block), "GraphicsPickerKey")))
            ->getGraphicsPickerKey();
    };
    LogCapture log;
    EXPECT_EQ(restoredKey(), "Model");
    EXPECT_THAT(log.takeTexts(), ElementsAre(HasSubstr("Block entity has no GraphicsPickerKey")));
    // Once an owner is registered for editing, the fallback is that owner instead of "Model".
    block->registerCallback(EntityBase::Editing, "Owner");
    EXPECT_EQ(restoredKey(), "Owner");

    // Nothing stands in for these three members, so a document that lacks one must not give a
    // block.
    for (const char* key : {"CoordinatesEntityID", "GraphicPackageChildName", "Connectors"})
        EXPECT_ANY_THROW(restore(without(getDocument(*block), key))) << key;

    // A clipboard without a position is refused by the return value, not by an exception, and must
    // leave no half-made entities in the map.
    JsonDocument clipboard;
    clipboard.fromJson(block->serialiseAsJSON());
    clipboard.EraseMember("SerialisationOfPosition");
    EntityMap made;
    EXPECT_FALSE(EntityBlockCircuitResistor().deserialiseFromJSON(clipboard.getConstObject(), {}, made));
    EXPECT_THAT(made, IsEmpty());
}

TEST_F(Blocks, ConnectionsKeepTheirEndsAndLook)
{
    // The second end is attached to no block, so only its position says where the line stops.
    GraphicsConnectionCfg line(7, "out", invalidUID, "");
    line.setOriginPos(1.5, 2);
    line.setDestinationPos(3, -4);
    line.setLineColor(Color(1, 2, 3));
    line.setLineWidth(5);
    line.setLineStyle(LineStyle::DashDot);
    line.setLineShape(GraphicsConnectionCfg::ConnectionShape::AutoXYLine);
    auto connection = create<EntityBlockConnection>("Scene/Connections/1");
    connection->createProperties();
    connection->setConnectionCfg(line);
    connection->setGraphicsScenePackageChildName("Connections");

    // Replaces the original, so all that follows is checked on what came back from the store.
    connection = storeAndReload(*connection);
    EXPECT_FALSE(connection->getIsCopyable());
    EXPECT_TRUE(connection->updateFromProperties());
    GraphicsConnectionPackage package;
    package.setFromJsonObject(json::getObject(observer.messages.back().content, "GraphicsEditor.Package"));
    // The line was described before the entity existed; what is sent carries the entity's ID, so
    // the expected text needs it too.
    line.setUid(connection->getEntityID());
    // "Scene/Connections/1" without the child level "Connections" and what follows it gives
    // "Scene".
    EXPECT_EQ(package.getName(), "Scene");
    EXPECT_EQ(package.getConnections().front().toJson(), line.toJson());

    connection->setHidden(true);
    connection->addVisualizationNodes();
    EXPECT_EQ(observer.getActions().back(), "UI.GraphicsEditor.Connection.Remove");
}

TEST_F(Blocks, OnlyConnectionsBetweenKnownBlocksAreMapped)
{
    std::map<UID, std::shared_ptr<EntityBlockConnection>> connections;
    // Connection ID, origin and destination: 10 joins blocks 1 and 2, 11 has a free end, 12 leads
    // to block 9, which is not in the map, and 13 joins block 2 to itself.
    for (const auto& [id, from, to] : {std::array<UID, 3>{10, 1, 2}, {11, 2, invalidUID}, {12, 1, 9}, {13, 2, 2}}) {
        connections[id] = std::make_shared<EntityBlockConnection>(id);
        connections[id]->createProperties();
        connections[id]->setConnectionCfg({from, "a", to, "b"});
    }
    // 11 and 12 are dropped altogether, even for the end that is known. 13 is listed twice because
    // both its ends are at block 2, and block 3 gets no entry as nothing is connected to it.
    EXPECT_EQ(BlockHelper::buildMap(connections, {{1, nullptr}, {2, nullptr}, {3, nullptr}}),
              (std::map<UID, UIDList>{{1, {10}}, {2, {10, 13, 13}}}));
}

TEST_F(Blocks, LabelsFollowTheirProperties)
{
    auto label = createBlock<EntityBlockDecoLabel>("Scene/Label");
    EXPECT_EQ(label->createBlockCfg()->getGraphicsItemFlags().toUnderlying(), 0x10440Bu);
    label->setLockMovement(true);
    label->setRotation(90);
    label->setFlipHorizontal(true);
    label->setFont(Font(FontFamily::Arial, 20, true));
    // The setters above take effect in the package sent by this edit. The edit clears the messages
    // first, so that package is message 0.
    EXPECT_FALSE(editText(*label, "Text", "Input stage"));

    const GraphicsScenePackage package = getSentPackage(0);
    const auto& item = dynamic_cast<const GraphicsTextItemCfg&>(*package.getItems().front());
    EXPECT_EQ(item.getText(), "Input stage");
    EXPECT_EQ(item.getTextFont(), Font(FontFamily::Arial, 20, true));
    // Differs from the value at the start only in the lowest bit, which locking the movement takes
    // away.
    EXPECT_EQ(item.getGraphicsItemFlags().toUnderlying(), 0x10440Au);
    EXPECT_EQ(item.getTransform(), Transform(90, Transform::FlipHorizontally));
}

TEST_F(Blocks, ImagesNeedTheirFileAndShowTheirBorderOnRequest)
{
    auto image = createBlock<EntityBlockImage>("Scene/Image");
    EXPECT_THROW(image->createBlockItem(), GeneralException);

    image->setImageEntity(*storeBytes("<svg/>"), ImageFileFormat::SVG);
    image = storeAndReload(*image);
    observer.removed.clear();
    // Set without an update of its own; the width still has to arrive in the package checked
    // below.
    PropertyHelper::setIntegerPropertyValue(200, image.get(), "Width");
    EXPECT_FALSE(edit(*image, PropertyHelper::setIntegerPropertyValue, "Height", 100));
    // Switching the border on also makes its colour visible, and this edit returns true where the
    // height returned false. It clears the earlier messages, so package 0 is the one it sent.
    EXPECT_TRUE(edit(*image, PropertyHelper::setBoolPropertyValue, "Draw border", true));
    EXPECT_TRUE(PropertyHelper::getPropertyVisible(image.get(), "Border color"));

    const GraphicsScenePackage package = getSentPackage(0);
    const auto& item = dynamic_cast<const GraphicsImageItemCfg&>(*package.getItems().front());
    EXPECT_EQ(std::string(item.getImageData().begin(), item.getImageData().end()), "<svg/>");
    EXPECT_EQ(item.getImageFileFormat(), ImageFileFormat::SVG);
    EXPECT_EQ(item.getMaximumSize(), Size2DD(200, 100));

    // Letting go of the image must not remove the stored bytes from the project.
    image->setImageEntity(invalidUID, invalidUID, ImageFileFormat::PNG);
    EXPECT_THAT(observer.removed, IsEmpty());
}

} // namespace bv::test
