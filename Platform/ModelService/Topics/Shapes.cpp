#include "ModelService/Topics/Shapes.h"

#include "ModelService/Core/ProjectType.h"
#include "ModelService/Topics/Changes.h"
#include "ModelService/Topics/Parameters.h"
#include "ModelService/Topics/Selection.h"

#include "BVCADEntities/Ports/EntityRangePort.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Actions/MeshViewer.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Text/EntityName.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Setup/EntityCoordinateSystem.h"

namespace bv::modelService {

namespace {

constexpr char modellerName[] = "GeometryModelerService";
constexpr char parentGroupProperty[] = "Parent Group";

/// An entity of the geometry classes can also be a mere holder of bodies, without a shape of its own.
EntityGeometry* asBody(EntityBase* entity)
{
    auto* const geometry = dynamic_cast<EntityGeometry*>(entity);
    const UID brep = geometry ? geometry->getBrepStorageObjectID() : 0;
    return brep != 0 && brep != invalidUID ? geometry : nullptr;
}

void collectBodies(const EntityBase* parent, std::vector<UID>& ids)
{
    for (EntityBase* child : EntityTree::getChildren(parent, false)) {
        if (!asBody(child))
            collectBodies(child, ids);
        else if (!dynamic_cast<EntityRangePort*>(child))
            ids.push_back(child->getEntityID());
    }
}

/// It stays in the tree as the history of the operation, and shows only while it is selected.
void markAsConsumed(EntityGeometry& body)
{
    body.setInitiallyHidden(true);
    body.setShowWhenSelected(true);
    body.setManageParentVisibility(false);
    body.setDeletable(false);
    body.setTreeItemEditable(false);
    body.removeGroupProperties();
    body.setModified();
}

} // namespace

Shapes::Shapes(Model& model) : Topic(model)
{
    model.onService(actions::model::AddGeometryOperation, this, &Shapes::addOperation);
    model.onService(actions::model::IsSubshapeOfGeometryOperation, this, &Shapes::isAnyConsumed);
    model.onService(actions::modelSession::UpdateGeometry, this, &Shapes::updateShape);
    model.onService(actions::modelSession::CheckParentUpdates, this, &Shapes::findDependentOperations);
    model.onService(actions::modelSession::GetEntitiesForMeshing, this, &Shapes::getBodiesForMeshing);
}

UID Shapes::getBrepVersion(const EntityBase& entity) const
{
    const auto* const geometry = dynamic_cast<const EntityGeometry*>(&entity);
    return geometry ? m_model.state().getCurrentEntityVersion(geometry->getBrepStorageObjectID()) : 0;
}

void Shapes::addOperation(const Request& request)
{
    EntityTree& tree = m_model.tree();
    Changes::Stored stored{{request.id(keys::model::EntityID)}, {request.id(keys::model::EntityVersion)}};
    stored.readData(request);
    const std::string name = request.text(keys::model::EntityName);
    const std::string description = request.text(keys::model::ItemDescription);

    std::vector<EntityGeometry*> operands;
    for (const std::string& operand : request.texts(keys::model::EntityChildren)) {
        const auto overlaps = [&](const EntityBase* other) {
            return EntityName::isChildOf(operand, other->getName()) || EntityName::isChildOf(other->getName(), operand);
        };
        if (std::ranges::any_of(operands, overlaps))
            throw std::invalid_argument('"' + operand + "\" is part of the operation twice");
        operands.push_back(&tree.require<EntityGeometry>(operand));
    }
    const EntityBase* const namesake = tree.find(name);
    if (tree.find(stored.ids.front()) || (namesake && std::ranges::count(operands, namesake) == 0))
        throw std::invalid_argument("The name or the ID of the operation \"" + name + "\" is taken");
    std::unique_ptr<EntityBase> operation = std::move(m_model.topic<Changes>().admit(stored).front());

    // Operands from different folders may have the same short name.
    std::set<std::string> names;
    std::vector<std::unique_ptr<EntityBase>> consumed;
    for (EntityGeometry* operand : operands) {
        const std::string wanted = name + '/' + operand->getNameOnly();
        std::string free = wanted;
        for (int number = 1; !names.insert(free).second; ++number)
            free = wanted + '_' + std::to_string(number);
        markAsConsumed(*operand);
        consumed.push_back(tree.take(*operand, free));
    }

    operation->setName(name);
    operation->setManageChildVisibility(false);
    operation->setTreeItemSelectChildren(false);
    tree.place(std::move(operation));
    for (std::unique_ptr<EntityBase>& operand : consumed)
        tree.place(std::move(operand));
    m_model.commit(description);
}

/// The modeller stores only the new shape and facets. The body itself is stored here.
void Shapes::updateShape(const Request& request)
{
    auto& body = m_model.tree().require<EntityGeometry>(request.id(keys::model::EntityID));
    const UID id = body.getEntityID();
    const UID brep = request.id(keys::modelSession::BrepID);
    const UID facets = request.id(keys::modelSession::FacetsID);
    const UID facetsVersion = request.id(keys::modelSession::FacetsVersion);
    const UID brepVersion = request.id(keys::modelSession::BrepVersion);
    EntityProperties properties;
    if (request.has(keys::modelSession::NewProperties))
        properties.buildFromConfiguration(request.record<PropertyGridCfg>(keys::modelSession::NewProperties), nullptr);
    m_model.topic<Changes>().admit(
        {.dataIDs = {brep, facets}, .dataVersions = {brepVersion, facetsVersion}, .dataParents = {id, id}});

    for (const UID former : {body.getBrepStorageObjectID(), body.getFacetsStorageObjectID()}) {
        if (former != brep && former != facets)
            m_model.state().removeEntity(former);
    }
    // Going by way of no entity drops what is loaded, also where only the version is new.
    body.replaceBrepStorageID(invalidUID);
    body.replaceBrepStorageID(brep);
    body.replaceFacetsStorageID(invalidUID);
    body.replaceFacetsStorageID(facets);

    body.getProperties().readFromProperties(properties, &m_model.tree().getRoot());
    m_model.topic<Parameters>().entityPlaced(body);
    for (const char* flag : {"geometryNeedsUpdate", "transformNeedsUpdate"}) {
        if (auto* needsUpdate = body.getProperties().getProperty<EntityPropertiesBoolean>(flag))
            needsUpdate->setValue(false);
    }

    if (!properties.isEmpty()) {
        m_model.client().redraw(id);
    } else {
        m_model.client().send(makeRequest(actions::modelSession::UpdateFacets)
                                  .add(keys::model::EntityID, id)
                                  .add(keys::model::ItemID, facets)
                                  .add(keys::meshViewer::ItemVersion, facetsVersion),
                              {{facets, facetsVersion}});
    }
}

/// The operations that have consumed one of the bodies, and the versions of all that they are built from.
JsonDocument Shapes::findDependentOperations(const Request& request) const
{
    std::vector<UID> ids, versions, operandIDs, operandVersions;
    for (const UID changed : request.ids(keys::model::IDList)) {
        const EntityGeometry* const operation = asBody(m_model.tree().require(changed).getParent());
        if (!operation || std::ranges::count(ids, operation->getEntityID()) > 0)
            continue;
        ids.push_back(operation->getEntityID());
        versions.push_back(operation->getEntityStorageVersion());

        for (EntityBase* child : operation->getChildrenList()) {
            if (const EntityGeometry* operand = asBody(child)) {
                operandIDs.insert(operandIDs.end(), {operand->getEntityID(), operand->getBrepStorageObjectID()});
                operandVersions.insert(operandVersions.end(),
                                       {operand->getEntityStorageVersion(), getBrepVersion(*operand)});
            }
        }
    }
    JsonDocument reply;
    reply.add(keys::model::IDList, ids)
        .add(keys::model::VersionList, versions)
        .add(keys::modelSession::InfoIDs, operandIDs)
        .add(keys::modelSession::InfoVersions, operandVersions);
    return reply;
}

JsonDocument Shapes::getBodiesForMeshing() const
{
    std::vector<UID> ids;
    collectBodies(m_model.tree().find(folders::Geometry), ids);
    JsonDocument reply;
    reply.add(keys::model::IDList, ids);
    return reply;
}

JsonDocument Shapes::isAnyConsumed(const Request& request) const
{
    const auto isConsumed = [this](const std::string& name) {
        const EntityBase* const entity = m_model.tree().find(name);
        return entity && asBody(entity->getParent());
    };
    JsonDocument reply;
    reply.add(keys::model::ResultBoolean, std::ranges::any_of(request.texts(keys::model::NameList), isConsumed));
    return reply;
}

void Shapes::propertiesEdited(EntityBase& entity)
{
    const auto* group = entity.getProperties().getProperty<EntityPropertiesEntityList>(parentGroupProperty);
    if (!group || !group->needsUpdate() || !dynamic_cast<EntityGeometry*>(&entity))
        return;
    EntityTree& tree = m_model.tree();
    const EntityBase* const folder = tree.find(group->getValueName());
    if (folder && folder->getParent() && EntityTree::isFolder(*folder) && folder != entity.getParent())
        tree.rename(entity, tree.makeUnique(folder->getName() + '/' + entity.getNameOnly()));
}

void Shapes::selectionChanged()
{
    const Entities selected = m_model.topic<Selection>().getTopmost();
    if (selected.size() == 1 && EntityTree::isFolder(*selected.front()) &&
        EntityName::isChildOf(selected.front()->getName(), folders::Geometry))
        announceGroup(selected.front());
}

void Shapes::announceGroup(const EntityBase* group)
{
    m_group = group ? group->getEntityID() : 0;
    m_model.events().post(
        modellerName,
        makeRequest(actions::modelSession::SetLatestParentGroup).add(keys::model::Name, group ? group->getName() : ""));
}

void Shapes::announceActiveSystem()
{
    const EntityBase* const system = m_model.tree().find(m_activeSystem);
    m_model.events().post(modellerName, makeRequest(actions::modelSession::ActivateCoordinateSystem)
                                            .add(keys::modelSession::ObjectName, system ? system->getName() : ""));
}

void Shapes::treeLoaded()
{
    m_activeSystem = 0;
    for (EntityBase* entity : EntityTree::getChildren(m_model.tree().find(folders::CoordinateSystems), true)) {
        const auto* system = dynamic_cast<const EntityCoordinateSystem*>(entity);
        if (system && system->getActive() && !system->getGlobal())
            m_activeSystem = system->getEntityID();
    }
    announceActiveSystem();
    announceGroup(m_model.tree().find(m_group));
}

/// The modeller knows both by name, so it must hear when that changes.
void Shapes::entityPlaced(EntityBase& entity)
{
    const UID id = entity.getEntityID();
    if (id == m_group)
        announceGroup(&entity);

    const auto* system = dynamic_cast<const EntityCoordinateSystem*>(&entity);
    if (system && system->getActive() && !system->getGlobal()) {
        if (std::exchange(m_activeSystem, id) == id)
            announceActiveSystem();
    } else if (id == m_activeSystem) {
        m_activeSystem = 0;
    }
}

void Shapes::entityGone(UID id)
{
    if (id == m_group)
        announceGroup(nullptr);
    m_hasLostActiveSystem |= id == m_activeSystem;
}

void Shapes::requestFinishing()
{
    if (!std::exchange(m_hasLostActiveSystem, false) || m_model.tree().find(m_activeSystem))
        return;
    m_activeSystem = 0;
    announceActiveSystem();
    for (EntityBase* entity : EntityTree::getChildren(m_model.tree().find(folders::CoordinateSystems), false)) {
        if (auto* system = dynamic_cast<EntityCoordinateSystem*>(entity); system && system->getGlobal()) {
            system->setActive(true);
            system->updateVisualizationItem();
        }
    }
}

void Shapes::serviceConnected(const std::string& name)
{
    if (name == modellerName && m_activeSystem != 0)
        announceActiveSystem();
}

} // namespace bv::modelService
