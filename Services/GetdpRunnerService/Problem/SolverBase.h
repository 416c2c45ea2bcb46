#pragma once

#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/Properties/EntityProperties.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <sstream>
#include <string>

class EntityBase;

namespace bv::components {
class UiComponent;
}

namespace bv::getdp {

class Application;

/// One run of a solver program on the items of a tetrahedral mesh: the model data that the run driver gathered, and
/// what the program printed. A run writes the problem file, runs the program and converts its results, in this order.
/// Item names are full tree names below the mesh data name.
class SolverBase {
public:
    SolverBase() = default;
    virtual ~SolverBase() = default;

    SolverBase(const SolverBase&) = delete;
    SolverBase& operator=(const SolverBase&) = delete;

    /// Keeps the entity (not owned) and copies of the rest, in place of what the object held.
    void setData(EntityBase* solver, const std::string& meshData, const std::map<UID, EntityInformation>& itemInfo,
                 const std::map<UID, EntityProperties>& itemProperties,
                 const std::map<std::string, uint64_t>& regionNames,
                 const std::map<std::string, EntityProperties>& materials);

    /// Whether the material's "Material type" is the selection "PEC"; an unknown material is not.
    bool isPECMaterial(const std::string& material) const;

    /// The whole problem file; the application resolves the items' materials.
    virtual void writeProblemFile(std::ostream& file, Application& application) = 0;
    /// Runs the program in the folder and gives what it printed. Throws ProgramStartFailure when it cannot start.
    virtual std::string run(const std::filesystem::path& folder, components::UiComponent* ui) = 0;
    /// Stores the results that the program left in the folder as results of the solver.
    virtual void convertResults(const std::filesystem::path& folder, Application& application,
                                const EntityBase& solver) = 0;

    /// The solver entity being run; null before `setData`.
    EntityBase* solverEntity = nullptr;
    /// "Meshes/Mesh1/Mesh".
    std::string meshDataName;
    /// The mesh's items by entity ID.
    std::map<UID, EntityInformation> meshItemInfo;
    /// The properties of the group "Solver" of the mesh's items, by entity ID.
    std::map<UID, EntityProperties> meshItemProperties;
    /// Region name to tag, from the mesh file: "*<item>" for volumes, "#<item>" for surfaces, "$BOUNDARY".
    std::map<std::string, uint64_t> physicalNames;
    /// Material entity name to its properties.
    std::map<std::string, EntityProperties> materialProperties;
    /// What the program printed, but for its progress lines.
    std::ostringstream output;
    /// How the program ended; meaningful once `run` has returned.
    int exitCode = 0;
    /// How it ended when that was not well, in words for the user, such as the bound of its sandbox that it reached.
    std::string endDescription;
    /// The residual with which the iterative linear solve began, from which its progress is measured, and the
    /// progress last shown, which each of its iterations only sends on when it has grown.
    std::optional<double> initialResidual;
    int solveProgress = -1;
};

} // namespace bv::getdp
