#include "CircuitSolverService/Application/Application.h"

#include "BVBlockEntities/Circuits/EntityBlockCircuitSubcircuit.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGui/Types/LockType.h"
#include "BVGuiAPI/Requests/Frontend.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "CircuitSolverService/Results/SimulationResults.h"

#include <functional>
#include <iomanip>
#include <sstream>

#include <unistd.h>

namespace bv::circuits {

namespace {

constexpr char page[] = "Circuit Simulator";
constexpr char editGroup[] = "Edit";
constexpr char simulateGroup[] = "Simulate";
constexpr char runButton[] = "Circuit Simulator:Simulate:Run Simulation";
// Below the 108 bytes of a socket address, with room for the terminating zero.
constexpr size_t longestSocketPath = 100;

} // namespace

Application& Application::instance()
{
    static Application* const application = new Application;
    return *application;
}

Application::Application()
    : ApplicationBase("CircuitSolverService", "CircuitSolverService", std::make_unique<AbstractUiNotifier>(),
                      std::make_unique<AbstractModelNotifier>())
{
    SimulationResults::getInstance().setApplication(this);
    initiallySelectFirstChildEntityOf("Circuits");
}

std::filesystem::path Application::makeSocketPath(const std::string& sessionID, const std::filesystem::path& folder)
{
    const std::filesystem::path plain = folder / ("CircuitSolverService_" + String::toBase64Url(sessionID));
    if (plain.string().size() <= longestSocketPath)
        return plain;
    std::ostringstream hashed;
    hashed << "CircuitSolverService_" << std::hex << std::setw(16) << std::setfill('0')
           << std::hash<std::string>{}(sessionID);
    if ((folder / hashed.str()).string().size() <= longestSocketPath)
        return folder / hashed.str();
    // A temporary folder of a long name leaves no room, and the system's own is short.
    return std::filesystem::path("/tmp") / hashed.str();
}

void Application::initialize()
{
    // The socket lives in a private folder, which goes when the service ends, however often it is told to end in
    // the middle of a run; a socket alone in the temporary folder would stay. A temporary folder of a long name would
    // leave no room for the socket's name, and the system's own is short.
    std::filesystem::path parent = std::filesystem::temp_directory_path();
    if (makeSocketPath("", parent / "bravine-circuit-XXXXXX").string().size() > longestSocketPath)
        parent = "/tmp";
    m_socketFolder = std::make_unique<ScratchFolder>("bravine-circuit", parent);
    // The executor gets the full path, so that it needs no temporary folder of the same name. Session IDs are unique
    // only within one hub, and two services of the same path would take over each other's executors: the process ID
    // keeps them apart.
    m_serverName = makeSocketPath(getSessionID() + ':' + std::to_string(getpid()), m_socketFolder->getPath()).string();
    m_link = std::make_unique<QtWrapper>();
    m_link->run(m_serverName, {[this] { executorDisconnected(); }, [this] { killUnresponsiveExecutor(); }});
}

void Application::uiConnected(components::UiComponent* ui)
{
    enableMessageQueuing(serviceNames::Ui, true);
    ui->addMenuPage(page);
    ui->addMenuGroup(page, editGroup);
    ui->addMenuGroup(page, simulateGroup);
    const std::tuple<const char*, const char*, const char*, void (Application::*)()> buttons[] = {
        {editGroup, "Add Circuit", "Default/AddCircuit", &Application::addCircuit},
        {editGroup, "Add Solver", "Default/CreateCircuitSolver", &Application::createSolver},
        {simulateGroup, "Run Simulation", "Default/RunCircuitSimulation", &Application::runSolver}};
    for (const auto& [group, name, icon, function] : buttons) {
        ToolBarButtonCfg button(page, group, name, icon);
        button.setButtonLockFlags(LockType::ViewWrite | LockType::ViewRead | LockType::ModelWrite);
        ui->addMenuButton(button);
        connectToolBarButton(button.getFullPath(), std::bind_front(function, this));
    }
    m_blockHandler.setUIComponent(ui);
    m_blockHandler.fillGraphicsPicker(getBasicServiceInformation());
    SimulationResults::getInstance().setUIComponent(ui);
    modelSelectionChanged();
    enableMessageQueuing(serviceNames::Ui, false);
}

void Application::modelConnected(components::ModelComponent* model)
{
    m_blockHandler.setModelComponent(model);
    SimulationResults::getInstance().setModelComponent(model);
}

void Application::modelSelectionChanged()
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    ui->setControlsEnabled({runButton}, !getSelectedEntities().empty());
}

void Application::logFlagsChanged(const LogFlags& flags)
{
    if (ConnectionManager* const link = m_link ? m_link->getConnectionManager() : nullptr)
        link->send("SetLogFlags", std::to_string(flags.toUnderlying()));
}

ReturnMessage Application::graphicsItemDoubleClicked(const GraphicsDoubleClickEvent& event)
{
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation(event.getItemUid(), information))
        return ReturnMessage::failed();
    if (information.getEntityType() != EntityBlockCircuitSubcircuit::className())
        return ReturnMessage::ok();
    const std::unique_ptr<EntityBlockCircuitSubcircuit> block =
        EntityAPI::read<EntityBlockCircuitSubcircuit>(information);
    if (!block)
        return ReturnMessage::ok();

    std::string name = block->getSubcircuitName();
    const std::list<std::string> circuits = ModelServiceAPI::getListOfFolderItems("Circuits", false);
    components::UiComponent* const ui = getUiComponent();
    if (name.empty()) {
        if (ui)
            ui->displayMessage("\n[Subcircuit] No circuit selected. Please select a circuit in the properties of the "
                               "subcircuit block.\n");
        Frontend::displayTemporaryStateMessage("No circuit selected", 5000);
        return ReturnMessage::ok();
    }
    name = CircuitNetlistBuild::definitionPath(name);
    if (std::ranges::find(circuits, name) != circuits.end()) {
        Frontend::setEntitySelected(name, true, true, true);
        return ReturnMessage::ok();
    }
    if (ui)
        ui->displayMessage("\n[Subcircuit] The selected circuit \"" + name + "\" does not exist.\n");
    Frontend::displayTemporaryStateMessage("Selected circuit not found", 5000);
    return ReturnMessage::ok();
}

} // namespace bv::circuits
