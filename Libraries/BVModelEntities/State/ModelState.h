#pragma once

#include "BVDataStorage/Bson/Builder.h"
#include "BVGui/Types/DocumentSyntax.h"
#include "BVGui/Types/ImageFileFormat.h"
#include "BVGui/Versions/VersionGraphCfg.h"
#include "BVModelEntities/Export.h"
#include "BVModelEntities/State/ModelStateEntity.h"

#include <array>
#include <map>
#include <optional>

class EntityBase;

namespace bv::mongo {
class Cursor;
}

/// The table of the entities that make up a project's model, and its saved versions with branches, undo and redo.
///
/// It works on the project that DataBase names, and is used by one thread at a time. Except in saving, a failure of
/// the database or a damaged document is thrown.
class BV_MODEL_ENTITIES_EXPORT ModelState {
public:
    using Records = std::map<bv::UID, ModelStateEntity>;
    using tEntityType = ModelStateEntity::tEntityType;

    /// A table that needs more values continues in extension documents.
    static constexpr size_t maxNumberArrayEntitiesPerState = 250'000;
    static constexpr size_t maxRelativeStatesInRow = 30;

    struct VersionInformation {
        std::string branch;
        std::string version;
        bool isEndOfBranch = false;
        bool isOriginalBranch = false;

        void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const;
    };

    /// Enters records, and takes them back without a trace unless it is told to keep them. Nothing else may change the
    /// table while it lives.
    class BV_MODEL_ENTITIES_EXPORT Trial {
    public:
        explicit Trial(ModelState& state) : m_state(state), m_wasModified(state.isModified()) {}
        Trial(const Trial&) = delete;
        ~Trial();

        void storeEntity(bv::UID entityID, const ModelStateEntity& record);
        void keep() { m_formerEntries.clear(); }

    private:
        /// What the three lists of the table held for an ID.
        using Entries = std::array<std::optional<ModelStateEntity>, 3>;
        std::array<Records*, 3> getLists() const;

        ModelState& m_state;
        bool m_wasModified;
        std::map<bv::UID, Entries> m_formerEntries;
    };

    /// A read-only state: it loads versions, but creates no UIDs and writes nothing.
    ModelState() = default;
    /// A writable state. When the process has no UID generator yet, it gets one for these two IDs.
    ModelState(unsigned int sessionID, unsigned int serviceID);

    bv::UID createEntityUID();

    // The table

    void addNewEntity(bv::UID entityID, bv::UID parentEntityID, bv::UID version, tEntityType type);
    void modifyEntity(bv::UID entityID, bv::UID parentEntityID, bv::UID version, tEntityType type);
    /// Adds or modifies.
    void storeEntity(bv::UID entityID, bv::UID parentEntityID, bv::UID version, tEntityType type);
    void modifyEntityParent(bv::UID entityID, bv::UID parentEntityID);
    void modifyEntityVersion(bv::UID entityID, bv::UID version);
    void modifyEntityVersion(const EntityBase& entity);
    void removeEntity(bv::UID entityID, bool considerChildren = true);

    /// Whether the table has changed since it was loaded or saved.
    bool isModified() const { return m_table.stateModified; }
    const Records& getEntities() const { return m_table.entities; }
    /// Both give invalidUID for an unknown ID.
    bv::UID getCurrentEntityVersion(bv::UID entityID) const;
    bv::UID getCurrentEntityParent(bv::UID entityID) const;
    /// Both append, in ascending order of ID.
    void getListOfTopologyEntities(std::list<std::pair<bv::UID, ModelStateEntity>>& entities) const;
    void getListOfTopologyEntities(bv::UIDList& entityIDs) const;

    void buildChildrenInformation();
    /// Forgets the table and the versions.
    void reset();

    // Opening, loading and saving

    /// A version that opening has passed over, and why.
    struct UnreadableVersion {
        std::string version;
        std::string reason;
    };

