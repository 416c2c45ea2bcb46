/*
 * Implements a tree node that owns its children through raw pointers and passes queries, storing
 * and display down to them. A store writes the children before the container's own document, which
 * names them by ID only. Reading turns these IDs into current versions with the help of the model
 * state, prefetches the documents and restores one child after the other. IDs whose child fails to
 * load are kept apart and written back with the next store, so one bad document does not drop a
 * child from the model.
 */
#include "BVModelEntities/Entity/EntityContainer.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Geometry/BoundingBox.h"
#include "BVModelEntities/Storage/DataBase.h"

#include <algorithm>
#include <unordered_set>

BV_REGISTER_ENTITY(EntityContainer);

EntityContainer::EntityContainer(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityBase(id, parent, observer, modelState)
{
    setDefaultTreeItem(createDefaultTreeItem());
}

EntityContainer::EntityContainer(const EntityContainer& other)
    : EntityBase(other), m_createVisualizationItem(other.m_createVisualizationItem)
{}

EntityContainer::~EntityContainer()
{
    // With the list emptied first, no child has to be searched for in it.
    std::unordered_set<const EntityBase*> deleted;
    for (EntityBase* child : std::exchange(m_children, {})) {
        // Adding does not check for duplicates, so the set prevents a second delete of a pointer
        // that is listed twice.
        if (deleted.insert(child).second) {
            child->setParent(nullptr);
            delete child;
        }
    }
}

bv::EntityTreeItem EntityContainer::createDefaultTreeItem()
{
    bv::EntityTreeItem item;
    item.setIcons({"Default/ContainerVisible", "Default/ContainerHidden"});
    item.setSelectChilds(true);
    return item;
}

void EntityContainer::addChild(EntityBase* child)
{
    m_children.push_back(child);
    // A child that failed to load may be added later. Its ID must then leave the unread list,
    // since addStorageData writes both lists and would name it twice.
    m_unreadChildIDs.remove(child->getEntityID());
    const auto* container = dynamic_cast<const EntityContainer*>(child);
    // A nested container counts by its own flag and not by its type, so adding a hidden folder
    // does not make this one visible.
    if (child->getEntityType() != Data && (!container || container->m_createVisualizationItem))
        setCreateVisualizationItem(true);
    setModified();
}

void EntityContainer::removeChild(EntityBase* child)
{
    // Data entities that have this one as their parent call in too, without being listed.
    if (m_children.remove(child) > 0)
        setModified();
}

bool EntityContainer::replaceChild(EntityBase* entity)
{
    const auto found = std::ranges::find(m_children, entity->getEntityID(), &EntityBase::getEntityID);
    if (found == m_children.end())
        return false;
    EntityBase* former = *found;
    // The new entity does not take the vacated place: replacing B in A, B, C gives A, C and then
    // the new B.
    m_children.remove(former);
    m_children.push_back(entity);
    return true;
}

void EntityContainer::exchangeChild(EntityBase* child, EntityBase* entity)
{
    std::ranges::replace(m_children, child, entity);
    // The stored document names children by ID only, so a swap under the same ID leaves it
    // unchanged.
    if (child->getEntityID() != entity->getEntityID())
        setModified();
}

void EntityContainer::takeOverChildren(EntityContainer* other)
{
    m_children = std::exchange(other->m_children, {});
    // The unread IDs move along with the list, so that the next store of this container still
    // names them.
    m_unreadChildIDs = std::exchange(other->m_unreadChildIDs, {});
    setModified();
}

std::list<EntityBase*> EntityContainer::getAllChildren() const
{
    std::list<EntityBase*> all;
    for (EntityBase* child : m_children) {
        all.push_back(child);
        // Recursion gives a depth-first order: A with the child B, followed by C, yields A, B, C.
        // The splice moves the nodes of the partial list instead of copying them.
        if (const auto* container = dynamic_cast<const EntityContainer*>(child))
            all.splice(all.end(), container->getAllChildren());
    }
    return all;
}

void EntityContainer::setCreateVisualizationItem(bool create)
{
    // Stores the new value and compares the former one. The walk upwards ends at the first
    // ancestor that is already shown, and hiding is not passed on at all.
    if (std::exchange(m_createVisualizationItem, create) == create || !create)
        return;
    if (auto* parent = dynamic_cast<EntityContainer*>(getParent()))
        parent->setCreateVisualizationItem(true);
}

EntityBase::entityType EntityContainer::getEntityType() const
{
    // A container whose flag is off still counts as topology while one of its children does.
    // Nested containers make this check recursive.
    const auto isTopology = [](const EntityBase* child) { return child->getEntityType() == Topology; };
    return m_createVisualizationItem || std::ranges::any_of(m_children, isTopology) ? Topology : Data;
}

bool EntityContainer::getEntityBox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax)
{
    BoundingBox box;
    for (EntityBase* child : m_children) {
        // The caller's variables serve as scratch space for each child's box, so their values on
        // entry may be lost.
        if (child->getEntityBox(xmin, xmax, ymin, ymax, zmin, zmax))
            box.extend(xmin, xmax, ymin, ymax, zmin, zmax);
    }
    return box.getBounds(xmin, xmax, ymin, ymax, zmin, zmax);
}

