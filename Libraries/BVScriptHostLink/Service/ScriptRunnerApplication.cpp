/*
 * Ties a session service to its ScriptHost link. Running the application collects the session's
 * details into the link options, creates the link and hands it the database, UI and model.
 * Connection events then keep the link's URLs current, and the selection decides whether the run
 * button is enabled. The link pointer is null until the application runs, so each handler that
 * uses it checks it first.
 */
#include "BVScriptHostLink/Service/ScriptRunnerApplication.h"

#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVScriptHostLink/Link/SubprocessManager.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <list>

namespace bv::scripthost {

ScriptRunnerApplication::ScriptRunnerApplication(const std::string& serviceName, std::string page,
                                                 std::vector<std::string> groups, std::string packageEnvironment)
    : ApplicationBase(serviceName, serviceName, std::make_unique<AbstractUiNotifier>(),
                      std::make_unique<AbstractModelNotifier>()),
      m_page(std::move(page)), m_groups(std::move(groups)), m_packageEnvironment(std::move(packageEnvironment))
{}

// Defined here, where SubprocessManager is a complete type, as the unique_ptr member needs that to
// delete it.
ScriptRunnerApplication::~ScriptRunnerApplication() = default;

void ScriptRunnerApplication::uiConnected(components::UiComponent* ui)
{
    // A UI that connects before the link exists is not lost: run() asks for the connected UI and
    // model itself.
    if (m_link)
        m_link->setFrontendUrl(ui->getServiceURL());
    // Queuing spans the whole menu setup, including the first enabled state. A return added in
    // between would have to turn it off again.
    enableMessageQueuing(serviceNames::Ui, true);
    ui->addMenuPage(m_page);
    for (const std::string& group : m_groups)
        ui->addMenuGroup(m_page, group);
    for (const ToolBarButtonCfg& button : m_buttons)
        ui->addMenuButton(button);
    modelSelectionChanged();
    enableMessageQueuing(serviceNames::Ui, false);
}

void ScriptRunnerApplication::uiDisconnected(const components::UiComponent*)
{
    // An empty URL is not sent, so the next ScriptHost to connect is told of no UI.
    if (m_link)
        m_link->setFrontendUrl({});
}

void ScriptRunnerApplication::modelConnected(components::ModelComponent* model)
{
    if (m_link)
        m_link->setModelUrl(model->getServiceURL());
}

void ScriptRunnerApplication::modelDisconnected(const components::ModelComponent*)
{
    if (m_link)
        m_link->setModelUrl({});
}

void ScriptRunnerApplication::modelSelectionChanged()
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    // The derived class must have filled m_buttons with at least two entries before a UI connects,
    // since index 1 is read unchecked.
    const std::list<std::string> run{m_buttons[1].getFullPath()};
    if (getSelectedEntities().empty())
        ui->setControlsEnabledState({}, run);
    else
        ui->setControlsEnabledState(run, {});
}

void ScriptRunnerApplication::run()
{
    // A second call leaves the existing link and its ScriptHost untouched.
    if (m_link) {
        BV_LOG_ERROR("Application already in run mode");
        return;
    }
    LinkOptions options;
    options.serviceName = getServiceName();
    options.packageEnvironment = m_packageEnvironment;
    options.sessionID = getSessionID();
    options.owner = getDbUserCollection();
    options.project = getCollectionName();
    options.sessionCount = getSessionCount();
    options.serviceID = getServiceID();
    // The UI is looked up for each piece of output, because it can connect and disconnect during
    // the link's life. Without one, the text is not displayed.
    options.display = [this](const std::string& text) {
        if (components::UiComponent* ui = getUiComponent())
            ui->displayMessage(text);
    };
    // Called after the standard values are set and before the options are moved, so an override
    // can change any of them.
    completeLinkOptions(options);
    m_link = std::make_unique<SubprocessManager>(std::move(options));
    // The values are matched to the members of DataBaseInfo by position, so their order must
    // follow that struct. With a session service URL, the link keeps these details back and gets
    // ScriptHost a login of the project.
    m_link->setDataBaseInfo({getDataBaseURL(), getSiteID(), getCollectionName(), getDataBaseUserName(),
                             getDataBaseUserPassword(), getSessionServiceURL(), getProjectName()});
    if (components::UiComponent* ui = getUiComponent())
        m_link->setFrontendUrl(ui->getServiceURL());
    if (components::ModelComponent* model = getModelComponent())
        m_link->setModelUrl(model->getServiceURL());
}

void ScriptRunnerApplication::preShutdown()
{
    // The process ends without destructors, and the runner's database login should not outlive it.
    if (m_link)
        m_link->endDatabaseLogin();
}

void ScriptRunnerApplication::shuttingDown()
{
    // Running this step twice does no harm, as ending a login that is already gone does nothing.
    preShutdown();
}

void ScriptRunnerApplication::logFlagsChanged(const LogFlags& flags)
{
    // Sending a request would start a ScriptHost if none ran, which a mere change of flags should
    // not do.
    if (!m_link || !m_link->isConnected())
        return;
    BV_LOG_DETAILED("Updating log flags");
    JsonDocument request;
    request.add("action", actions::logger::SetFlags);
    JsonValue names(rapidjson::kArrayType);
    // The names are allocated from the request's own allocator, because AddMember moves the array
    // into the request without copying it.
    addLogFlagsToJsonArray(flags, names, request.GetAllocator());
    request.AddMember("LogFlags", names, request.GetAllocator());
    std::string reply;
    // Waits its turn behind a running request, so this call can block until that script ends. The
    // reply is not looked at.
    m_link->sendRequest(request, reply);
}

} // namespace bv::scripthost
