#pragma once

#include "GetdpRunnerService/Problem/SolverBase.h"

#include <functional>
#include <list>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class EntityPropertiesEntityList;

namespace bv::getdp {

struct PosTable;

/// GetDP's electrostatic problem in the scalar potential, on the mesh items that the base holds.
///
/// GetDP solves div(eps0 epsr grad v) = 0 in the non-PEC volumes, with v fixed on the surfaces of the items that carry
/// an "Electrostatic Potential" and on the outer boundary of the meshed bodies (the solver's "Boundary potential");
/// E = -grad v. A metal body without a potential is floating: v is one unknown U on its surface, whose equation is
/// that the charge on it, the integral of D.n over its surface, is 0. The resolution is "EleSta_v"; the post-operation
/// "Map" prints potential.pos, efield.pos and "potential#<tag>.pos" for each surface region, which `convertResults`
/// stores.
class SolverElectrostatics : public SolverBase {
public:
    /// The material that an item's "Material" property selects; empty when it cannot be resolved.
    using MaterialNameResolver = std::function<std::string(const EntityPropertiesEntityList&)>;

    /// Material name to its items' names, in the order of their entity IDs; only tetrahedral mesh items take part.
    void collectMaterialItems(const MaterialNameResolver& materialName,
                              std::map<std::string, std::list<std::string>>& materialItems) const;
    /// Reads the project's units: the potentials are entered in its "Voltage" unit and the mesh lies in its
    /// "Dimension" unit. Throws std::runtime_error for a unit that it does not know.
    void readProjectUnits();

    /// Volts per unit of the entered potentials, and the unit's name.
    double voltsPerUnit = 1.0;
    std::string voltageUnit = "V";
    /// A potential typed in the project's unit, in volts. Throws std::runtime_error naming the property and its owner
    /// when the volts are no finite number (1e303 MV), which GetDP would only fail on.
    double toVolts(double typed, const char* property, const std::string& owner) const;
    /// Metres per model length unit.
    double metresPerUnit = 1.0;

    /// Item name to its potential in volts, for every item that has one.
    void collectItemPotentials(std::map<std::string, double>& itemPotentials) const;
    /// "material1", "material2", ... in the order of the names; PEC materials use up their number too.
    static void assignMaterialGroupNames(const std::map<std::string, std::list<std::string>>& materialItems,
                                         std::map<std::string, std::string>& materialGroupNames);
    static void assignPotentialGroupNames(const std::map<std::string, double>& itemPotentials,
                                          std::map<std::string, std::string>& potentialGroupNames);

    /// Throws std::runtime_error for an item that the mesh file has no such region for.
    std::list<int64_t> getVolumeRegionTags(const std::list<std::string>& items) const;
    std::list<int64_t> getSurfaceRegionTags(const std::list<std::string>& items) const;

    /// The mesh file as GetDP reads it; its elements are read only where a conductor has no potential.
    std::string meshFile;

    /// How the bodies of PEC materials without an "Electrostatic Potential" are solved. Metal bodies that touch (share
    /// a node of their surfaces) are one conductor, and the outer boundary counts as one held at the boundary
    /// potential. Such a body that touches no conductor with a potential is a floating conductor: one unknown
    /// potential on its whole surface, and no net charge. One that touches conductors of one potential takes it.
    struct Conductors {
        /// Item name to the potential in volts that it takes from what it touches.
        std::map<std::string, double> held;
        /// The items solved as floating conductors.
        std::set<std::string> floating;
    };
    /// Throws std::runtime_error, naming the bodies, for one that touches conductors of different potentials, and for
    /// floating bodies that touch each other, which the problem cannot give one potential together.
    /// A boundary that is wholly metal (see isBoundaryWhollyHeld) is no body of its own.
    Conductors resolveConductors(const std::map<std::string, std::list<std::string>>& materialItems,
                                 const std::map<std::string, double>& itemPotentials, double boundaryPotential,
                                 bool isBoundaryMetal = false) const;

    /// Throws std::runtime_error naming two items held at different potentials that touch (share a node of their
    /// surfaces), or one that touches the outer boundary at another potential than the boundary's. GetDP would hold
    /// one node at two values and solve a field that no such model has: conductors that touch are one conductor.
    /// A boundary that is wholly metal takes the potentials of its metal, and no body touches it.
    void refuseTouchingPotentials(const std::map<std::string, double>& itemPotentials, double boundaryPotential,
                                  bool isBoundaryMetal = false) const;

    /// Whether every triangle of the outer boundary lies on the surfaces of bodies held at a potential, as the outer
    /// electrode of a capacitor that encloses all the rest: the solver's "Boundary potential" then holds no node.
    bool isBoundaryWhollyHeld(const std::map<std::string, double>& itemPotentials) const;

    /// Writes the file, and notes the conductors' surfaces.
    void writeProblemFile(std::ostream& file, Application& application) override;
    /// The same, with the materials resolved by the caller; gives the surface regions ("#<item>") of the bodies that
    /// are held at a potential or float.
    std::set<std::string> writeProblemFile(std::ostream& file, const MaterialNameResolver& materialName) const;
    /// Each of these surfaces is one potential, which its nodes inside metal (where two bodies meet) take as well.
    std::set<std::string> conductorSurfaces;
    std::string run(const std::filesystem::path& folder, components::UiComponent* ui) override;
    /// The potential in the volume and on each surface region, and the field, each as a result mesh, its data and a
    /// hidden visualisation named after the solver. Fields are in volts per metre whatever the model's length unit.
    void convertResults(const std::filesystem::path& folder, Application& application,
                        const EntityBase& solver) override;

    /// A stored result mesh or data entity.
    struct Stored {
        UID id = 0;
        UID version = 0;
    };

private:
    void convertPotentialVolume(const std::filesystem::path& folder, const PosTable& volume,
                                std::unordered_map<std::string, std::string>& nodeValues, Application& application,
                                const EntityBase& solver, Stored& volumeMesh, double& minimum, double& maximum,
                                bool writeCopy) const;
    void convertPotentialSurfaces(const std::filesystem::path& folder,
                                  const std::unordered_map<std::string, std::string>& nodeValues,
                                  Application& application, const EntityBase& solver, double minimum, double maximum,
                                  bool writeCopy) const;
    /// The field lies on the elements of the potential, in the same order, and so on its mesh.
    void convertElectricField(const std::filesystem::path& folder, const PosTable& volume, Application& application,
                              const EntityBase& solver, Stored& volumeMesh, bool writeCopy) const;

    static Stored storeResultMesh(int nodesPerCell, int cellType, const PosTable& table, Application& application,
                                  const EntityBase& solver);
    static Stored storePointScalarData(size_t nodes, size_t cells, const std::vector<std::string>& values,
                                       Application& application, const EntityBase& solver);
    static Stored storeCellScalarVectorData(size_t nodes, size_t cells, const std::vector<float>& strengths,
                                            const std::vector<float>& vectors, Application& application,
                                            const EntityBase& solver);
    static void storeVisualisation(const std::string& kind, const std::string& name, const std::string& unit,
                                   const Stored& mesh, const Stored& data, const double* range,
                                   Application& application, const EntityBase& solver);
};

std::string joinTags(const std::list<int64_t>& tags);
std::string joinNames(const std::list<std::string>& names);
/// The shortest text that reads back as the same double.
std::string formatNumber(double value);

/// The "$PhysicalNames" section of a gmsh file: name to tag. Line ends may be CR LF.
std::map<std::string, uint64_t> readPhysicalNames(const std::string& meshFile);

} // namespace bv::getdp
