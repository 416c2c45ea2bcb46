/*
 * Creates circuits and circuit simulator solvers as new entities of the model. Both paths need a
 * connected model component and throw a runtime_error without one. Each chooses a name, fills the
 * entity, stores it in the database and only then adds it to the model by ID and storage version.
 * A new circuit is also announced to m_netlistBuild.
 */
#include "BVCore/Text/EntityName.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/General/EntityGraphicsScene.h"
#include "BVModelEntities/Solvers/EntitySolverCircuitSimulator.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "CircuitSolverService/Application/Application.h"

#include <set>

namespace bv::circuits {

// The empty name makes createNewCircuit choose a free one.
void Application::addCircuit()
{
    createNewCircuit({});
}

std::string Application::createNewCircuit(const std::string& requested)
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    std::string name = requested;
    // Only an empty request is given a generated name; a name passed in is used as it stands,
    // without a look at the existing circuits.
    if (name.empty())
        name = EntityName::createUniqueEntityName("Circuits", ModelServiceAPI::getListOfFolderItems("Circuits", false),
                                                  "Circuit", {"_", false, 1});

    EntityGraphicsScene scene(model->createEntityUID());
    scene.setGraphicsPickerKey("CircuitSolverService");
    scene.setTreeItemEditable(true);
    scene.setName(name);
    scene.setSceneFlags(EntityGraphicsScene::Circuit);
    scene.setVisibleTreeItemIcon("Tree/Circuit");
    scene.setHiddenTreeItemIcon("Tree/Circuit");
    scene.registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
    // Everything set on the scene must come before this call, since the model is then told only
    // the ID and version of what was stored.
    scene.storeToDataBase();
    ModelServiceAPI::addEntitiesToModel({scene.getEntityID()}, {scene.getEntityStorageVersion()}, {true}, {}, {}, {},
                                        "Added new circuit", true, true, true);
    m_netlistBuild.addCircuit(name);
    return name;
}

// Counts up from 1 and returns the first gap: with CircuitSimulator1 and CircuitSimulator3 taken
// the result is "Solvers/CircuitSimulator2". The comparison uses full names, folder included. The
// loop ends because the list of taken names is finite.
std::string Application::chooseSolverName(const std::list<std::string>& taken)
{
    const std::set<std::string> names(taken.begin(), taken.end());
    for (int number = 1;; ++number) {
        std::string name = "Solvers/CircuitSimulator" + std::to_string(number);
        if (!names.contains(name))
            return name;
    }
}

void Application::createSolver()
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    const std::list<std::string> existing = ModelServiceAPI::getListOfFolderItems("Solvers", false);
    EntitySolverCircuitSimulator solver(model->createEntityUID());
    solver.setName(chooseSolverName(existing));
    solver.setTreeItemEditable(true);
    solver.registerCallbacks(EntityCallbackBase::defaultCallbacks, getServiceName());

    EntityInformation circuits;
    ModelServiceAPI::getEntityInformation("Circuits", circuits);
    // The properties belong to the stored entity, so they are created before storeToDataBase.
    solver.createProperties("Circuits", circuits.getEntityID(), {});
    solver.storeToDataBase();
    ModelServiceAPI::addEntitiesToModel({solver.getEntityID()}, {solver.getEntityStorageVersion()}, {false}, {}, {}, {},
                                        "create solver", true, true, true);
}

} // namespace bv::circuits
