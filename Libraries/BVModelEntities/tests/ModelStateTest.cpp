/*
 * Tests how a project's versions are saved, loaded, undone, branched and recovered, using a
 * database collection. The fixture is a project whose version "1" holds twenty entities. Entity
 * 100 is the marker: changes give it a new version, by which a loaded state can be told. Several
 * tests damage or delete documents directly in the collection, or open a second ModelState to see
 * what is stored, because modelState also keeps its state in memory. The last test needs no
 * project and works on version names alone.
 */
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/State/StateDocuments.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Project/TestProject.h"

#include <gmock/gmock.h>

namespace modelStateTest {

using namespace bv;
using testing::ElementsAre;

class ModelStates : public testing::Test, public test::TestProject {
protected:
    /// Version 1 is large enough for single changes to be saved as relative states.
    ModelStates()
    {
        for (UID id = 100; id < 120; ++id)
            modelState.addNewEntity(id, 0, 1, ModelStateEntity::TOPOLOGY);
        saveChanges(1);
    }

    // Saves the given number of versions, each with entity 100 set to the next number. Without
    // branches version n thus holds the number n: after the constructor, saveChanges(3) writes
    // "2", "3" and "4". A failing ASSERT leaves this helper but not the calling test.
    void saveChanges(int count)
    {
        while (count-- > 0) {
            modelState.modifyEntityVersion(100, ++m_changes);
            ASSERT_TRUE(modelState.saveModelState(false, false, "Change " + std::to_string(m_changes)));
        }
    }

    std::string getStoredActiveVersion() const
    {
        return (*stateDocuments::findModelDocument(collection))["ActiveVersion"].getString();
    }

