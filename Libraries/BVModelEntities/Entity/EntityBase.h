#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVGui/Views/VisualisationTypes.h"
#include "BVModelEntities/Entity/EntityCallbackBase.h"
#include "BVModelEntities/Entity/EntityVersions.h"
#include "BVModelEntities/Properties/EntityProperties.h"

#include <functional>
#include <memory>

class EntityBase;
class EntityObserver;
class EntityPropertiesBase;
class ModelState;
class StoredFields;

namespace bv {
class CopyInformation;
class MenuCfg;
class MenuRequestData;
class UniqueUIDGenerator;
} // namespace bv

/// The topology entities that one read or paste has made, by ID. It does not own them.
using EntityMap = std::map<bv::UID, EntityBase*>;

/// Gives an entity class the name under which it is stored and registered. Put it into the class's public section.
#define BV_ENTITY_CLASS(Name)                                                                                          \
    std::string getClassName() const override                                                                          \
    {                                                                                                                  \
        return className();                                                                                            \
    }                                                                                                                  \
    static std::string className()                                                                                     \
    {                                                                                                                  \
        return #Name;                                                                                                  \
    }                                                                                                                  \
    static_assert(true)

/// One node of a project's model. Each store writes a new document under a new version; stored versions never change.
/// An entity is used by one thread at a time. docs/entities.md tells how to write a class of entities.
class BV_MODEL_ENTITIES_EXPORT EntityBase : public bv::EntityCallbackBase {
public:
    enum entityType : int32_t {
        /// An item of the project tree.
        Topology = 0,
        /// Carries content for its parent.
        Data = 1,
    };

    /// None of the pointers is owned, and the parent is not told about its new child.
    explicit EntityBase(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                        ModelState* modelState = nullptr);
    EntityBase(const EntityBase&) = default;
    EntityBase(EntityBase&&) = default;
    EntityBase& operator=(const EntityBase&) = delete;
    /// Leaves the parent, then tells the observer.
    ~EntityBase() override;

    /// The source of all IDs and versions in this process. The caller keeps it alive until it is replaced.
    static void setUidGenerator(bv::UniqueUIDGenerator* generator);
    static bv::UniqueUIDGenerator* getUidGenerator();
    /// Throws when no generator is set.
    static bv::UID createEntityUID();

    virtual std::string getClassName() const { return "EntityBase"; }
    virtual entityType getEntityType() const = 0;

    bv::UID getEntityID() const { return m_treeItem.getEntityID(); }
    virtual void setEntityID(bv::UID id);
    /// invalidUID before the first store or read.
    bv::UID getEntityStorageVersion() const { return m_treeItem.getEntityVersion(); }
    bv::BasicEntityInformation getBasicEntityInformation() const { return m_treeItem; }

    /// The full path, such as "Geometry/Box1".
    const std::string& getName() const { return m_treeItem.getEntityName(); }
    /// The last level of the path.
    std::string getNameOnly() const;
    virtual void setName(const std::string& name);

    EntityBase* getParent() const { return m_parent; }
    void setParent(EntityBase* parent) { m_parent = parent; }
    EntityObserver* getObserver() const { return m_observer; }
    void setObserver(EntityObserver* observer) { m_observer = observer; }
    ModelState* getModelState() const { return m_modelState; }
    void setModelState(ModelState* modelState) { m_modelState = modelState; }

