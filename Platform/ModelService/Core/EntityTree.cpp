/*
 * Holds the topology entities as a tree and files each one by ID and by name. Newcomers enter
 * through `place`, which clears their position and then either attaches them or exchanges them for
 * a former entity; both ways update the index and the model state before the listener hears of it.
 * Deletions come back through `noteDestroyed`, which acts only on indexed entities, so code that
 * deletes or detaches without meaning a removal must empty the index first. Changed IDs gather in
 * m_changed until `storeChanges` writes them.
 */
#include "ModelService/Core/EntityTree.h"

#include "BVCore/Text/EntityName.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVModelEntities/Storage/DataBase.h"

#include <algorithm>

namespace bv::modelService {

namespace {

constexpr char childIDsKey[] = "ChildID";

// Members are copied one by one because the view is read-only; the child list is left out on the
// way and appended anew, so the copy holds it once.
bson::Builder withChildren(bson::View document, const std::vector<UID>& childIDs)
{
    bson::Builder copy;
    for (const bson::Element& member : document) {
        if (member.getKey() != childIDsKey)
            copy.append(member.getKey(), member);
    }
    copy.append(childIDsKey, childIDs);
    return copy;
}

} // namespace

EntityTree::EntityTree(ModelState& state, EntityObserver& observer, Listener& listener)
    : m_state(state), m_observer(observer), m_listener(listener)
{}

EntityTree::~EntityTree()
{
    // The tree itself is destroyed after this body. With the index empty, `noteDestroyed`
    // recognises none of its entities, and the model state keeps its entries.
    m_byID.clear();
}

void EntityTree::createRoot()
{
    m_root = create<EntityContainer>("");
    // m_root must be set before this call, since `index` files an empty name for the root alone.
    index(*m_root);
}

std::unique_ptr<EntityContainer> EntityTree::readRoot(ModelState& state, EntityObserver* observer)
{
    UID rootID = 0;
    EntityVersions documents;
    for (const auto& [id, entry] : state.getEntities()) {
        if (entry.getEntityType() != ModelStateEntity::TOPOLOGY)
            continue;
        documents.emplace_back(id, entry.getEntityVersion());
        if (entry.getParentEntityID() == 0 && rootID == 0)
            rootID = id;
    }
    // Fetches all topology documents together, so that restoring the tree below need not ask the
    // storage for them one at a time.
    DataBase::instance().prefetchDocumentsFromStorage(documents);

    EntityMap loaded;
    const auto document = DataBase::instance().getDocument(rootID, state.getCurrentEntityVersion(rootID));
    auto root = entityCast<EntityContainer>(
        document ? EntityFactory::instance().restore(*document, nullptr, observer, &state, loaded) : nullptr);
    if (!root)
        throw std::runtime_error("The root of the project's tree cannot be read");
    return root;
}

void EntityTree::load()
{
    // Read before anything is cleared: if this throws, the former tree and its index are still
    // whole.
    std::unique_ptr<EntityContainer> root = readRoot(m_state, &m_observer);

    // With the index empty, the end of the former tree is no removal from the model.
    m_byID.clear();
    m_byName.clear();
    m_changed.clear();
    m_root = std::move(root);
    for (EntityBase* entity : getSubtree(*m_root))
        index(*entity);
}

EntityBase* EntityTree::find(UID id) const
{
    const auto found = m_byID.find(id);
    return found == m_byID.end() ? nullptr : found->second.entity;
}

EntityBase* EntityTree::find(const std::string& name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

void EntityTree::throwUnknown(UID id)
{
    throw std::invalid_argument("The model has no entity with the ID " + std::to_string(id));
}

void EntityTree::throwUnknown(const std::string& name)
{
    throw std::invalid_argument("The model has no entity named \"" + name + '"');
}

Entities EntityTree::getChildren(const EntityBase* entity, bool recursive)
{
    // The cast yields null for a null pointer as well as for an entity of another class, so both
    // leave by the same return.
    const auto* container = dynamic_cast<const EntityContainer*>(entity);
    if (!container)
        return {};
    const std::list<EntityBase*> children = recursive ? container->getAllChildren() : container->getChildrenList();
    return {children.begin(), children.end()};
}

Entities EntityTree::getSubtree(EntityBase& entity)
{
    Entities subtree = getChildren(&entity, true);
    subtree.insert(subtree.begin(), &entity);
    return subtree;
}

bool EntityTree::isFolder(const EntityBase& entity)
{
    // Compares the exact class. A class derived from EntityContainer is no folder, and
    // `clearPlaceFor` therefore doesn't let a newcomer inherit its children.
    return typeid(entity) == typeid(EntityContainer);
}

std::string EntityTree::makeUnique(const std::string& name, const std::string& separator) const
{
    // If "Box" and "Box_1" are taken, "Box" becomes "Box_2"; a free name comes back without a
    // number.
    return find(name) ? makeNumbered(name + separator) : name;
}

std::string EntityTree::makeNumbered(const std::string& stem) const
{
    for (size_t number = 1;; ++number) {
        if (std::string name = stem + std::to_string(number); !find(name))
            return name;
    }
}

std::unique_ptr<EntityBase> EntityTree::read(UID id, UID version, const std::set<UID>& placedSeparately) const
{
    EntityMap loaded;
    const auto restore = [&](bson::View document) {
        return EntityFactory::instance().restore(document, nullptr, &m_observer, &m_state, loaded);
    };

    std::unique_ptr<EntityBase> entity;
    if (const std::optional<bson::Document> document = DataBase::instance().getDocument(id, version)) {
        std::vector<UID> childIDs = (*document)[childIDsKey].getOr(std::vector<UID>());
        // Such children would otherwise be restored a second time, as other objects with the same
        // IDs. If none has to be struck from the list, the stored document is used as it is.
        const auto isElsewhere = [&](UID child) { return m_byID.contains(child) || placedSeparately.contains(child); };
        entity = std::erase_if(childIDs, isElsewhere) > 0 ? restore(withChildren(*document, childIDs).getView())
                                                          : restore(*document);
    }
    if (!entity) {
        throw std::invalid_argument("The entity " + std::to_string(id) + " is not stored in the version " +
                                    std::to_string(version) + ", or its class is unknown");
    }
    return entity;
}

void EntityTree::index(EntityBase& entity)
{
    // Drops the entry under the former name first, so that indexing an entity again after a rename
    // leaves no stale name behind. It also raises the revision.
    unindex(entity.getEntityID());
    m_byID[entity.getEntityID()] = {&entity, entity.getName()};
    if (&entity == m_root.get() || !entity.getName().empty())
        m_byName[entity.getName()] = &entity;
    if (entity.getModified())
        m_changed.insert(entity.getEntityID());
}

void EntityTree::unindex(UID id)
{
    ++m_revision;
    const auto entry = m_byID.extract(id);
    // The name may have passed to another entity in the meantime; its entry must then stay.
    if (entry && find(entry.mapped().name) == entry.mapped().entity)
        m_byName.erase(entry.mapped().name);
}

/// An entity that is stored later records itself.
void EntityTree::record(const EntityBase& entity)
{
    if (entity.getEntityStorageVersion() == invalidUID)
        return;
    // Reads the parent's ID, so the entity must already hang in the tree, and the root cannot be
    // recorded this way.
    const ModelStateEntity entry(entity.getEntityStorageVersion(), entity.getParent()->getEntityID(),
                                 entity.getEntityType() == EntityBase::Topology ? ModelStateEntity::TOPOLOGY
                                                                                : ModelStateEntity::DATA);
    const auto known = m_state.getEntities().find(entity.getEntityID());
    if (known == m_state.getEntities().end() || known->second != entry) {
        m_state.storeEntity(entity.getEntityID(), entry.getParentEntityID(), entry.getEntityVersion(),
                            entry.getEntityType());
    }
}

EntityBase& EntityTree::place(std::unique_ptr<EntityBase> entity, bool redraw)
{
    // There are three outcomes. Without a former entity the newcomer is attached. A former version
    // with the same ID is exchanged, and drawn again only if `redraw` is set. A folder with
    // another ID is exchanged and drawn in any case, because the client knows its node under the
    // old ID.
    EntityBase* const former = clearPlaceFor(*entity);
    if (!former)
        return attach(std::move(entity));

    const bool isSame = former->getEntityID() == entity->getEntityID();
    EntityBase& placed = replace(*former, std::move(entity));
    if (redraw || !isSame)
        m_listener.needsDrawing(placed.getEntityID());
    return placed;
}

EntityBase* EntityTree::clearPlaceFor(const EntityBase& entity)
{
    EntityBase* const namesake = find(entity.getName());
    if (namesake && namesake->getEntityID() != entity.getEntityID()) {
        // A plain folder gives way to a container that is new to the tree, and `replace` hands its
        // children over. Any other namesake is deleted together with what lies below it.
        if (!find(entity.getEntityID()) && isFolder(*namesake) && dynamic_cast<const EntityContainer*>(&entity))
            return namesake;
        remove(*namesake);
    }

    // Looked up only now, because deleting the namesake also deletes what is below it, which may
    // include the former version. By now the name is free as well, as `rename` requires.
    EntityBase* const former = find(entity.getEntityID());
    if (former && former->getName() != entity.getName()) {
        rename(*former, entity.getName());
        m_listener.needsDrawing(former->getEntityID());
    }
    return former;
}

EntityBase& EntityTree::attach(std::unique_ptr<EntityBase> entity)
{
    EntityContainer& parent = findParentFor(entity->getName());

    // Containers that the client doesn't show appear with their first visible child.
    auto* hidden = &parent;
    for (; hidden && !hidden->getCreateVisualizationItem();
         hidden = dynamic_cast<EntityContainer*>(hidden->getParent())) {
        hidden->setModified();
        m_listener.needsDrawing(hidden->getEntityID());
    }

    EntityBase& attached = parent.adoptChild(std::move(entity));
    const Entities subtree = getSubtree(attached);
    // The whole subtree is indexed and recorded before the first `placed`, so that a listener can
    // already find every member by ID or name.
    for (EntityBase* member : subtree) {
        index(*member);
        record(*member);
    }
    for (EntityBase* member : subtree)
        m_listener.placed(*member);
    m_listener.needsDrawing(attached.getEntityID());
    return attached;
}

EntityBase& EntityTree::replace(EntityBase& former, std::unique_ptr<EntityBase> entity)
{
    const UID formerID = former.getEntityID();
    // Listed before the children are handed over. Those taken from the former entity are already
    // indexed and are not announced as placed again.
    const Entities newcomers = getSubtree(*entity);
    auto* const from = dynamic_cast<EntityContainer*>(&former);
    auto* const to = dynamic_cast<EntityContainer*>(entity.get());
    if (from && to)
        handOverChildren(*from, *to);

    auto& parent = dynamic_cast<EntityContainer&>(*former.getParent());
    EntityBase& placed = *entity.release();
    parent.exchangeChild(&former, &placed);
    placed.setParent(&parent);
    former.setParent(nullptr);
    // Must come before the deletion. Otherwise `noteDestroyed` would take it for a removal and
    // drop the model state's entry, although the ID may live on in the newcomer.
    unindex(formerID);
    delete &former;

    // Since `noteDestroyed` stays silent here, the end of a folder with another ID has to be
    // reported by hand.
    if (formerID != placed.getEntityID()) {
        m_state.removeEntity(formerID);
        m_listener.gone(formerID);
    }
    for (EntityBase* member : newcomers) {
        index(*member);
        record(*member);
    }
    for (EntityBase* member : newcomers)
        m_listener.placed(*member);
    return placed;
}

void EntityTree::handOverChildren(EntityContainer& from, EntityContainer& to)
{
    if (from.getChildrenList().empty() && from.getUnreadChildIDs().empty())
        return;

    // The newcomer's own children are remembered before the takeover and added again after it, so
    // that it ends up with both groups.
    const Entities own = getChildren(&to, false);
    to.takeOverChildren(&from);
    for (EntityBase* child : to.getChildrenList()) {
        child->setParent(&to);
        // Children of a replaced folder get a parent with another ID, which the model state must
        // learn. If the ID is the same, `record` finds its entry unchanged and writes nothing.
        record(*child);
    }
    for (EntityBase* child : own)
        to.addChild(child);
}

/// Below an entity that cannot have children, a name still says where it belongs, but the next container holds it.
EntityContainer& EntityTree::findParentFor(const std::string& name)
{
    const std::string parentName = EntityName::getParentPath(name);
    EntityBase* const parent = find(parentName);
    // Recursion through `attach` creates the missing levels. For "A/B/C" in an empty tree, "A/B"
    // is created, its attaching asks for "A", and that one goes below the root, which is filed
    // under the empty name.
    if (!parent)
        return static_cast<EntityContainer&>(attach(create<EntityContainer>(parentName)));
    auto* const container = dynamic_cast<EntityContainer*>(parent);
    return container ? *container : findParentFor(parentName);
}

EntityContainer& EntityTree::ensureFolder(const std::string& name)
{
    if (!find(name))
        attach(create<EntityContainer>(name));
    // Throws if the name belongs to an entity that is no container.
    return require<EntityContainer>(name);
}

void EntityTree::remove(EntityBase& entity)
{
    if (&entity == m_root.get())
        throw std::invalid_argument("The root of the tree cannot be deleted");

    // Each destructor reports to noteDestroyed.
    const std::string below = entity.getName() + '/';
    delete &entity;
    // Entities named below one that cannot have children are held by another container, so
    // deleting "Box" leaves "Box/Hole" alive until this loop. The search starts afresh each time
    // because every deletion takes names out of the map and would invalidate an iterator.
    for (auto next = m_byName.lower_bound(below); next != m_byName.end() && next->first.starts_with(below);
         next = m_byName.lower_bound(below))
        delete next->second;
}

void EntityTree::renameInPlace(EntityBase& entity, const std::string& newName)
{
    // A copy, because `index` replaces the entry during the loop. The filed name counts and not
    // the entity's own, which may already be the new one when `storeChanges` calls. From "A" to
    // "B", the member "A/x" becomes "B" + "/x".
    const std::string formerName = m_byID.at(entity.getEntityID()).name;
    for (EntityBase* member : getSubtree(entity)) {
        const auto entry = m_byID.find(member->getEntityID());
        if (entry != m_byID.end() && EntityName::isChildOf(entry->second.name, formerName))
            member->setName(newName + entry->second.name.substr(formerName.size()));
        index(*member);
    }
}

void EntityTree::rename(EntityBase& entity, const std::string& newName)
{
    if (EntityName::getParentPath(newName) != EntityName::getParentPath(m_byID.at(entity.getEntityID()).name)) {
        // `attach` files the subtree below its new parent and informs the listener, so nothing is
        // left to do here.
        attach(take(entity, newName));
        return;
    }
    renameInPlace(entity, newName);
    for (EntityBase* member : getSubtree(entity))
        m_listener.placed(*member);
}

std::unique_ptr<EntityBase> EntityTree::take(EntityBase& entity, const std::string& newName)
{
    const std::string formerName = m_byID.at(entity.getEntityID()).name;
    std::vector<std::pair<EntityBase*, std::string>> names;
    for (EntityBase* member : getSubtree(entity)) {
        names.emplace_back(member, member == &entity ? formerName : member->getName());
        // Out of the index before it is detached, so the model state keeps its entries while the
        // subtree is on its way. The names are noted first, since the filed one is lost here.
        unindex(member->getEntityID());
    }

    entity.EntityBase::detachFromHierarchy();
    for (const auto& [member, name] : names) {
        if (EntityName::isChildOf(name, formerName))
            member->setName(newName + name.substr(formerName.size()));
    }
    // Ownership passes to the caller. `index` looks at the modified flag again when the subtree is
    // attached, so changes made in between are not lost.
    return std::unique_ptr<EntityBase>(&entity);
}

void EntityTree::storeChanges()
{
    if (m_changed.empty())
        return;

    // Loops over a copy, because renaming indexes entities and can add to m_changed. An ID may
    // also belong to an entity that has since been removed; `find` then returns null.
    for (const UID id : std::set(m_changed)) {
        EntityBase* const entity = find(id);
        // The entity has changed its own name since it was filed. The index follows here, with a
        // number added if the name is taken.
        if (entity && entity->getName() != m_byID.at(id).name)
            rename(*entity, makeUnique(entity->getName()));
    }

    // One round trip for all. A document that cannot be written stays queued for the next try.
    DataBase::instance().setWritingQueueEnabled(true);
    // Copied again, since `setModified` can come back through `noteModified` and insert into the
    // set.
    for (const UID id : std::set(m_changed)) {
        if (EntityBase* const entity = find(id)) {
            // A property that is still marked would have its entity stored over and over.
            if (entity->getProperties().anyPropertyNeedsUpdate())
                entity->setModified();
            entity->getProperties().forceResetUpdateForAllProperties();
            entity->storeToDataBase();
        }
    }
    DataBase::instance().setWritingQueueEnabled(false);
    // Cleared only after the loop, which also discards the marks that storing itself has set.
    m_changed.clear();
    ++m_revision;
}

// `contains` compares the object and not just the ID, so a copy of a filed entity is not mistaken
// for it. The climb ends at the first ancestor in the tree, and without one the change is ignored.
void EntityTree::noteModified(EntityBase* entity)
{
    // Data entities are stored by their owner.
    while (entity && !contains(entity))
        entity = entity->getParent();
    if (entity && !m_isOnlyLooking)
        m_changed.insert(entity->getEntityID());
}

void EntityTree::noteDestroyed(EntityBase* entity)
{
    if (!contains(entity))
        return;
    const UID id = entity->getEntityID();
    // Taken out of the index before the listener is told, so that a lookup of the ID from there
    // finds nothing instead of an entity that is being destroyed.
    unindex(id);
    m_state.removeEntity(id);
    m_listener.gone(id);
}

} // namespace bv::modelService
