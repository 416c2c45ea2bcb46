/*
 * Passes script orders from the session to a ScriptHost process and hands its replies back. The
 * constructor ties both Python actions to one forwarding method, and initialize builds the link
 * with the session's data and database login. From then on the callbacks for services that come
 * and go keep the link's addresses current. The link is null until initialize has run, so the
 * other methods check it first. Shutdown ends the login and the process explicitly.
 */
#include "ScriptHostService/Application/Application.h"

#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Python.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVScriptHostLink/Link/SubprocessManager.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Processes/DynamicLibrary.h"

namespace bv::scriptHostService {

namespace {

/// ScriptHost lies beside this library in a deployment.
std::filesystem::path scriptHostProgram()
{
    // Only its address matters: it lies within this library, so the file that contains it is the
    // library itself, whatever program loaded it.
    static const char marker = 0;
    return DynamicLibrary::getFileContaining(&marker).parent_path() / "ScriptHost";
}

} // namespace

Application::Application() : ApplicationBase("ScriptHostService")
{
    connectAction({actions::python::ExecuteScripts, actions::python::ExecuteCommand}, this, &Application::forward);
}

Application::~Application() = default;

void Application::initialize()
{
    scripthost::LinkOptions options;
    options.serviceName = "ScriptHostService";
    options.packageEnvironment = "core-packages";
    options.sessionID = getSessionID();
    options.owner = getDbUserCollection();
    options.project = getCollectionName();
    options.sessionCount = getSessionCount();
    options.serviceID = getServiceID();
    options.program = scriptHostProgram();
    options.restartWhenAsked = true;
    // The UI is looked up at each message rather than captured, so text that arrives while no UI
    // is connected is dropped instead of going through a stale pointer.
    options.display = [this](const std::string& text) {
        if (components::UiComponent* ui = getUiComponent())
            ui->displayMessage(text);
    };
    m_link = std::make_unique<scripthost::SubprocessManager>(std::move(options));
    m_link->setDataBaseInfo({getDataBaseURL(), getSiteID(), getCollectionName(), getDataBaseUserName(),
                             getDataBaseUserPassword(), getSessionServiceURL(), getProjectName()});
    // A model or UI that connected before the link existed was skipped by its callback, so its
    // address is caught up here.
    if (const components::ModelComponent* model = getModelComponent())
        m_link->setModelUrl(model->getServiceURL());
    if (const components::UiComponent* ui = getUiComponent())
        m_link->setFrontendUrl(ui->getServiceURL());
}

void Application::uiConnected(components::UiComponent* ui)
{
    if (m_link)
        m_link->setFrontendUrl(ui->getServiceURL());
}

void Application::uiDisconnected(const components::UiComponent*)
{
    if (m_link)
        m_link->setFrontendUrl("");
}

void Application::modelConnected(components::ModelComponent* model)
{
    if (m_link)
        m_link->setModelUrl(model->getServiceURL());
}

void Application::modelDisconnected(const components::ModelComponent*)
{
    if (m_link)
        m_link->setModelUrl("");
}

void Application::preShutdown()
{
    // The process ends without destructors, and the runner's database login should not outlive it, nor what the
    // runner left in its user's environments.
    if (m_link) {
        m_link->endDatabaseLogin();
        m_link->endSubprocessNow();
    }
}

void Application::shuttingDown()
{
    // The link is not reset, so when both hooks are called the same two steps are asked of it
    // again.
    preShutdown();
}

void Application::logFlagsChanged(const LogFlags& flags)
{
    // Flags go only to a runner that is connected; a change of flags does not start one.
    if (!m_link || !m_link->isConnected())
        return;
    JsonDocument request;
    request.add("action", actions::logger::SetFlags);
    // The array is built with the request's own allocator because a rapidjson value does not own
    // its memory, and it has to live as long as the document.
    request.getWriter().add("LogFlags", logFlagsToJsonArray(flags, request.GetAllocator()));
    std::string ignored;
    m_link->sendRequest(request, ignored);
}

std::string Application::forward(JsonDocument& request)
{
    if (!m_link)
        return ReturnMessage::toJson(ReturnMessage::Failed, "The script runner is not set up yet");
    std::string reply;
    // True means that a reply came, and it is returned untouched, even if it reports a failed
    // script.
    if (m_link->sendRequest(request, reply))
        return reply;
    // How the runner ended, and at which bound when the watch of its sandbox ended it, is what the user needs to know.
    std::string reason = "The script runner ended without an answer";
    // The link's description, when there is one, follows after a colon; otherwise the general
    // sentence stands alone.
    if (const std::string end = m_link->describeMissingAnswer(); !end.empty())
        reason += ": " + end;
    return ReturnMessage::toJson(ReturnMessage::Failed, reason);
}

} // namespace bv::scriptHostService