    /// Loads the requested version or, without one, the project's active version. When that cannot be read, it loads
    /// the newest one before it that can, and lists those it passed over in getUnreadableVersions.
    bool openProject(const std::string& requestedVersion = {});
    /// Newest first.
    const std::vector<UnreadableVersion>& getUnreadableVersions() const { return m_unreadableVersions; }
    /// The "Model" document, whose active branch and version go into the information.
    std::optional<bv::bson::Document> getActiveModelState(VersionInformation& information) const;
    /// Replaces the table, with its unsaved changes, and makes the version the project's active one. Nothing changes
    /// when that fails. Without the graph, the states that a version builds on are derived from its name.
    bool loadModelState(const std::string& version, bool useVersionGraph = true);
    /// After opening at a requested version: makes the version that was active before the active one again.
    void restoreOriginalVersionIfNeeded();

    /// Writes the queued entities and then a new version, which after an undo opens a branch. Without changes, nothing
    /// is written unless it is forced. On false, the changes are still unsaved and the save can be repeated.
    ///
    /// A version is stored once: when another writer of the project has stored the one that this save would be, the
    /// save takes the next free version, on a new branch, and lists the one it found in getVersionsTakenMeanwhile.
    bool saveModelState(bool forceSave, bool forceAbsoluteState, const std::string& description);
    /// The versions that the last save found stored by another writer.
    const std::vector<std::string>& getVersionsTakenMeanwhile() const { return m_versionsTakenMeanwhile; }

    // Versions

    const std::string& getActiveBranch() const { return m_versionGraph.getActiveBranchName(); }
    const std::string& getModelStateVersion() const { return m_versionGraph.getActiveVersionName(); }
    bv::VersionGraphCfg& getVersionGraph() { return m_versionGraph; }
    const bv::VersionGraphCfg& getVersionGraph() const { return m_versionGraph; }
    void loadVersionGraph();

    bool canUndo() const { return !getPreviousVersion(getModelStateVersion()).empty(); }
    bool canRedo() const { return !getNextVersion(getModelStateVersion()).empty(); }
    bool undoLastOperation();
    bool redoNextOperation();
    /// Deletes every version that descends from the active one, and returns their names.
    std::list<std::string> removeRedoModelStates();

    /// Steps in the graph, forwards towards the active branch. Empty when there is none.
    std::string getNextVersion(const std::string& version) const;
    std::string getPreviousVersion(const std::string& version) const;
    /// The same steps from the names alone. They throw for a name that is malformed or has no predecessor.
    std::string getPrecedingVersion(const std::string& version) const;
    std::string getProceedingVersion(const std::string& from, const std::string& to) const;
    bool hasNextVersion(const std::string& version) const { return !m_versionGraph.versionIsEndOfBranch(version); }
    /// Also true on the path that leads to the branch.
    bool isVersionInActiveBranch(const std::string& version) const;

    std::string getVersionDescription(const std::string& version) const;
    std::string getCurrentModelStateDescription() const { return getVersionDescription(getModelStateVersion()); }
    std::string getRedoModelStateDescription() const;
    /// Stores the label and description that the version has in the graph.
    void updateVersionEntity(const std::string& version);

    // The project's preview image and description. They belong to no version: a replaced one is deleted at once.

    bool addPreviewImage(std::vector<char>&& image, bv::ImageFileFormat format);
    bool addProjectDescription(const std::string& text, bv::DocumentSyntax syntax);
    void removePreviewImage();
    void removeProjectDescription();
    /// Both read from any project, and never throw. False when it has none, or when that cannot be read.
    static bool readProjectPreviewImage(const std::string& collectionName, std::vector<char>& image,
                                        bv::ImageFileFormat format = bv::ImageFileFormat::PNG);
    static bool readProjectDescription(const std::string& collectionName, std::string& text,
                                       bv::DocumentSyntax& syntax);

    // Maintenance

    /// Brings a project of schema 1 to schema 2. A read-only state throws bv::InvalidVersionException instead.
    void checkAndUpgradeDataBaseSchema();
    /// Deletes the entities that were stored after the last version, and so belong to none.
    void removeDanglingModelEntities();
    void getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator) const;