    /// Forgets the child without deleting it. Every child calls this when it ends.
    virtual void removeChild(EntityBase* /*child*/) {}
    virtual void detachFromHierarchy();
    /// Looks for the exact full name in this entity and below it.
    virtual EntityBase* getEntityFromName(const std::string& name);
    /// False for an entity without extent.
    virtual bool getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax);

    /// Tells the observer, and makes the next store write a new version.
    void setModified();
    /// Also true while a property needs an update.
    bool getModified() const;
    void resetModified() { m_modified = false; }

    EntityProperties& getProperties() { return m_properties; }
    const EntityProperties& getProperties() const { return m_properties; }
    virtual void propertiesAboutToBeShown() {}
    /// Reacts to edited properties. True when the property grid must be refreshed.
    virtual bool updateFromProperties() { return false; }
    /// Throws std::invalid_argument, naming the property, when the properties as they stand cannot be used, such as a
    /// fixed range whose Max is not above its Min. An edit that leads there is refused before it is kept.
    virtual void refuseUnusableProperties() {}
    virtual void nonValuePropertyValueSelected(const EntityPropertiesBase* property);
    virtual bool considerForPropertyFilter() const { return true; }
    virtual bool considerChildrenForPropertyFilter() const { return true; }

    // The setters of flags, tree item and visualisation types do not mark the entity modified.
    bool getInitiallyHidden() const { return m_initiallyHidden; }
    void setInitiallyHidden(bool hidden) { m_initiallyHidden = hidden; }
    bool getDeletable() const { return m_deletable; }
    void setDeletable(bool deletable) { m_deletable = deletable; }
    bool getManageParentVisibility() const { return m_manageParentVisibility; }
    void setManageParentVisibility(bool manage) { m_manageParentVisibility = manage; }
    bool getManageChildVisibility() const { return m_manageChildVisibility; }
    void setManageChildVisibility(bool manage) { m_manageChildVisibility = manage; }

    virtual bv::EntityTreeItem getTreeItem() const { return m_treeItem; }
    const bv::NavigationTreeItemIcon& getTreeItemIcons() const { return m_treeItem.getIcons(); }
    void setTreeItemIcons(const bv::NavigationTreeItemIcon& icons) { m_treeItem.setIcons(icons); }
    void setVisibleTreeItemIcon(const std::string& path) { m_treeItem.setVisibleIcon(path); }
    void setHiddenTreeItemIcon(const std::string& path) { m_treeItem.setHiddenIcon(path); }
    bool getTreeItemEditable() const { return m_treeItem.getIsEditable(); }
    void setTreeItemEditable(bool editable) { m_treeItem.setIsEditable(editable); }
    bool getTreeItemSelectChildren() const { return m_treeItem.getSelectChilds(); }
    void setTreeItemSelectChildren(bool select) { m_treeItem.setSelectChilds(select); }

    using VisualisationType = bv::VisualisationTypes::VisualisationType;
    virtual bv::VisualisationTypes getVisualizationTypes() const { return m_visualisationTypes; }
    void addVisualizationType(VisualisationType type) { m_visualisationTypes.addVisualisation(type); }
    void removeVisualizationType(VisualisationType type) { m_visualisationTypes.removeVisualisation(type); }
    void setCustomVisualizationViewFlags(VisualisationType type, bv::WidgetViewBase::ViewFlags flags);

    /// Announces the entity to the client through the observer.
    virtual void addVisualizationNodes() {}
    virtual void fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu);

    void getInputDependency(EntityVersions& dependencies) const { dependencies = m_inputDependency; }
    void getOutputDependency(EntityVersions& dependencies) const { dependencies = m_outputDependency; }
    void setInputDependency(const EntityVersions& dependencies);
    void setOutputDependency(const EntityVersions& dependencies);
    /// Whether the next store writes the entity's new version into the dependencies that name the entity itself.
    void setUpdateSelfDependency(bool update) { m_updateSelfDependency = update; }

    bool getIsCopyable() const { return m_isCopyable; }
    void setIsCopyable(bool copyable);
    /// Null for a class that cannot be cloned.
    virtual std::unique_ptr<EntityBase> clone() { return nullptr; }
    /// The text for the clipboard; empty when the entity takes no part in copy and paste.
    virtual std::string serialiseAsJSON() { return {}; }
    /// Becomes a copy, under a new ID, of what `serialiseAsJSON` has written.
    virtual bool deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation& copyInformation,
                                     EntityMap& entityMap);

    /// Stores the data entities that are loaded and then, if it is modified, this entity under a new version. When that
    /// fails it throws, and the entity stays modified at its former version.
    virtual void storeToDataBase();
    virtual void storeToDataBase(bv::UID version);
    bv::bson::Builder serialiseAsMongoDocument();

    /// Fills a new entity from its document and leaves it unmodified. Throws when the document is damaged or has
    /// another schema version.
    void restoreFromDataBase(EntityBase* parent, EntityObserver* observer, ModelState* modelState,
                             bv::bson::View document, EntityMap& entityMap);
    virtual void addPrefetchingRequirementsForTopology(bv::UIDList& entityIDs);

    /// What the model state holds for the ID; invalidUID when it does not know the ID, or when there is no model state.
    bv::UID getCurrentEntityVersion(bv::UID entityID) const;

    /// Read another entity, which gets this one's observer and model state. Null when there is no such document or
    /// class; a damaged document throws.
    std::unique_ptr<EntityBase> readEntityFromEntityIDAndVersion(EntityBase* parent, bv::UID entityID, bv::UID version,
                                                                 EntityMap& entityMap) const;
    std::unique_ptr<EntityBase> readEntityFromEntityID(EntityBase* parent, bv::UID entityID,
                                                       EntityMap& entityMap) const;
    std::unique_ptr<EntityBase> readEntityFromEntityID(EntityBase* parent, bv::UID entityID) const;