EntityBase* EntityContainer::getEntityFromName(const std::string& name)
{
    if (name == getName())
        return this;
    // Names are paths, so a different prefix rules out the whole subtree. The test compares plain
    // characters: "A/B" also lets "A/BC" through, and the children then decide. An empty name is a
    // prefix of everything, so an unnamed root searches all its children.
    if (!name.starts_with(getName()))
        return nullptr;
    for (EntityBase* child : m_children) {
        if (EntityBase* found = child->getEntityFromName(name))
            return found;
    }
    return nullptr;
}

void EntityContainer::detachFromHierarchy()
{
    EntityBase::detachFromHierarchy();
    // Emptying the list also keeps the destructor from deleting children that the caller now owns.
    for (EntityBase* child : std::exchange(m_children, {}))
        child->setParent(nullptr);
}

void EntityContainer::addVisualizationNodes()
{
    // A hidden container ends the descent, so its children are not announced either, whatever
    // their own flags say.
    if (!m_createVisualizationItem)
        return;
    // A container without a name sends no message of its own, but its children are still visited.
    if (!getName().empty()) {
        bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddContainer);
        sendToViewer(message);
    }
    for (EntityBase* child : m_children)
        child->addVisualizationNodes();
}

void EntityContainer::fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu)
{
    if (getName() == "Geometry") {
        menu.addButton("Show Geometry Only", "Show Geometry Only", "ContextMenu/ShowGeometryOnly.png",
                       bv::MenuButtonCfg::TriggerButton)
            ->setTriggerButton("View/Visibility/Show Geometry Only");
    }
    EntityBase::fillContextMenu(request, menu);
}

void EntityContainer::storeToDataBase()
{
    // The children are visited even when the container itself is unmodified, because only the base
    // method checks that flag, and only for this entity.
    for (EntityBase* child : m_children)
        child->storeToDataBase();
    EntityBase::storeToDataBase();
}

void EntityContainer::addPrefetchingRequirementsForTopology(bv::UIDList& entityIDs)
{
    EntityBase::addPrefetchingRequirementsForTopology(entityIDs);
    for (EntityBase* child : m_children)
        child->addPrefetchingRequirementsForTopology(entityIDs);
}

std::string EntityContainer::serialiseAsJSON()
{
    // "Geometry" gives an empty string, while "Geometry/Part" gives its document.
    return getName().find('/') == std::string::npos ? std::string() : serialiseDocumentAsJSON();
}

bool EntityContainer::deserialiseFromJSON(const bv::ConstJsonObject& object, const bv::CopyInformation&,
                                          EntityMap& entityMap)
{
    // The function passed in runs after the new ID has been assigned, so the map is keyed by the
    // pasted entity's ID and not by the original's.
    return pasteDocument("EntityContainer::deserialiseFromJSON", object, entityMap,
                         [&] { entityMap[getEntityID()] = this; });
}

void EntityContainer::addStorageData(bv::bson::Builder& storage)
{
    bv::bson::ArrayBuilder childIDs;
    for (const EntityBase* child : m_children)
        childIDs.append(child->getEntityID());
    // Unread IDs go to the end: if 4 cannot be read from 3, 4, 5, the next store writes 3, 5, 4.
    for (const bv::UID id : m_unreadChildIDs)
        childIDs.append(id);
    storage.append("ChildID", childIDs).append("VisualizationItem", m_createVisualizationItem);
    EntityBase::addStorageData(storage);
}

void EntityContainer::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    EntityBase::readSpecificDataFromDataBase(document, entityMap);
    m_createVisualizationItem = document["VisualizationItem"].getOr(true);
    // Without a model state the current versions of the children are unknown, so the list is left
    // as it is.
    if (getModelState())
        readChildren(document["ChildID"].getOr(std::vector<bv::UID>()), entityMap);
    resetModified();
}

void EntityContainer::readChildren(const std::vector<bv::UID>& childIDs, EntityMap& entityMap)
{
    // An ID that the model state does not know has been removed from the model.
    EntityVersions children;
    for (const bv::UID id : childIDs) {
        if (const bv::UID version = getCurrentEntityVersion(id); version != bv::invalidUID)
            children.emplace_back(id, version);
    }
    // Requests all documents together before readChild asks for them one at a time.
    DataBase::instance().prefetchDocumentsFromStorage(children);

    m_children.clear();
    m_unreadChildIDs.clear();
    for (const auto& [id, version] : children)
        readChild(id, version, entityMap);
}

void EntityContainer::readChild(bv::UID id, bv::UID version, EntityMap& entityMap)
{
    std::string reason = "its document or class was not found";
    // Errors are caught for each child separately, so that its siblings are still read.
    try {
        if (std::unique_ptr<EntityBase> child = readEntityFromEntityIDAndVersion(this, id, version, entityMap)) {
            // Appends directly instead of through addChild, which would mark the container
            // modified and could override the visibility flag just read.
            m_children.push_back(child.release());
            return;
        }
    } catch (const std::exception& error) {
        reason = error.what();
    }
    BV_LOG_ERROR("The child " << id << " of \"" << getName() << "\" could not be read: " << reason);
    m_unreadChildIDs.push_back(id);
}
