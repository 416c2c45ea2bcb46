#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <set>
#include <string>

namespace bv::getdp {

/// What every solver of this service knows of the model: the regions of the mesh file and the materials. Item names
/// are full tree names below the mesh data name.
struct SolverBase {
    /// "Meshes/Mesh1/Mesh".
    std::string meshDataName;
    /// Region name to tag, from the mesh file: "*<item>" for volumes, "#<item>" for surfaces, "$BOUNDARY".
    std::map<std::string, uint64_t> physicalNames;
    std::set<std::string> pecMaterials;
    /// Material name to relative permittivity; a material without one gets no line, and GetDP says so.
    std::map<std::string, double> permittivities;

    bool isPECMaterial(const std::string& material) const { return pecMaterials.contains(material); }
};

/// What GetDP's electrostatic problem file is made from: the regions and materials of the base, which mesh items are
/// of which material, and which are held at a potential.
///
/// GetDP solves div(eps0 epsr grad v) = 0 in the non-PEC volumes, with v fixed on the surfaces of the items that carry
/// a potential and on the outer boundary of the meshed bodies; E = -grad v.
struct SolverElectrostatics : SolverBase {
    /// Material name to its items' names, in the order of their entity IDs.
    std::map<std::string, std::list<std::string>> materialItems;
    /// Item name to potential in volts.
    std::map<std::string, double> itemPotentials;
    /// The potential of the outer boundary, in volts.
    double boundaryPotential = 0;

    /// "material1", "material2", ... in the order of the names; PEC materials use up their number too.
    std::map<std::string, std::string> assignMaterialGroupNames() const;
    std::map<std::string, std::string> assignPotentialGroupNames() const;

    /// Throws std::runtime_error for an item that the mesh file has no such region for.
    std::list<int64_t> getVolumeRegionTags(const std::list<std::string>& items) const;
    std::list<int64_t> getSurfaceRegionTags(const std::list<std::string>& items) const;

    /// The whole problem file: resolution "EleSta_v", post-operation "Map", which prints potential.pos, efield.pos and
    /// "potential#<tag>.pos" for each surface region.
    void writeProblemFile(std::ostream& file) const;
};

std::string joinTags(const std::list<int64_t>& tags);
std::string joinNames(const std::list<std::string>& names);
/// The shortest text that reads back as the same double.
std::string formatNumber(double value);

/// The "$PhysicalNames" section of a gmsh file: name to tag. Line ends may be CR LF.
std::map<std::string, uint64_t> readPhysicalNames(const std::string& meshFile);

} // namespace bv::getdp