protected:
    void callbackDataChanged() override { setModified(); }

    // For constructors. Class defaults are not stored, so that they can change between releases.
    void setDefaultTreeItem(const bv::EntityTreeItem& item);
    void setDefaultIcons(const std::string& visibleIcon, const std::string& hiddenIcon);
    void setDefaultIcon(const std::string& icon) { setDefaultIcons(icon, icon); }
    void setDefaultIsEditable(bool editable);
    void setDefaultSelectChildren(bool select);
    void setDefaultVisualizationTypes(const bv::VisualisationTypes& types);
    void addDefaultVisualizationTypes(bv::VisualisationTypes::Visualisations types);
    void setDefaultIsCopyable(bool copyable);

    /// Sets a field and marks the entity modified, unless it has that value already.
    template <class T>
    void changeField(T& field, std::type_identity_t<T> value)
    {
        if (field == value)
            return;
        field = std::move(value);
        setModified();
    }

    /// A message with the action, the tree item and the visualisation types, to which a class adds its own members.
    bv::JsonDocument createViewerMessage(std::string_view action) const;
    /// Does nothing without an observer.
    void sendToViewer(bv::JsonDocument& message, const EntityVersions& prefetch = {}) const;

    virtual int getSchemaVersion() const { return 1; }
    /// Lists the class's stored fields once, for writing and reading. Call the base class's first.
    virtual void describeFields(StoredFields& /*fields*/) {}
    /// For layouts that a list of fields cannot express. Call the base class's first.
    virtual void addStorageData(bv::bson::Builder& storage);
    virtual void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap);

    /// The stored document as JSON text: what most classes put on the clipboard.
    std::string serialiseDocumentAsJSON();
    /// Reads that text back and takes a new ID; `finish` then does what the class adds. What either throws is logged
    /// under the function name, and gives false.
    bool pasteDocument(std::string_view functionName, const bv::ConstJsonObject& object, EntityMap& entityMap,
                       const std::function<void()>& finish);

    /// Records the stored version in the model state.
    void entityIsStored();
    void storeDependencyArray(bv::bson::Builder& storage, const std::string& prefix,
                              const EntityVersions& dependencies) const;
    static void readDependencyArray(bv::bson::View document, const std::string& prefix, EntityVersions& dependencies);

private:
    void storeDataEntities();
    bv::bson::Array serialiseCallbacks() const;
    void addChangedDefaults(bv::bson::Builder& storage) const;
    void readCallbacks(bv::bson::View document);
    void readChangedDefaults(bv::bson::View document);

    EntityProperties m_properties;
    /// Also holds the name, the ID and the version.
    bv::EntityTreeItem m_treeItem;
    bv::VisualisationTypes m_visualisationTypes;
    EntityVersions m_inputDependency;
    EntityVersions m_outputDependency;
    EntityBase* m_parent;
    EntityObserver* m_observer;
    ModelState* m_modelState;
    bool m_initiallyHidden = false;
    bool m_deletable = true;
    bool m_manageParentVisibility = true;
    bool m_manageChildVisibility = true;
    bool m_isCopyable = true;
    bool m_isCopyableChanged = false;
    bool m_updateSelfDependency = false;
    bool m_modified = true;
};

/// The base of tree items without children.
class BV_MODEL_ENTITIES_EXPORT TopologyEntity : public EntityBase {
public:
    using EntityBase::EntityBase;
    entityType getEntityType() const override { return Topology; }
};

/// The base of entities that carry content for their parent.
class BV_MODEL_ENTITIES_EXPORT DataEntity : public EntityBase {
public:
    using EntityBase::EntityBase;
    entityType getEntityType() const override { return Data; }
};

/// The entity as a T. One of another class is deleted, and gives null.
template <class T>
std::unique_ptr<T> entityCast(std::unique_ptr<EntityBase> entity)
{
    T* cast = dynamic_cast<T*>(entity.get());
    if (cast)
        static_cast<void>(entity.release());
    return std::unique_ptr<T>(cast);
}