    bool isStored(const EntityBase& entity) const
    {
        return collection.count(bson::document("EntityID", entity.getEntityID())) > 0;
    }

private:
    UID m_changes = 0;
};

TEST_F(ModelStates, AtMostThirtyRelativeStatesFollowEachOtherAlsoAfterReopening)
{
    // Leaves version 20, the nineteenth relative state after the absolute version 1. The run has
    // to be counted on after reopening: versions 2 to 31 are the thirty relative ones, and 32 is
    // absolute again.
    saveChanges(19);
    ASSERT_TRUE(modelState.openProject());
    // Without a change the save succeeds but adds no version, otherwise the numbers checked below
    // would shift.
    EXPECT_TRUE(modelState.saveModelState(false, false, "Nothing"));
    saveChanges(13);

    std::vector<std::string> absolute;
    for (const bson::Document& state : collection.find(bson::document("Type", "absolute")))
        absolute.push_back(state["Version"].getString());
    EXPECT_THAT(absolute, ElementsAre("1", "32"));
    for (UID version = 1; version <= 33; ++version) {
        ASSERT_TRUE(modelState.loadModelState(std::to_string(version), true));
        EXPECT_EQ(modelState.getCurrentEntityVersion(100), version);
    }
}

TEST_F(ModelStates, ALoadThatMissesAStateChangesNothing)
{
    saveChanges(3);
    // Version 5 is absolute and opens without its predecessors, whereas 4 is built up through 3
    // and the deleted 2.
    ASSERT_TRUE(modelState.saveModelState(true, true, "Absolute"));
    collection.deleteMany(bson::document("Version", "2"));

    for (int pass = 0; pass < 2; ++pass) {
        // An unsaved change serves as a trace: a failed load that had already replaced the state
        // would lose the 99.
        modelState.modifyEntityVersion(100, 99);
        EXPECT_FALSE(modelState.loadModelState("4", true));
        EXPECT_FALSE(modelState.loadModelState("4", false));
        EXPECT_EQ(modelState.getCurrentEntityVersion(100), 99u);
        EXPECT_EQ(modelState.getModelStateVersion(), "5");
        EXPECT_EQ(getStoredActiveVersion(), "5");
        // Now the graph lacks the version too.
        ASSERT_TRUE(modelState.openProject());
    }
}

TEST_F(ModelStates, RepeatingASaveWhoseLastReplyWasLostNeverLeavesTheProjectWithoutItsVersion)
{
    const bson::Document model = *stateDocuments::findModelDocument(collection);
    const auto setInModel = [&](const bson::Document& members) {
        collection.updateOne(bson::document("_id", model["_id"]), bson::document("$set", members));
    };

    // The save fails in its last step, which nevertheless takes effect.
    test::LogCapture log;
    setInModel(bson::document("Version", "damaged"));
    ASSERT_FALSE(modelState.saveModelState(true, false, "Unconfirmed"));
    // Repairs the Version and writes the ActiveVersion by hand, which leaves the database as if
    // the update had worked and just its reply had been lost.
    setInModel(bson::document("Version", model["Version"], "ActiveVersion", "2"));

    // The next attempt removes that version, and fails in writing its own.
    ASSERT_FALSE(modelState.saveModelState(true, false, std::string(17 << 20, 'x')));
    // The label above has 17 << 20 = 17,825,792 characters, more than MongoDB's limit of
    // 16,777,216 bytes per document. By then version 2 is gone, so a fresh reader has to arrive at
    // version 1.
    ModelState reader;
    ASSERT_TRUE(reader.openProject());
    EXPECT_EQ(reader.getModelStateVersion(), "1");
}

TEST_F(ModelStates, LookingAtAnotherVersionLeavesTheProjectWhereItWas)
{
    saveChanges(3);
    // Made without the two numbers that the writing states here are given, this one can look at
    // versions but not save or create entity IDs.
    ModelState reader;
    ASSERT_TRUE(reader.openProject("2") && reader.undoLastOperation());
    EXPECT_FALSE(reader.saveModelState(true, false, ""));
    EXPECT_EQ(reader.createEntityUID(), invalidUID);
    EXPECT_EQ(getStoredActiveVersion(), "4");

    ASSERT_TRUE(modelState.openProject("3"));
    EXPECT_EQ(getStoredActiveVersion(), "4");
    // Opening a version by name leaves the stored active version alone, but an undo in a state
    // that can save does write it, until restoreOriginalVersionIfNeeded puts back the 4.
    ASSERT_TRUE(modelState.undoLastOperation());
    EXPECT_EQ(getStoredActiveVersion(), "2");
    modelState.restoreOriginalVersionIfNeeded();
    EXPECT_EQ(getStoredActiveVersion(), "4");
}

TEST_F(ModelStates, DiscardedVersionsAndChangedLabelsAreStored)
{
    saveChanges(2);
    // Back at version 2, the next change cannot take the name "3", so "Change 4" is saved as
    // "2.1.1". Seen from version 1, all three later versions lie ahead and are removed.
    modelState.undoLastOperation();
    saveChanges(1);
    ASSERT_TRUE(modelState.loadModelState("1", true));
    EXPECT_EQ(modelState.getRedoModelStateDescription(), "Change 2");
    EXPECT_THAT(modelState.removeRedoModelStates(), ElementsAre("2", "2.1.1", "3"));
    modelState.getVersionGraph().findVersion("1")->setLabel("Start");
    modelState.updateVersionEntity("1");

    ModelState reader;
    ASSERT_TRUE(reader.openProject());
    EXPECT_FALSE(reader.canRedo() || reader.canUndo());
    EXPECT_EQ(reader.getActiveBranch(), "");
    EXPECT_EQ(reader.getVersionGraph().findVersion("1")->getLabel(), "Start");
}

TEST_F(ModelStates, SavingWritesTheQueuedEntitiesAndCleaningUpSparesThem)
{
    // With the queue on, storeToDataBase may leave the entity waiting, so saving the model state
    // has to write it out as well.
    DataBase::instance().setWritingQueueEnabled(true);
    auto saved = create<EntityBinaryData>();
    saved->storeToDataBase();
    saveChanges(1);
    EXPECT_TRUE(isStored(*saved));
    DataBase::instance().setWritingQueueEnabled(false);

    // Stored with the queue off and no saveChanges after it, so the reopened state does not know
    // it and the clean-up may delete it.
    auto dangling = create<EntityBinaryData>();
    dangling->storeToDataBase();
    ASSERT_TRUE(modelState.addProjectDescription("Text", DocumentSyntax::Markdown));
    collection.insertOne(bson::document("SchemaType", "DefaultTemplate"));

    ASSERT_TRUE(modelState.openProject());
    modelState.removeDanglingModelEntities();
    EXPECT_TRUE(isStored(*saved));
    EXPECT_FALSE(isStored(*dangling));
    EXPECT_EQ(collection.count(bson::document("SchemaType", "DefaultTemplate")), 1);
    std::string text;
    DocumentSyntax syntax{};
    EXPECT_TRUE(ModelState::readProjectDescription(collectionName, text, syntax));
    EXPECT_EQ(text, "Text");
    EXPECT_EQ(syntax, DocumentSyntax::Markdown);
}

TEST_F(ModelStates, ThePreviewImageIsReplacedAndCanBeReadFromAnotherProject)
{
    // One byte above the inline limit, so the new image cannot be stored the way the three bytes
    // of the old one can.
    std::vector<char> large(EntityBinaryData::maxInlineSize + 1, '\x89');
    ASSERT_TRUE(modelState.addPreviewImage({'o', 'l', 'd'}, ImageFileFormat::JPEG));
    ASSERT_TRUE(modelState.addPreviewImage(std::vector(large), ImageFileFormat::PNG));
    EXPECT_EQ(collection.count(bson::document("SchemaType", "EntityBinaryData")), 1);
    EXPECT_EQ(modelState.getEntities().size(), 21u);

    // Another collection is made current to show that reading follows the name it is given. Adding
    // an image, in contrast, works on the current collection and fails there for lack of a model
    // entity.
    DataBase::instance().setCollectionName("other-" + collectionName);
    std::vector<char> image;
    EXPECT_TRUE(ModelState::readProjectPreviewImage(collectionName, image));
    EXPECT_TRUE(image == large);
    test::LogCapture log;
    EXPECT_FALSE(modelState.addPreviewImage({}, ImageFileFormat::PNG));

    DataBase::instance().setCollectionName(collectionName);
    modelState.removePreviewImage();
    EXPECT_FALSE(ModelState::readProjectPreviewImage(collectionName, image));
    EXPECT_THAT(log.getTexts(), ElementsAre("No model entity found"));

    // A project created but never opened has neither, which is no error.
    log.takeTexts();
    std::string description;
    DocumentSyntax syntax = DocumentSyntax::Plain;
    EXPECT_FALSE(ModelState::readProjectPreviewImage("never-opened-" + collectionName, image));
    EXPECT_FALSE(ModelState::readProjectDescription("never-opened-" + collectionName, description, syntax));
    EXPECT_THAT(log.getTexts(), testing::IsEmpty());
}

TEST_F(ModelStates, ARecordOfNoKnownTypeIsLeftOut)
{
    test::LogCapture log;
    const auto unknown = static_cast<ModelState::tEntityType>(5);
    modelState.storeEntity(500, 0, 7, unknown);
    modelState.storeEntity(501, 0, 7, unknown);
    modelState.removeEntity(501);
    ASSERT_TRUE(modelState.saveModelState(false, false, "Relative"));
    ASSERT_TRUE(modelState.saveModelState(true, true, "Absolute"));
    EXPECT_TRUE(log.contains("Unknown entity type (5)"));

    ModelState reader;
    ASSERT_TRUE(reader.openProject());
    EXPECT_EQ(reader.getEntities().size(), 20u);
    EXPECT_EQ(reader.getCurrentEntityVersion(500), invalidUID);
}

TEST_F(ModelStates, AVersionThatAnotherWriterHasStoredIsKeptAndTheChangeTakesTheNextFreeOne)
{
    // Relative states, absolute ones, and absolute ones that continue in extension documents.
    for (const UID added : {UID(0), UID(1), UID(90'000)}) {
        ModelState other(1, 2);
        // Both writers open the same version before either saves, so both aim for the same name.
        // In the first round the parent is "1": other saves first and gets "2", and modelState
        // gets "1.1.1".
        ASSERT_TRUE(other.openProject() && modelState.openProject());
        const std::string parent = modelState.getModelStateVersion();
        for (ModelState* writer : {&other, &modelState}) {
            writer->modifyEntityVersion(100, writer == &other ? 1000 + added : 2000 + added);
            for (UID id = 0; id < added; ++id)
                writer->addNewEntity(1'000'000 + id, 0, 1, ModelStateEntity::TOPOLOGY);
            ASSERT_TRUE(writer->saveModelState(false, added > 0, "Written beside another"));
        }
        const std::string theirs = other.getModelStateVersion();
        const std::string mine = modelState.getModelStateVersion();
        EXPECT_TRUE(other.getVersionsTakenMeanwhile().empty());
        EXPECT_THAT(modelState.getVersionsTakenMeanwhile(), ElementsAre(theirs)) << added;
        EXPECT_EQ(mine, parent + ".1.1") << added;
        EXPECT_EQ(getStoredActiveVersion(), mine);

        std::map<std::string, int> states;
        for (const bson::Document& state : collection.find(bson::document("SchemaType", "ModelState")))
            ++states[state["Version"].getString()];
        for (const auto& [version, count] : states)
            EXPECT_EQ(count, 1) << version;

        ModelState reader;
        for (const auto& [version, changed] : {std::pair(theirs, 1000 + added), std::pair(mine, 2000 + added)}) {
            ASSERT_TRUE(reader.openProject(version));
            EXPECT_EQ(reader.getCurrentEntityVersion(100), changed);
            EXPECT_EQ(reader.getEntities().size(), 20 + added);
            EXPECT_TRUE(reader.getUnreadableVersions().empty());
        }
        // Restores the twenty entities, since the next round expects 20 + added.
        for (UID id = 0; id < added; ++id)
            modelState.removeEntity(1'000'000 + id);
        ASSERT_TRUE(modelState.saveModelState(false, true, "Back to twenty"));
    }
}

TEST_F(ModelStates, AProjectWhoseNewestStatesCannotBeReadOpensAtTheNewestOneThatCanAndSaysWhy)
{
    saveChanges(3);
    const auto damage = [this](const char* version, const char* member) {
        collection.updateOne(bson::document("SchemaType", "ModelState", "Version", version),
                             bson::document("$set", bson::document(member, 5)));
    };
    damage("4", "BaseState");
    damage("3", "Extension");

    ModelState reader;
    ASSERT_TRUE(reader.openProject());
    EXPECT_EQ(reader.getModelStateVersion(), "2");
    EXPECT_EQ(reader.getCurrentEntityVersion(100), 2u);
    ASSERT_EQ(reader.getUnreadableVersions().size(), 2u);
    EXPECT_EQ(reader.getUnreadableVersions()[0].version, "4");
    EXPECT_THAT(reader.getUnreadableVersions()[0].reason, testing::HasSubstr("BaseState"));
    EXPECT_EQ(reader.getUnreadableVersions()[1].version, "3");
    EXPECT_THAT(reader.getUnreadableVersions()[1].reason, testing::HasSubstr("Extension"));

    // The project stays at the version that it names, and a change starts a branch beside those that are lost.
    ASSERT_TRUE(modelState.openProject());
    EXPECT_EQ(getStoredActiveVersion(), "4");
    // Versions 3 and 4 still occupy their names, so the change after 2 becomes "2.1.1".
    modelState.modifyEntityVersion(101, 77);
    ASSERT_TRUE(modelState.saveModelState(false, false, "After the damage"));
    EXPECT_EQ(modelState.getModelStateVersion(), "2.1.1");
    ASSERT_TRUE(reader.openProject());
    EXPECT_TRUE(reader.getUnreadableVersions().empty());
    EXPECT_EQ(reader.getCurrentEntityVersion(100), 2u);
    EXPECT_EQ(reader.getCurrentEntityVersion(101), 77u);

    // A version that the project names but has no state of at all: the branch's last one that can be read.
    collection.updateOne(bson::document("SchemaType", "Model"),
                         bson::document("$set", bson::document("ActiveVersion", "9")));
    ASSERT_TRUE(reader.openProject());
    EXPECT_EQ(reader.getModelStateVersion(), "2");
    ASSERT_FALSE(reader.getUnreadableVersions().empty());
    EXPECT_EQ(reader.getUnreadableVersions()[0].version, "9");
    // modelState still stands at "2.1.1" and saves "2.1.2" without a change, so the project again
    // names a version that has a state.
    ASSERT_TRUE(modelState.saveModelState(true, false, "Named again"));

    // A version that is asked for by name is that one or none.
    EXPECT_THROW(reader.openProject("4"), bson::Exception);
    EXPECT_EQ(reader.getModelStateVersion(), "2");
    // Version 1 is the absolute state that the others build on, so nothing can be read any more.
    // The list follows the predecessors of the active "2.1.2", which is why 3 and 4 do not appear.
    damage("1", "Extension");
    EXPECT_FALSE(reader.openProject());
    std::vector<std::string> unreadable;
    for (const ModelState::UnreadableVersion& version : reader.getUnreadableVersions())
        unreadable.push_back(version.version);
    EXPECT_THAT(unreadable, ElementsAre("2.1.2", "2.1.1", "2", "1"));
}

TEST(VersionNames, LeadBackwardsAndForwardsWithoutTheGraph)
{
    const ModelState state;
    const std::vector<std::string> path{"9", "10", "10.12.1", "10.12.2", "10.12.2.1.1"};
    // A last number of 1 opens a branch, so going back from "10.12.1" drops two numbers and gives
    // "10", while "10.12.2" gives "10.12.1". Forwards, the target chooses the way: from "10"
    // towards "10.12.2.1.1" comes "10.12.1", not "11".
    for (size_t index = 1; index < path.size(); ++index) {
        EXPECT_EQ(state.getPrecedingVersion(path[index]), path[index - 1]);
        EXPECT_EQ(state.getProceedingVersion(path[index - 1], path.back()), path[index]);
    }
    EXPECT_EQ(state.getProceedingVersion("5", "5"), "5");
    // The first version has no predecessor, and the other three are not version names, which
    // consist of an odd count of numbers.
    for (const char* name : {"1", "1.1", "", "3.x"})
        EXPECT_THROW(state.getPrecedingVersion(name), std::exception) << name;
}

} // namespace modelStateTest
