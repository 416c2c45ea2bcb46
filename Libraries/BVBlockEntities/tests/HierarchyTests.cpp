/*
 * Checks the three kinds of hierarchical blocks through what they draw, store and send. A test
 * creates a block, changes it through its setters or its properties, and mostly passes it through
 * `storeAndReload`, so that the expectations hold for the stored form and not just for the object
 * in memory. What the block sends or asks for goes through the fixture's `observer`, which the
 * tests fill or clear beforehand.
 */
#include "DiagramTest.h"

#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalContainerItem.h"
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalDocumentItem.h"
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalProjectItem.h"
#include "BVGui/Views/TextEditorCfg.h"

namespace bv::test {

using Hierarchy = DiagramTest;

TEST_F(Hierarchy, OnlyConnectedSidesShowTheirExpander)
{
    using Builder = GraphicsHierarchicalItemBuilder;
    using State = Builder::ExpanderState;
    auto block = createBlock<EntityBlockHierarchicalContainerItem>("Tree/Site A");
    // Top is collapsed but gets no connection below, while Right gets a connection but has no
    // expander. Left alone has both, so it is the one side expected to show its state.
    block->setConnectorState(Alignment::Top, State::Collapsed);
    block->setConnectorState(Alignment::Left, State::Collapsed);
    block->setConnectorState(Alignment::Right, State::None);
    block->setCenterImage(*storeBytes("<svg/>"), ImageFileFormat::SVG);
    block = storeAndReload(*block);

    GraphicsItemMap scene;
    // The map holds a pointer to the local scene, under the part of the block's name before the
    // slash. The scene has to be filled before `createBlockCfg` looks for the connections.
    observer.itemMapsByScene["Tree"] = &scene;
    for (const Alignment side : {Alignment::Left, Alignment::Right}) {
        GraphicsConnectionInfo connection(block->getEntityID(), Builder::createConnectorItemName(side), 1, "other");
        connection.setUid(EntityBase::createEntityUID());
        scene.addConnection(connection);
    }

    Builder expected;
    expected.setEntityName("Tree/Site A");
    expected.setTopText("Site A");
    expected.setCenterImageData({'<', 's', 'v', 'g', '/', '>'}, ImageFileFormat::SVG);
    expected.setTopExpanderState(State::None);
    expected.setBottomExpanderState(State::None);
    expected.setLeftExpanderState(State::Collapsed);
    EXPECT_EQ(block->createBlockCfg()->toJson(), expected.createGraphicsItem()->toJson());

    // Without its "CenterImageID" field the document reads as one without connector states too:
    // Top was stored as Collapsed but comes back as Expanded.
    const auto older = entityCast<EntityBlockHierarchicalBase>(restore(without(getDocument(*block), "CenterImageID")));
    EXPECT_EQ(older->getConnectorState(Alignment::Top), State::Expanded);
    EXPECT_FALSE(older->hasCenterImage());

    // The test stored no image under these numbers, and the block must still yield an item.
    block->setCenterImage(1, 2, ImageFileFormat::PNG);
    EXPECT_NE(block->createBlockCfg(), nullptr);
}

TEST_F(Hierarchy, SwitchesRevealTheirProperties)
{
    auto block = createBlock<EntityBlockHierarchicalProjectItem>("Tree/Motor");
    // Each case gives a switch, the value that reveals, the property revealed and its group. "Use
    // current version" works the other way round: turning it off reveals "Custom version".
    const std::tuple<const char*, bool, const char*, const char*> cases[] = {
        {"Custom Size", true, "Height", "General"},
        {"Show Footer", true, "Bold", "Footer"},
        {"Use current version", false, "Custom version", "Project"}};
    for (const auto& [name, value, revealed, group] : cases) {
        EXPECT_FALSE(PropertyHelper::getPropertyVisible(block.get(), revealed, group));
        EXPECT_TRUE(edit(*block, PropertyHelper::setBoolPropertyValue, name, value));
        EXPECT_TRUE(PropertyHelper::getPropertyVisible(block.get(), revealed, group)) << name;
    }
    // An emptied version falls back to "1", so the block still names a version.
    editText(*block, "Custom version", "");
    EXPECT_EQ(block->getCustomVersion(), "1");

    ProjectInformation project;
    project.setProjectType("Circuit");
    block->setProjectInformation(project);
    observer.messages.clear();
    storeAndReload(*block)->addVisualizationNodes();
    EXPECT_THAT(observer.messages.at(0).content.toJson(), HasSubstr("ProjectTemplates/Circuit"));
}

TEST_F(Hierarchy, DocumentsAreEditedAsNewVersionsAndReadInChunks)
{
    auto block = createBlock<EntityBlockHierarchicalDocumentItem>("Tree/Notes");
    LogCapture log;
    block->setText("lost");
    EXPECT_THAT(log.takeTexts(), ElementsAre(HasSubstr("No document assigned")));

    block->setDocument(*storeBytes("first"), "EntityFileText", "txt");
    // This copy keeps pointing at the version that holds "first". It can still read that text
    // after `block` gets a new one, which shows that `setText` adds a version instead of
    // overwriting.
    const auto former = storeAndReload(*block);
    // The first chunk takes 102,400 characters, so exactly the four of "tail" are left for the
    // second request.
    block->setText(std::string(102'400, 'a') + "tail");
    EXPECT_EQ(modelState.getCurrentEntityVersion(block->getDocumentID()), block->getDocumentVersion());
    EXPECT_EQ(modelState.getCurrentEntityParent(block->getDocumentID()), block->getEntityID());
    block = storeAndReload(*block);
    EXPECT_EQ(former->getText(), "first");

    VisualisationCfg request;
    request.setLoadNextChunkOnly(true);
    const TextEditorCfg head = block->getTextConfig(request);
    EXPECT_TRUE(head.getHasMore());
    // With the flag off, the start index alone decides: the text from there to the end is
    // returned, still marked as a chunk.
    request.setLoadNextChunkOnly(false);
    request.setNextChunkStartIndex(head.getNextChunkStartIndex());
    const TextEditorCfg rest = block->getTextConfig(request);
    EXPECT_EQ(rest.getPlainText(), "tail");
    EXPECT_TRUE(rest.getIsChunk() && !rest.getHasMore());
}

} // namespace bv::test
