/*
 * Carries out the user's creating, deleting, renaming and context menu requests on the tree. The
 * tool bar buttons and client actions are bound in the constructor. Deleting and renaming first
 * ask the other topics, which can object by throwing while the tree is still unchanged. Creating,
 * deleting and renaming each end in one commit, and the client is told of new names and selections
 * along the way.
 */
#include "ModelService/Topics/Editing.h"

#include "ModelService/Core/ProjectType.h"
#include "ModelService/Topics/Selection.h"
#include "ModelService/Topics/ToolBar.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Text/EntityName.h"
#include "BVGui/Events/MenuRequestEvent.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVModelEntities/Setup/EntityMaterial.h"
#include "BVModelEntities/Setup/EntityParameter.h"

#include <algorithm>

namespace bv::modelService {

template <class T>
void Editing::createNumbered(const char* folder, const std::string& stem)
{
    EntityTree& tree = m_model.tree();
    std::unique_ptr<T> entity = tree.create<T>(tree.makeNumbered(std::string(folder) + '/' + stem));
    entity->setTreeItemEditable(true);
    // Types without createProperties(), such as a plain container, can use this template too; the
    // call is then left out when compiling.
    if constexpr (requires { entity->createProperties(); })
        entity->createProperties();

    // Ownership passes to the tree here, so the code below works with the reference that place()
    // returns.
    const EntityBase& created = tree.place(std::move(entity));
    m_model.client().select(created.getEntityID());
    m_model.commit("Created " + created.getName());
}

Editing::Editing(Model& model) : Topic(model)
{
    model.onClient(actions::modelSession::ItemRenamed, this, &Editing::rename);
    model.onClient(actions::uiEvent::CreateContextMenu, this, &Editing::createMenu);

    ToolBar& toolBar = model.topic<ToolBar>();
    toolBar.add({"Edit", "Delete", "Delete", "Delete the selected items.", [this] { deleteSelected(); }, "Del",
                 [this] { return !getDeletable().empty(); }});
    toolBar.add({.group = "Create",
                 .name = "Create Material",
                 .icon = "AddMaterial",
                 .toolTip = "Create a material that shapes can be made of.",
                 .press = [this] { createNumbered<EntityMaterial>(folders::Materials, "material"); },
                 .features = ProjectType::Modelling});
    toolBar.add({.group = "Create",
                 .name = "Create Parameter",
                 .icon = "AddParameter",
                 .toolTip = "Create a named value for use in expressions.",
                 .press = [this] { createNumbered<EntityParameter>(folders::Parameters, "parameter"); },
                 .features = ProjectType::Modelling | ProjectType::Circuits});
    // The button is enabled only while findPlaceForGroup() finds something, and the press handler
    // depends on that because it dereferences the result.
    toolBar.add({.group = "Create",
                 .name = "Create Group",
                 .icon = "AddGroup",
                 .toolTip = "Create a group in the selected folder. New shapes go into the group that is selected.",
                 .press = [this] { createNumbered<EntityContainer>(findPlaceForGroup()->getName().c_str(), "group"); },
                 .isEnabled = [this] { return findPlaceForGroup() != nullptr; }});
}

// A single selected folder wins. With anything else selected, the group goes to the geometry
// folder, and the result is null in a project that has none.
const EntityBase* Editing::findPlaceForGroup() const
{
    const Entities selected = m_model.topic<Selection>().getTopmost();
    if (selected.size() == 1 && EntityTree::isFolder(*selected.front()))
        return selected.front();
    return m_model.tree().find(folders::Geometry);
}

/// Selecting a folder selects its content too, but deleting a protected folder must not empty it.
Entities Editing::getDeletable() const
{
    Entities entities = m_model.topic<Selection>().getTopmost();
    // The root has no parent and is left out even if it is marked as deletable.
    std::erase_if(entities, [](const EntityBase* entity) { return !entity->getDeletable() || !entity->getParent(); });
    return entities;
}

void Editing::deleteSelected()
{
    const Entities selected = getDeletable();
    Entities affected;
    std::vector<UID> ids;
    for (EntityBase* entity : selected) {
        std::ranges::copy(EntityTree::getSubtree(*entity), std::back_inserter(affected));
        ids.push_back(entity->getEntityID());
    }
    // The topics get the full subtrees, not just the selected tops, so that they can also object
    // to the loss of something deep inside. This must come before the first removal, or an
    // objection would leave the deletion half done.
    m_model.tellTopics(&Topic::checkDeletion, affected);

    // The name is copied now because the entity no longer exists when the messages are written.
    const std::string what = ids.size() == 1 ? selected.front()->getName() : std::to_string(ids.size()) + " items";
    // Each ID is looked up afresh, since removing one entity may already have taken another one
    // with it.
    for (const UID id : ids) {
        if (EntityBase* entity = m_model.tree().find(id))
            m_model.tree().remove(*entity);
    }
    m_model.commit("Deleted " + what);
    m_model.client().print(ids.size() == 1 ? '"' + what + "\" is deleted." : what + " are deleted.");
}

void Editing::checkName(EntityBase& entity, const std::string& shortName, const std::string& newName) const
{
    if (!entity.getTreeItemEditable())
        throw Refusal('"' + entity.getName() + "\" cannot be renamed.");
    // "/" separates the folders of a path; a name of blanks, or with a line break or tab, shows as nothing.
    if (shortName.find_first_not_of(" \t\n\r\v\f") == std::string::npos || shortName.find('/') != std::string::npos)
        throw Refusal("A name can neither be empty nor contain \"/\".");
    // The unsigned type matters: in UTF-8, letters such as "ä" consist of bytes above 0x7f, which
    // a signed char would hold as negative numbers, and the test for less than 0x20 would refuse
    // them.
    if (std::ranges::any_of(shortName, [](unsigned char character) { return character < 0x20 || character == 0x7f; }))
        throw Refusal("A name cannot contain a line break, a tab or another control character.");
    if (m_model.tree().find(newName))
        throw Refusal("There is already an item named \"" + newName + "\".");
    // The topics are asked last, when the name is known to be well formed and free.
    m_model.tellTopics(&Topic::checkRenaming, entity, newName);
}

void Editing::rename(const Request& request)
{
    const std::string shortName = request.text(keys::model::ItemName);
    EntityBase& entity = m_model.tree().require(request.id(keys::ui::ModelID));
    const std::string formerName = entity.getName();
    const std::string folder = EntityName::getParentPath(formerName);
    // The client sends just the last part of the name: "c" for "A/b" gives "A/c". An item at the
    // top level has no folder to put in front.
    const std::string newName = folder.empty() ? shortName : folder + '/' + shortName;
    if (newName == formerName)
        return;

    try {
        checkName(entity, shortName, newName);
    } catch (const Refusal&) {
        // The old name is sent back so that the client doesn't go on showing the refused one. The
        // Refusal then travels on to the caller.
        showName(entity);
        throw;
    }

    m_model.tree().rename(entity, newName);
    m_model.client().send(makeRequest(actions::modelSession::RenameEntity)
                              .add(keys::modelSession::PathFrom, formerName)
                              .add(keys::modelSession::PathTo, newName));
    // The names of all members contain the path of the renamed entity, so they have changed with
    // it and are sent one by one.
    for (const EntityBase* member : EntityTree::getSubtree(entity))
        showName(*member);
    m_model.commit("Renamed " + formerName + " to " + shortName);
}

void Editing::showName(const EntityBase& entity)
{
    m_model.client().send(makeRequest(actions::modelSession::SetEntityName)
                              .add(keys::model::ItemID, entity.getEntityID())
                              .add(keys::model::ItemName, entity.getName()));
}

ReturnMessage Editing::createMenu(const Request& request) const
{
    const auto event = request.record<MenuRequestEvent>(keys::uiEvent::Event);
    const MenuRequestData* const data = event.getRequestData();
    MenuCfg menu;
    // A request without data gets an empty menu, not an error. Otherwise the entity is looked up
    // by ID first and by name if that fails, and it fills in the menu itself.
    if (data) {
        EntityBase* entity = m_model.tree().find(data->getEntityID());
        if (!entity)
            entity = &m_model.tree().require(data->getEntityName());
        entity->fillContextMenu(data, menu);
    }
    return ReturnMessage::ok(menu.toJson());
}

} // namespace bv::modelService
