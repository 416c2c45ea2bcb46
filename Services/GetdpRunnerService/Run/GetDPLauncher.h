#pragma once

#include "BVCore/Types/UID.h"

#include <filesystem>
#include <string>

class EntityBase;

namespace bv::getdp {

class Application;
struct SolverElectrostatics;
struct PosTable;

/// One electrostatic run of one solver entity: writes the mesh and the problem file into a private folder, runs GetDP
/// there and stores its potential and field as results of the solver. The results are collected with the model
/// component; the caller stores them.
class GetDPLauncher {
public:
    explicit GetDPLauncher(Application& application) : m_application(application) {}
    virtual ~GetDPLauncher() = default;

    /// Empty when all went well, else error and warning lines. `output` gets what GetDP printed.
    std::string run(EntityBase& solver, std::string& output);

private:
    struct StoredMesh {
        UID id = 0;
        UID version = 0;
    };

    /// The mesh file as GetDP reads it, with its data entity's ID and name; empty when the mesh cannot be read.
    std::string readMeshFile(EntityBase& solver, UID& meshDataID, std::string& meshDataName);
    SolverElectrostatics describeProblem(EntityBase& solver, UID meshDataID, const std::string& meshDataName,
                                         const std::string& meshFile);
    /// Metres per model length unit.
    double getLengthScale() const;
    void convertResults(const std::filesystem::path& folder, const EntityBase& solver,
                      const SolverElectrostatics& problem, double metresPerUnit, bool writeCopies);

    StoredMesh storeResultMesh(const PosTable& table, int nodesPerCell, const EntityBase& solver);
    void storeVisualisation(const std::string& kind, const std::string& name, const std::string& unit,
                            const StoredMesh& mesh, UID dataID, UID dataVersion, const double* range,
                            const EntityBase& solver);

    Application& m_application;
};

} // namespace bv::getdp
