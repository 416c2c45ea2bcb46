#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

/// An entity that owns an ordered list of children: a folder of the project tree, or the base of a class with children.
/// The children are read with it only when it has a model state.
class BV_MODEL_ENTITIES_EXPORT EntityContainer : public EntityBase {
public:
    BV_ENTITY_CLASS(EntityContainer);

    explicit EntityContainer(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                             ModelState* modelState = nullptr);
    /// The children stay with the original, since each has one owner.
    EntityContainer(const EntityContainer& other);
    ~EntityContainer() override;

    static bv::EntityTreeItem createDefaultTreeItem();

    /// Takes the child over. Its parent pointer is the caller's to set.
    virtual void addChild(EntityBase* child);

    /// Adds the child and becomes its parent.
    template <class T>
    T& adoptChild(std::unique_ptr<T> child)
    {
        T* adopted = child.release();
        adopted->setParent(this);
        addChild(adopted);
        return *adopted;
    }

    // None of these deletes a child or changes its parent pointer: what leaves the list is the caller's.
    void removeChild(EntityBase* child) override;
    /// Drops the child with the entity's ID and appends the entity. False when there is no such child.
    bool replaceChild(EntityBase* entity);
    /// Puts the entity in the place of a child. Marks the container modified only when their IDs differ.
    void exchangeChild(EntityBase* child, EntityBase* entity);
    /// Drops the own children, and empties the other's list into this one.
    void takeOverChildren(EntityContainer* other);

    const std::list<EntityBase*>& getChildrenList() const { return m_children; }
    /// Everything below the container, each entity followed by its descendants.
    std::list<EntityBase*> getAllChildren() const;
    /// Children that belong to the model but could not be read. They are reported, and stay in the stored list.
    const bv::UIDList& getUnreadChildIDs() const { return m_unreadChildIDs; }

    /// Whether the container and its children are shown in the client. Showing it shows its ancestors too.
    bool getCreateVisualizationItem() const { return m_createVisualizationItem; }
    void setCreateVisualizationItem(bool create);

    entityType getEntityType() const override;
    bool getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) override;
    EntityBase* getEntityFromName(const std::string& name) override;
    /// Also lets go of the children, which the caller then owns.
    void detachFromHierarchy() override;
    bool considerForPropertyFilter() const override { return false; }
    void addVisualizationNodes() override;
    void fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu) override;

    using EntityBase::storeToDataBase;
    /// Stores the children first.
    void storeToDataBase() override;
    void addPrefetchingRequirementsForTopology(bv::UIDList& entityIDs) override;

    /// Top-level folders are not copied.
    std::string serialiseAsJSON() override;
    bool deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation& copyInformation,
                             EntityMap& entityMap) override;

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    void readChildren(const std::vector<bv::UID>& childIDs, EntityMap& entityMap);
    void readChild(bv::UID id, bv::UID version, EntityMap& entityMap);

    std::list<EntityBase*> m_children;
    bv::UIDList m_unreadChildIDs;
    bool m_createVisualizationItem = true;
};
