#pragma once

#include <map>
#include <string>

namespace bv::tetMesher {

/// The elements that the sizes of a run ask for, counted before gmsh meshes. gmsh drops a size that it cannot use
/// (one far below the model gives the coarsest mesh) and meshes a large count until memory runs out; a run whose
/// sizes ask for more than the machine can hold is refused, naming the setting that asks for most.
class ElementEstimate {
public:
    explicit ElementEstimate(std::string meshName) : m_meshName(std::move(meshName)) {}

    /// Tetrahedra of about the size filling the volume: a regular one of edge h holds h³ / (6√2).
    void addVolume(double volume, double size, const std::string& setting, const std::string& owner = {});
    /// Triangles of about the size covering the area: an equilateral one of edge h covers h² √3 / 4.
    void addSurface(double area, double size, const std::string& setting, const std::string& owner = {});

    double getTotal() const { return m_total; }
    /// The elements that one run can mesh on this machine, at about a kilobyte each while gmsh meshes, converts
    /// and stores them.
    static double getMostElements();
    /// Throws the error text of the refusal when the total is above `getMostElements`.
    void refuseAboveLimit() const;

private:
    /// `owner` names the entity that holds the setting; the mesh when it is empty.
    void add(double elements, const std::string& setting, const std::string& owner);

    std::string m_meshName;
    double m_total = 0;
    std::map<std::string, double> m_bySetting;
};

} // namespace bv::tetMesher
