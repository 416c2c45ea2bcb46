#include "FdtdSolverService/Application/Application.h"

#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Picks.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVGui/Types/LockType.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVScriptHostLink/Link/SubprocessManager.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <set>

namespace bv::fdtd {

namespace {

constexpr char page[] = "OpenEMS";
constexpr char solversFolder[] = "Solvers/";

struct Button {
    const char* group;
    const char* text;
    const char* icon;
    void (Application::*press)();
};

} // namespace

Application::Application()
    : ApplicationBase("FdtdSolverService", "FdtdSolverService", std::make_unique<AbstractUiNotifier>(),
                      std::make_unique<AbstractModelNotifier>()),
      m_progress([this](int percentage) {
          if (components::UiComponent* ui = getUiComponent())
              ui->setProgress(percentage);
      })
{
    const Button buttons[] = {
        {"Solver", "Create Solver", "Default/AddSolver", &Application::createSolver},
        {"Solver", "Run Solver", "Default/RunSolver", &Application::runSolver},
        {"Ports", "Add Lumped Port", "Default/FaceSelect", &Application::addLumpedPort},
        {"Ports", "Add Microstrip Port", "Default/FaceSelect", &Application::addMicrostripPort},
        {"Ports", "Add Waveguide Port", "Default/FaceSelect", &Application::addWaveguidePort},
        {"Field Dumps", "Add Field Dump", "Default/FieldDumpVisible", &Application::addFieldDump},
        {"Field Dumps", "Add Farfield Dump", "Default/FieldDumpVisible", &Application::addFarfieldDump},
    };
    for (const Button& button : buttons) {
        ToolBarButtonCfg& description = m_buttons.emplace_back(page, button.group, button.text, button.icon);
        description.setButtonLockFlags(LockType::ModelWrite);
        connectToolBarButton(description, this, button.press);
    }
}

Application::~Application() = default;

void Application::uiConnected(components::UiComponent* ui)
{
    if (m_link)
        m_link->setFrontendUrl(ui->getServiceURL());
    enableMessageQueuing(serviceNames::Ui, true);
    ui->addMenuPage(page);
    for (const char* group : {"Solver", "Ports", "Field Dumps"})
        ui->addMenuGroup(page, group);
    for (const ToolBarButtonCfg& button : m_buttons)
        ui->addMenuButton(button);
    modelSelectionChanged();
    enableMessageQueuing(serviceNames::Ui, false);
}

void Application::uiDisconnected(const components::UiComponent*)
{
    if (m_link)
        m_link->setFrontendUrl({});
}

void Application::modelConnected(components::ModelComponent* model)
{
    if (m_link)
        m_link->setModelUrl(model->getServiceURL());
}

void Application::modelDisconnected(const components::ModelComponent*)
{
    if (m_link)
        m_link->setModelUrl({});
}

void Application::modelSelectionChanged()
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    const std::list<std::string> run{m_buttons[1].getFullPath()};
    if (getSelectedEntities().empty())
        ui->setControlsEnabledState({}, run);
    else
        ui->setControlsEnabledState(run, {});
}

void Application::run()
{
    if (m_link) {
        BV_LOG_ERROR("Application already in run mode");
        return;
    }
    scripthost::LinkOptions options;
    options.serviceName = getServiceName();
    options.packageEnvironment = "OpenEMS-packages";
    options.sessionID = getSessionID();
    options.sessionCount = getSessionCount();
    options.serviceID = getServiceID();
    options.display = [this](const std::string& text) {
        if (components::UiComponent* ui = getUiComponent())
            ui->displayMessage(text);
    };
    options.observeCapture = [this](const std::string& text) { m_progress.observe(text); };
    m_link = std::make_unique<scripthost::SubprocessManager>(std::move(options));
    m_link->setDataBaseInfo(
        {getDataBaseURL(), getSiteID(), getCollectionName(), getDataBaseUserName(), getDataBaseUserPassword()});
    if (components::UiComponent* ui = getUiComponent())
        m_link->setFrontendUrl(ui->getServiceURL());
    if (components::ModelComponent* model = getModelComponent())
        m_link->setModelUrl(model->getServiceURL());
}

void Application::logFlagsChanged(const LogFlags& flags)
{
    if (!m_link || !m_link->isConnected())
        return;
    BV_LOG_DETAILED("Updating log flags");
    JsonDocument request;
    request.add("action", actions::logger::SetFlags);
    JsonValue names(rapidjson::kArrayType);
    addLogFlagsToJsonArray(flags, names, request.GetAllocator());
    request.AddMember("LogFlags", names, request.GetAllocator());
    std::string reply;
    m_link->sendRequest(request, reply);
}

std::string Application::firstFreeName(const std::string& prefix, const std::list<std::string>& taken)
{
    const std::set<std::string> names(taken.begin(), taken.end());
    for (int number = 1;; ++number) {
        std::string name = prefix + std::to_string(number);
        if (!names.contains(name))
            return name;
    }
}

std::vector<std::string> Application::getSelectedSolvers() const
{
    std::list<EntityInformation> selected;
    ModelServiceAPI::getSelectedEntityInformation(selected);
    std::set<std::string> names;
    for (const EntityInformation& entity : selected) {
        const std::string& name = entity.getEntityName();
        if (!name.starts_with(solversFolder))
            continue;
        names.insert(name.substr(0, name.find('/', std::char_traits<char>::length(solversFolder))));
    }
    std::vector<std::string> solvers;
    if (names.empty())
        return solvers;
    std::list<EntityInformation> information;
    ModelServiceAPI::getEntityInformation(ModelServiceAPI::Names(names.begin(), names.end()), information);
    for (const EntityInformation& entity : information) {
        if (entity.getEntityType() == "EntitySolverOpenEMS")
            solvers.push_back(entity.getEntityName());
    }
    return solvers;
}

} // namespace bv::fdtd
