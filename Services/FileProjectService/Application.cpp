/*
 * Puts a menu page with three buttons into the client and turns each press into an action message
 * sent back to that client. The constructor builds the buttons and ties them to their handlers;
 * uiConnected later shows them, then asks the client to initialize its file-manager API. The
 * handlers share sendToConnector, which differs per command only in the action and the name used
 * for logging.
 */
#include "FileProjectService/Application.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/FileManager.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVServiceFoundation/Application/MessageQueuingScope.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace fileProject {

namespace {

constexpr char page[] = "Project";
constexpr char management[] = "Management";
constexpr char versioning[] = "Versioning";

// The lock flags are the same for the three buttons, so each is tied to both reading and writing
// of the model.
bv::ToolBarButtonCfg createButton(const char* group, const char* name, const char* icon, const char* toolTip)
{
    return bv::ToolBarButtonCfg(page, group, name, icon)
        .setButtonToolTip(toolTip)
        .setButtonLockFlags(bv::LockType::ModelWrite | bv::LockType::ModelRead);
}

} // namespace

Application& Application::instance()
{
    static Application application;
    return application;
}

Application::Application()
    : ApplicationBase("FileProjectService"),
      m_initialize(createButton(management, "Initialize", "Default/FileProjectInitialize", "Initialize the project.")),
      m_commit(
          createButton(versioning, "Commit", "Default/FileProjectCommit", "Commit changes to the versioning system.")),
      m_checkout(createButton(versioning, "Checkout", "Default/FileProjectCheckout",
                              "Checkout a specific version from the versioning system."))
{
    // The buttons are members initialized above, so they are complete by the time they are
    // connected.
    connectToolBarButton(m_initialize, this, &Application::handleInitializeProject);
    connectToolBarButton(m_commit, this, &Application::handleCommit);
    connectToolBarButton(m_checkout, this, &Application::handleCheckout);
}

void Application::uiConnected(bv::components::UiComponent* ui)
{
    // Lives until the end of the method, so it spans the menu calls as well as the final message.
    const bv::MessageQueuingScope queuing(*this);
    ui->addMenuPage(page);
    ui->addMenuGroup(page, management);
    ui->addMenuButton(m_initialize);
    ui->addMenuGroup(page, versioning);
    ui->addMenuButton(m_commit);
    ui->addMenuButton(m_checkout);
    // Tool tips are set by the full path of a control, so this follows the adding of the buttons.
    for (const bv::ToolBarButtonCfg* button : {&m_initialize, &m_commit, &m_checkout})
        ui->setControlToolTip(button->getFullPath(), button->getButtonToolTip());
    ui->switchMenuTab(page);
    ui->sendMessage(bv::JsonDocument().add(bv::keys::Action, bv::actions::fileManager::InitializeApi));
}

void Application::modelSelectionChanged()
{
    if (isUiConnected())
        getUiComponent()->setControlsEnabledState({}, {});
}

void Application::handleInitializeProject()
{
    sendToConnector(bv::actions::fileManager::InitializeNewProject, "Application::handleInitializeProject");
}

void Application::handleCommit()
{
    sendToConnector(bv::actions::fileManager::Commit, "Application::handleCommit");
}

void Application::handleCheckout()
{
    sendToConnector(bv::actions::fileManager::Checkout, "Application::handleCheckout");
}

// Without a connected client the command is dropped, not kept for later; the log entry under the
// caller's name is the only trace.
void Application::sendToConnector(const char* action, const char* origin)
{
    if (isUiConnected())
        sendMessage(true, bv::serviceNames::Ui, bv::JsonDocument().add(bv::keys::Action, action));
    else
        BV_LOG_AS(origin, bv::ERROR_LOG, "UI not connected");
}

} // namespace fileProject
