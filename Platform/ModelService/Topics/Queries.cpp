/*
 * Answers the questions of services about the open model: which entities there are, which are
 * selected, what a folder contains and which properties an entity has. Each handler looks its
 * entities up by name, ID, selection or parent and hands them to a shared helper: describe for
 * lists of entities, describeProperties for property grids, getFolderContent for folders.
 * Filtering is done on copies, so a question changes neither the selection nor an entity's
 * properties.
 */
#include "ModelService/Topics/Queries.h"

#include "ModelService/Topics/Selection.h"

#include "BVCADEntities/Annotations/EntityFaceAnnotation.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Actions/Model.h"
#include "BVGui/Properties/PropertyGridCfg.h"

namespace bv::modelService {

Queries::Queries(Model& model) : Topic(model)
{
    model.onService(actions::model::GetInformationFromName, this, &Queries::getByName);
    model.onService(actions::model::GetInformationFromID, this, &Queries::getByID);
    model.onService(actions::model::GetChildInformationFromName, this, &Queries::getChildrenByName);
    model.onService(actions::model::GetChildInformationFromID, this, &Queries::getChildrenByID);
    model.onService(actions::model::GetSelectedEntities, this, &Queries::getSelected);
    model.onService(actions::model::GetPropertiesFromName, this, &Queries::getPropertiesByName);
    model.onService(actions::model::GetPropertiesFromID, this, &Queries::getPropertiesByID);
    model.onService(actions::model::GetFolderItems, this, &Queries::getFolderItems);
    model.onService(actions::model::GetFolderIDsOfType, this, &Queries::getFolderIDs);
    model.onService(actions::model::GetCurrentVersion, this, &Queries::getVersion);
    model.onService(actions::model::GetVisualizationModelID, this, &Queries::getVisualizationModelID);
}

// One entity takes the same index in all four lists, so each pass must append to every one of
// them. No entities give four empty lists, not an empty reply.
JsonDocument Queries::describe(const std::vector<EntityInformation>& entities)
{
    std::vector<UID> ids, versions;
    // The views borrow the text instead of copying it, so they must be added to the reply while
    // the entities are still alive.
    std::vector<std::string_view> names, types;
    for (const EntityInformation& entity : entities) {
        ids.push_back(entity.getEntityID());
        versions.push_back(entity.getEntityVersion());
        names.push_back(entity.getEntityName());
        types.push_back(entity.getEntityType());
    }
    JsonDocument reply;
    reply.add(keys::model::IDList, ids)
        .add(keys::model::VersionList, versions)
        .add(keys::model::NameList, names)
        .add(keys::model::TypeList, types);
    return reply;
}

JsonDocument Queries::describe(const Entities& entities)
{
    return describe(std::vector<EntityInformation>(entities.begin(), entities.end()));
}

bool Queries::isOfClass(const EntityBase& entity, const std::string& className)
{
    // For these two classes the cast also accepts derived classes. Any other name must equal the
    // entity's own class name exactly, so a base class does not stand for its descendants there.
    if (className == EntityFaceAnnotation::className())
        return dynamic_cast<const EntityFaceAnnotation*>(&entity) != nullptr;
    if (className == EntityGeometry::className())
        return dynamic_cast<const EntityGeometry*>(&entity) != nullptr;
    return className.empty() || entity.getClassName() == className;
}

JsonDocument Queries::getByName(const Request& request) const
{
    Entities found;
    for (const std::string& name : request.texts(keys::model::NameList)) {
        // An empty name is dropped whatever the tree finds for it. Because unknown names are
        // skipped, the reply can be shorter than the question, and callers must match by the
        // returned names, not by position.
        if (EntityBase* entity = m_model.tree().find(name); entity && !name.empty())
            found.push_back(entity);
    }
    return describe(found);
}

/// Data entities are not in memory, and are reported without name and class.
JsonDocument Queries::getByID(const Request& request) const
{
    std::vector<EntityInformation> found;
    for (const UID id : request.ids(keys::model::IDList)) {
        // Memory is asked first, then the model state, which knows the current version of entities
        // that are not loaded. If 7 is in memory, 8 only in the state and 9 in neither, the reply
        // lists 7 and 8.
        if (const EntityBase* entity = m_model.tree().find(id)) {
            found.emplace_back(entity);
        } else if (const UID version = m_model.state().getCurrentEntityVersion(id); version != invalidUID) {
            // Appends an empty record and fills it in; back() on the next line is that same
            // record.
            found.emplace_back().setEntityID(id);
            found.back().setEntityVersion(version);
        }
    }
    return describe(found);
}

JsonDocument Queries::getChildrenByName(const Request& request) const
{
    const EntityBase* parent = m_model.tree().find(request.text(keys::model::ItemName));
    return describe(EntityTree::getChildren(parent, request.flag(keys::model::Recursive)));
}

JsonDocument Queries::getChildrenByID(const Request& request) const
{
    const EntityBase* parent = m_model.tree().find(request.id(keys::model::ItemID));
    return describe(EntityTree::getChildren(parent, request.flag(keys::model::Recursive)));
}

JsonDocument Queries::getSelected(const Request& request) const
{
    const std::string className = request.textOr(keys::model::SelectedType);
    // A copy of the selection, so erasing what is of another class leaves the user's selection as
    // it is.
    Entities selected = m_model.topic<Selection>().get();
    std::erase_if(selected, [&](const EntityBase* entity) { return !isOfClass(*entity, className); });
    return describe(selected);
}

JsonDocument Queries::getPropertiesByName(const Request& request) const
{
    // An unknown name gives a null entity, which describeProperties answers with two empty lists
    // rather than with an error.
    return describeProperties(m_model.tree().find(request.text(keys::model::EntityName)), request);
}

JsonDocument Queries::getPropertiesByID(const Request& request) const
{
    return describeProperties(m_model.tree().find(request.id(keys::model::EntityID)), request);
}

/// The filter names a group. Entities that have no property in it are left out.
JsonDocument Queries::describeProperties(EntityBase* top, const Request& request) const
{
    const bool recursive = request.flag(keys::model::Recursive);
    const std::string group = request.textOr(keys::model::Filter);
    std::vector<UID> ids;
    std::list<PropertyGridCfg> grids;
    // Three cases: nothing for an unknown entity, the subtree when the request is recursive, and
    // otherwise the entity alone.
    for (EntityBase* entity : !top ? Entities() : recursive ? EntityTree::getSubtree(*top) : Entities{top}) {
        // Properties are deleted from this copy while the loop walks the list of the original, so
        // the entity stays whole and the pointers in the loop stay valid.
        EntityProperties properties = entity->getProperties();
        for (const EntityPropertiesBase* property : entity->getProperties().getListOfAllProperties()) {
            // With the filter "Y axis", a "Min" in that group stays and a "Width" in another group
            // goes. An empty filter keeps everything.
            if (!group.empty() && property->getGroup() != group)
                properties.deleteProperty(EntityProperties::createKey(property->getName(), property->getGroup()));
        }
        // ID and grid are added together or not at all, which keeps the two lists parallel.
        if (!properties.isEmpty()) {
            ids.push_back(entity->getEntityID());
            properties.addToConfiguration(&m_model.tree().getRoot(), false, grids.emplace_back());
        }
    }
    JsonDocument reply;
    reply.add(keys::model::IDList, ids).add(keys::model::PropertiesList, grids);
    return reply;
}

Entities Queries::getFolderContent(const Request& request) const
{
    // The folder is looked up by name. Names and IDs are both drawn from this list, so the two
    // questions see the same entities for the same folder and depth.
    return EntityTree::getChildren(m_model.tree().find(request.text(keys::model::Folder)),
                                   request.flag(keys::model::Recursive));
}

JsonDocument Queries::getFolderItems(const Request& request) const
{
    std::vector<std::string_view> names;
    for (const EntityBase* entity : getFolderContent(request))
        names.push_back(entity->getName());
    JsonDocument reply;
    reply.add(keys::model::ResultList, names);
    return reply;
}

JsonDocument Queries::getFolderIDs(const Request& request) const
{
    const std::string className = request.text(keys::model::Type);
    std::vector<UID> ids;
    for (const EntityBase* entity : getFolderContent(request)) {
        // The same rule as for the selection: derived kinds count for the two special classes, and
        // an empty type returns the IDs of all the content.
        if (isOfClass(*entity, className))
            ids.push_back(entity->getEntityID());
    }
    JsonDocument reply;
    reply.add(keys::model::ResultList, ids);
    return reply;
}

JsonDocument Queries::getVisualizationModelID() const
{
    JsonDocument reply;
    // The ID is that of the model the client has open. It is passed on unchecked, so 0, which the
    // property grid takes as no open model, can be the answer.
    reply.add(keys::model::ResultUID, m_model.client().getModelID());
    return reply;
}

} // namespace bv::modelService
