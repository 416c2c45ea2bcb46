#include "BVServiceFoundation/Solvers/SolverRuns.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <stdexcept>

namespace bv {

namespace {

constexpr char folder[] = "Solvers/";

} // namespace

std::list<std::string> SolverRuns::selectedSolvers(const ApplicationBase& application,
                                                   std::initializer_list<std::string_view> types)
{
    std::set<std::string> names;
    for (const EntityInformation& information : application.getSelectedEntityInfos()) {
        const std::string& name = information.getEntityName();
        if (name.starts_with(folder) && std::ranges::find(types, information.getEntityType()) != types.end())
            names.insert(name.substr(0, name.find('/', std::char_traits<char>::length(folder))));
    }
    if (names.empty()) {
        components::UiComponent* const ui = application.getUiComponent();
        if (!ui)
            throw std::runtime_error("UI is not connected");
        ui->displayMessage("\nERROR: No solver item has been selected.\n");
    }
    return {names.begin(), names.end()};
}

SolverRuns SolverRuns::read(ApplicationBase& application, const std::list<std::string>& names)
{
    SolverRuns runs;
    ModelServiceAPI::getEntityInformation(names, runs.solvers);
    application.prefetchDocumentsFromStorage(runs.solvers);
    for (const EntityInformation& information : runs.solvers)
        runs.entities[information.getEntityName()] = EntityAPI::readEntityFromEntityIDandVersion(information);
    ModelServiceAPI::getEntityChildInformation("Meshes", runs.meshes, false);
    return runs;
}

UID SolverRuns::findMesh(UID id, const std::string& name) const
{
    auto found = std::ranges::find_if(meshes, [id](const EntityInformation& mesh) { return mesh.getEntityID() == id; });
    if (found == meshes.end())
        found =
            std::ranges::find_if(meshes, [&](const EntityInformation& mesh) { return mesh.getEntityName() == name; });
    return found == meshes.end() ? 0 : found->getEntityID();
}

void SolverRuns::runEach(ApplicationBase& application, LockTypes locks, const std::string& start, const Run& run) const
{
    // The client may leave and come back during a long run, so its component is asked for anew each time.
    if (components::UiComponent* ui = application.getUiComponent(); ui && locks)
        ui->lockUI(locks);
    for (const EntityInformation& solver : solvers) {
        try {
            components::UiComponent* const ui = application.getUiComponent();
            if (!ui)
                throw std::runtime_error("UI is not connected");
            std::string name = solver.getEntityName();
            if (name.starts_with(folder))
                name.erase(0, std::char_traits<char>::length(folder));
            ui->displayMessage(start + name + "\n\n");
            const auto entity = entities.find(solver.getEntityName());
            if (entity == entities.end() || !entity->second)
                ui->displayMessage("ERROR: Unable to read solver information.\n");
            else
                run(solver, *entity->second);
        } catch (...) {
            // The next solver still runs, and the user hears why this one stopped.
            const std::string reason = describeCurrentException();
            std::cerr << "The solver " << solver.getEntityName() << " failed: " << reason << std::endl;
            if (components::UiComponent* ui = application.getUiComponent())
                ui->displayMessage("ERROR: " + reason + "\n");
        }
    }
    if (components::UiComponent* ui = application.getUiComponent()) {
        ui->closeProgressInformation();
        if (locks)
            ui->unlockUI(locks);
    }
}

} // namespace bv
