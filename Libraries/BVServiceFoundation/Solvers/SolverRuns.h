#pragma once

#include "BVCore/Types/UID.h"
#include "BVGui/Types/LockType.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVServiceFoundation/Export.h"

#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class EntityBase;

namespace bv {

class ApplicationBase;

/// The solvers that one press of a runner's "Run Solver" starts, read on the request's thread, so that the run works
/// on the versions that were current when the user pressed.
struct BV_SERVICE_FOUNDATION_EXPORT SolverRuns {
    std::list<EntityInformation> solvers;
    /// Each solver's entity by its name; none where it could not be read.
    std::map<std::string, std::shared_ptr<EntityBase>> entities;
    /// The children of "Meshes".
    std::list<EntityInformation> meshes;

    /// The names of the solvers that the selection holds: of each selected item of one of these types below
    /// "Solvers/", the solver that it is or lies in. When there is none, the user is told that no solver item has been
    /// selected; throws std::runtime_error when the client to tell is not connected.
    static std::list<std::string> selectedSolvers(const ApplicationBase& application,
                                                  std::initializer_list<std::string_view> types);

    /// The solvers of these names and the meshes, as the model holds them now.
    static SolverRuns read(ApplicationBase& application, const std::list<std::string>& names);

    /// The ID of the mesh that a solver names, found by its ID, else by its name, which stays when the mesh is made
    /// anew; 0 when there is none.
    UID findMesh(UID id, const std::string& name) const;

    using Run = std::function<void(const EntityInformation& solver, EntityBase& entity)>;

    /// Runs the solvers one after the other on the caller's thread, with the parts `locks` of the client locked
    /// meanwhile. Each run is announced to the user as `start` and the solver's name below "Solvers/", and a solver
    /// that could not be read is reported instead of run. A failure is shown to the user and ends that solver's run
    /// alone. Progress information that a run leaves open is closed at the end.
    void runEach(ApplicationBase& application, LockTypes locks, const std::string& start, const Run& run) const;
};

} // namespace bv
