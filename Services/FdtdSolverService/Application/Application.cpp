/*
 * Builds the OpenEMS toolbar page and supplies the name and selection lookups that the creating
 * and running methods share. The constructor walks a table that ties each button to a member
 * function, so a press calls that method directly. Text captured from the script link goes to
 * m_progress, whose callback hands a percentage to the UI if one is connected.
 */
#include "FdtdSolverService/Application/Application.h"

#include "BVCommunication/Actions/Picks.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Types/LockType.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVScriptHostLink/Link/SubprocessManager.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <set>

namespace bv::fdtd {

namespace {

constexpr char page[] = "OpenEMS";
// The closing slash keeps a name such as "SolversOld/A" from matching.
constexpr char solversFolder[] = "Solvers/";

// One row of the toolbar table; press is the method called on this application when the button is
// used.
struct Button {
    const char* group;
    const char* text;
    const char* icon;
    void (Application::*press)();
};

} // namespace

Application::Application()
    : ScriptRunnerApplication("FdtdSolverService", page, {"Solver", "Ports", "Field Dumps"}, "OpenEMS-packages"),
      m_progress([this](int percentage) {
          if (components::UiComponent* ui = getUiComponent())
              ui->setProgress(percentage);
      })
{
    const Button buttons[] = {
        {"Solver", "Create Solver", "Default/CreateOpenEMSSolver", &Application::createSolver},
        {"Solver", "Run Solver", "Default/RunOpenEMSSolver", &Application::runSolver},
        {"Ports", "Add Lumped Port", "Default/AddLumpedPort", &Application::addLumpedPort},
        {"Ports", "Add Microstrip Port", "Default/AddMicrostripPort", &Application::addMicrostripPort},
        {"Ports", "Add Waveguide Port", "Default/AddWaveguidePort", &Application::addWaveguidePort},
        {"Field Dumps", "Add Field Dump", "Default/AddFieldDump", &Application::addFieldDump},
        {"Field Dumps", "Add Farfield Dump", "Default/AddFarfieldDump", &Application::addFarfieldDump},
    };
    for (const Button& button : buttons) {
        ToolBarButtonCfg& description = m_buttons.emplace_back(page, button.group, button.text, button.icon);
        description.setButtonLockFlags(LockType::ModelWrite);
        connectToolBarButton(description, this, button.press);
    }
}

Application::~Application() = default;

void Application::completeLinkOptions(scripthost::LinkOptions& options)
{
    options.observeCapture = [this](const std::string& text) { m_progress.observe(text); };
}

std::string Application::firstFreeName(const std::string& prefix, const std::list<std::string>& taken)
{
    const std::set<std::string> names(taken.begin(), taken.end());
    // Gaps are filled: with OpenEMS1 and OpenEMS3 taken, the result ends in 2. Whole names are
    // compared, so the prefix needs the same path as the taken names.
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
    // A set, so a port and a dump selected under one solver yield that solver once.
    std::set<std::string> names;
    for (const EntityInformation& entity : selected) {
        const std::string& name = entity.getEntityName();
        if (!name.starts_with(solversFolder))
            continue;
        // The search starts after "Solvers/", at 8: "Solvers/OpenEMS1/Ports/1" has its next slash
        // at 16 and is cut to "Solvers/OpenEMS1". A solver's own name has no further slash and
        // stays whole.
        names.insert(name.substr(0, name.find('/', std::char_traits<char>::length(solversFolder))));
    }
    std::vector<std::string> solvers;
    if (names.empty())
        return solvers;
    std::list<EntityInformation> information;
    ModelServiceAPI::getEntityInformation(ModelServiceAPI::Names(names.begin(), names.end()), information);
    for (const EntityInformation& entity : information) {
        // Other kinds of solver share the folder prefix, so the type decides.
        if (entity.getEntityType() == "EntitySolverOpenEMS")
            solvers.push_back(entity.getEntityName());
    }
    return solvers;
}

} // namespace bv::fdtd
