/*
 * Sets up the service's single application object, builds its tool bar page and works out which
 * blocks, projects and documents are selected. The constructor describes the buttons once and
 * binds them to their handlers; uiConnected later fills the page of a connected UI from these
 * descriptions. UI and model components are handed on to the entity handler as they arrive. A
 * change of the selection switches the buttons that depend on how many projects and documents are
 * selected.
 */
#include "ProjectTreeService/Service/Application.h"

#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalDocumentItem.h"
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalProjectItem.h"
#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/MessageQueuingScope.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace projectTree {

namespace {

constexpr char page[] = "Project";
constexpr char selectionGroup[] = "Selection";
constexpr char openButton[] = "Open";
constexpr char updateImageButton[] = "Update Image";

// The path must equal that of the button made in describeButtons. Both take page, group and name
// from the same constants, so a renamed button is still found by modelSelectionChanged.
std::string selectionButtonPath(const char* name)
{
    return bv::ToolBarButtonCfg(page, selectionGroup, name, "").getFullPath();
}

} // namespace

// The object is built on the first call, and the language guarantees that this happens once even
// with several threads. The private constructor rules out a second one from outside.
Application& Application::instance()
{
    static Application application;
    return application;
}

Application::Application() : ApplicationBase(serviceName)
{
    connectCallbacks();
    describeButtons();
    initiallySelectEntity(sceneName);
}

void Application::describeButtons()
{
    struct Command {
        const char* group;
        const char* subgroup;
        const char* name;
        const char* icon;
        void (Application::*run)();
        const char* toolTip;
        // Applies to each command that names no locks of its own. Opening is the one that asks for
        // the read lock alone.
        bv::LockTypes locks = bv::LockType::ModelWrite | bv::LockType::ModelRead;
    };
    // Commands of one group must stand next to each other, because uiConnected starts a group
    // whenever the name changes: a View command placed after the Management ones would add the
    // group View a second time.
    const Command commands[] = {
        {"View", "", "Show All", "Hierarchical/ShowAll", &Application::handleShowAll,
         "Show all items by expanding all collapsed subtrees."},
        {"Management", "", "Add Project", "Hierarchical/AddProject", &Application::handleAddProject,
         "Add an existing project."},
        {"Management", "", "Add Container", "Hierarchical/AddContainer", &Application::handleAddContainer,
         "Add a new container.\n"
         "+ Adding a container allows to group child projects in the same projects.\n"
         "+ All childs of a container are visible in the hierarchical project the container belongs to.\n"
         "- A container can not be opened separately."},
        {"Management", "", "Add Document", "Hierarchical/AddDocument", &Application::handleAddDocument,
         "Add a new document."},
        {selectionGroup, "", openButton, "Hierarchical/Open", &Application::handleOpenSelectedItems,
         "Open the selected project in a new Bravine instance.", bv::LockType::ModelRead},
        {selectionGroup, "", "Add Image", "Hierarchical/AddImage", &Application::handleAddCenterImageToBlock,
         "Add an image to the selected item."},
        {selectionGroup, "", "Remove Image", "Hierarchical/RemoveImage", &Application::handleRemoveCenterImageFromBlock,
         "Remove the image(s) from the selected item(s)."},
        {selectionGroup, "", updateImageButton, "Hierarchical/UpdateImage",
         &Application::handleUpdateCenterImageOfProject,
         "Update the image of the selected project(s) from the current projects' preview image."},
        {"Decoration", "Sub1", "Add Label", "Hierarchical/AddLabel", &Application::handleAddLabel,
         "Add a label to the hierarchical scene."},
        {"Decoration", "Sub1", "Add Image", "Hierarchical/AddSceneImage", &Application::handleAddImage,
         "Add a image to the hierarchical scene."},
    };
    // The reference holds only until the next emplace_back, which may move the buttons to new
    // memory, so it must not be kept beyond this pass.
    for (const Command& command : commands) {
        bv::ToolBarButtonCfg& button =
            m_buttons.emplace_back(page, command.group, command.subgroup, command.name, command.icon);
        button.setButtonLockFlags(command.locks).setButtonToolTip(command.toolTip);
        connectToolBarButton(button, this, command.run);
    }
}

void Application::uiConnected(bv::components::UiComponent* ui)
{
    m_entityHandler.setUIComponent(ui);

    // Lives until the end of the method and so spans all the menu messages below.
    const bv::MessageQueuingScope queuing(*this);
    ui->addMenuPage(page);
    std::string group;
    for (const bv::ToolBarButtonCfg& button : m_buttons) {
        // The subgroup is taken from the first button of a group only. A group with several
        // subgroups would need a check of its own.
        if (button.getGroup() != group) {
            group = button.getGroup();
            ui->addMenuGroup(page, group);
            if (!button.getSubGroup().empty())
                ui->addMenuSubGroup(page, group, button.getSubGroup());
        }
        ui->addMenuButton(button);
        ui->setControlToolTip(button.getFullPath(), button.getButtonToolTip());
    }
    ui->switchMenuTab(page);
}

void Application::modelConnected(bv::components::ModelComponent* model)
{
    m_entityHandler.setModelComponent(model);
}

void Application::modelSelectionChanged()
{
    // The selection can change while no UI is there to receive the button states.
    if (!isUiConnected())
        return;

    const size_t projects = getSelectedProjectInfos().size();
    const size_t documents = getSelectedDocumentInfos().size();
    // Updating needs at least one project, opening exactly one project or document. One project
    // plus one document therefore enables the update and disables opening; a single document does
    // the reverse. Both buttons are sent each time, so neither keeps a state from an earlier
    // selection.
    std::list<std::string> enabled;
    std::list<std::string> disabled;
    (projects > 0 ? enabled : disabled).push_back(selectionButtonPath(updateImageButton));
    (projects + documents == 1 ? enabled : disabled).push_back(selectionButtonPath(openButton));
    getUiComponent()->setControlsEnabledState(enabled, disabled);
}

// Reads the entity of each selected item. A failed read is logged, while an entity of another type
// is dropped without a message, since a selection may well mix blocks with decorations.
EntityHandler::Blocks Application::getSelectedBlocks() const
{
    EntityHandler::Blocks blocks;
    for (const bv::EntityInformation& information : getSelectedEntityInfos()) {
        std::unique_ptr<EntityBase> entity = bv::EntityAPI::readEntityFromEntityIDandVersion(information);
        if (!entity)
            BV_LOG_ERROR("Could not read entity from database: \"" << information.getEntityName() << '"');
        else if (auto block = entityCast<bv::EntityBlockHierarchicalBase>(std::move(entity)))
            blocks.push_back(std::move(block));
    }
    return blocks;
}

Application::Entities Application::getSelectedProjectInfos() const
{
    return getSelectedInfosOfType(bv::EntityBlockHierarchicalProjectItem::className());
}

Application::Entities Application::getSelectedDocumentInfos() const
{
    return getSelectedInfosOfType(bv::EntityBlockHierarchicalDocumentItem::className());
}

// Compares the exact type name, so an entity of a derived class with its own name would not match.
// An empty selection gives an empty list.
Application::Entities Application::getSelectedInfosOfType(const std::string& type) const
{
    Entities entities = getSelectedEntityInfos();
    entities.remove_if([&](const bv::EntityInformation& entity) { return entity.getEntityType() != type; });
    return entities;
}

} // namespace projectTree
