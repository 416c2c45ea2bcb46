#pragma once

#include "BVCore/Types/UID.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/Properties/EntityProperties.h"

#include <filesystem>
#include <map>
#include <string>

class EntityBase;

namespace bv::getdp {

class Application;

/// One electrostatic run of one solver entity: writes the mesh and the problem file into a private working folder,
/// runs GetDP there and stores its potential and field as results of the solver. The results are collected with the
/// model component; the caller stores them.
class GetDPLauncher {
public:
    explicit GetDPLauncher(Application& application) : m_application(application) {}
    virtual ~GetDPLauncher() = default;

    /// Empty when all went well, else error and warning lines. `output` gets what GetDP printed.
    std::string run(EntityBase& solver, std::string& output);

    /// A new private folder (mode 0700, an unguessable name beginning with the part) in the folder that TMP or TMPDIR
    /// names, else in the system's; empty when none can be made.
    static std::filesystem::path getTemporaryWorkingFolder(const std::string& namePart);
    /// Removes the folder and everything in it, never following a link out of it; true when it is gone.
    static bool deleteWorkingFolder(const std::filesystem::path& folder);

    /// Writes one of the run's input files whole, or throws std::runtime_error with an "ERROR: " text and leaves
    /// nothing of it behind.
    static void writeInputFile(const std::filesystem::path& path, const std::string& content);
    /// Writes model.msh, in the form GetDP reads, from the mesh that the solver's "Mesh" names. The path of the file,
    /// or empty when the mesh cannot be read. Throws std::runtime_error for a mesh that GetDP cannot solve on.
    std::filesystem::path writeMeshFile(EntityBase& solver, const std::filesystem::path& folder, UID& meshDataID,
                                        std::string& meshDataName, std::string& meshFile);
    /// Every item below the mesh data entity, by entity ID.
    static void collectMeshItemInfo(UID meshDataID, std::map<UID, EntityInformation>& items);
    /// The properties of every entity below "Materials", by entity name.
    void collectMaterialProperties(std::map<std::string, EntityProperties>& materials);
    /// The solver's "Problem type", or empty.
    static std::string getProblemType(const EntityBase& solver);
    /// Throws std::runtime_error naming the shapes that carry an "Electrostatic Potential" but have no item among
    /// `items`: left out of the mesh by their "Consider for meshing", or lost whole to shapes of higher priority. Their
    /// potential would reach no mesh item, and the run would solve without it.
    void refusePotentialsLeftOutOfTheMesh(const std::string& meshDataName,
                                          const std::map<UID, EntityInformation>& items) const;

private:
    Application& m_application;
};

/// The run driver of the second build of the service: the same run under its own name.
class ElmerFEMLauncher : public GetDPLauncher {
public:
    using GetDPLauncher::GetDPLauncher;
};

} // namespace bv::getdp