private:
    /// All that loading a version replaces.
    struct Table {
        Records entities;
        /// The changes since the last load or save.
        Records addedOrModifiedEntities;
        Records removedEntities;
        /// A list may still name entities that have left the table or that parent.
        std::map<bv::UID, bv::UIDList> entityChildrenList;
        bool stateModified = false;
        /// The absolute state on which the current one builds.
        std::string currentModelBaseStateVersion;
        size_t relativeStatesSinceAbsolute = 0;
    };

    /// The data entity of the preview image or the description.
    struct Attachment {
        bv::UID id = bv::invalidUID;
        bv::UID version = bv::invalidUID;

        bool operator==(const Attachment&) const = default;
    };
    struct AttachmentKind;

    void setRecord(bv::UID entityID, const ModelStateEntity& record);
    void addEntityToParent(bv::UID entityID, bv::UID parentEntityID);
    void removeEntityFromParent(bv::UID entityID, bv::UID parentEntityID);

    bool needsAbsoluteState() const;
    /// Makes the next version after the parent the active one, and enters it in the graph.
    std::string chooseNewVersion(const std::string& parentVersion, const std::string& description);
    bv::bson::Builder createStateHead(const char* storageType, bool hasExtension) const;
    /// Both are false, and leave nothing behind, when another writer has stored the version.
    bool saveAbsoluteState(const std::string& description);
    bool saveIncrementalState(const std::string& description);
    bool claimStateDocument(const bv::bson::Builder& document);
    Records::const_iterator writeExtensionDocument(Records::const_iterator first);
    void deleteUnfinishedDocuments();
    void storeVersionInModelEntity(const std::string& branch, const std::string& version);
    void storeVersionInModelEntityIfExists(const std::string& branch, const std::string& version);
    void storeCurrentVersionInModelEntity() { storeVersionInModelEntity(getActiveBranch(), getModelStateVersion()); }
    static int64_t getCurrentModelEntityVersion();
    static void updateModelDocument(bv::bson::View members);

    bool openVersion(const std::string& requestedVersion);
    bool loadNewestReadableVersion(const std::string& version);
    std::string getVersionBefore(const std::string& version) const;
    /// Without the record, the "Model" document keeps the version that it names.
    bool loadVersion(const std::string& version, bool useVersionGraph, bool recordsActiveVersion);
    bool loadModelFromDocument(bv::bson::View document, bool useVersionGraph, Table& table) const;
    static bool loadIncrementalStates(const std::string& base, const std::vector<std::string>& versions, Table& table);
    std::vector<std::string> getVersionsBetween(const std::string& base, const std::string& target,
                                                bool useVersionGraph) const;
    static void loadState(bv::bson::View document, std::string_view expectedType, Records& entities);
    static void loadStateData(bv::bson::View document, Records& entities);

    static bool isVersionInBranch(const std::string& version, const std::string& branch);
    static std::string getBranchOf(const std::string& version);
    std::string getLastVersionInActiveBranch() const;
    void activateBranch(const std::string& version) { m_versionGraph.setActiveBranchName(getBranchOf(version)); }
    void createAndActivateNewBranch();
    static void deleteModelVersion(const std::string& version);

    bool addAttachment(const AttachmentKind& kind, std::vector<char> bytes, const std::string& format,
                       Attachment& attachment);
    void removeAttachment(const AttachmentKind& kind, Attachment& attachment);
    void deleteAttachmentEntity(const AttachmentKind& kind, bv::bson::View modelDocument);
    static bool readAttachment(const AttachmentKind& kind, const std::string& collectionName, std::vector<char>& bytes,
                               std::string& format);
    bool readAdditionalProjectInformation(bv::bson::View modelDocument);

    void updateSchema_1_2();
    bool getDanglingEntities(bv::mongo::Cursor& newestFirst, bv::bson::ArrayBuilder& objectIDs) const;

    Table m_table;
    bool m_readOnly = true;
    /// Also holds the active branch and version.
    bv::VersionGraphCfg m_versionGraph;
    /// A version whose save failed, and the documents of it that may be left.
    std::string m_unfinishedVersion;
    std::vector<bv::bson::ObjectId> m_unfinishedDocuments;
    std::vector<std::string> m_versionsTakenMeanwhile;
    std::vector<UnreadableVersion> m_unreadableVersions;
    std::string m_activeBranchInModelEntity;
    std::string m_activeVersionInModelEntity;
    VersionInformation m_originalInitialVersion;
    VersionInformation m_customInitialVersion;
    Attachment m_previewImage;
    bv::ImageFileFormat m_previewImageFormat = bv::ImageFileFormat::PNG;
    Attachment m_description;
    bv::DocumentSyntax m_descriptionSyntax = bv::DocumentSyntax::Plain;
};
