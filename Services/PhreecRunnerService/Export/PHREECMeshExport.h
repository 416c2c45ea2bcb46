#pragma once

#include "BVCore/Types/UID.h"

#include <cstdint>
#include <list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

class EntityMaterial;

namespace bv {
class ApplicationBase;
namespace bson {
class Builder;
class Element;
class View;
} // namespace bson
} // namespace bv

namespace bv::phreec {

/// A terminal triangle: 1-based nodes in output order and the terminal's region.
struct BoundaryTriangle {
    int32_t node1, node2, node3, region;
};

/// A tetrahedron of a volume: 1-based nodes and the volume's region.
struct VolumeTetrahedron {
    int32_t node1, node2, node3, node4, region;
};

/// The name and constants of one volume.
struct VolumeMaterial {
    std::string name;
    double permittivity = 1;
    double permeability = 1;
    double conductivity = 0;
};

/// Writes a first-order tetrahedral mesh of the project, with its terminals and volume materials, as the input files
/// of the outside solver: the binary mesh "<base>.msh" and the model description "<base>.pmd". It reads the stored
/// documents of the mesh, not entity objects. Coordinates are written in millimetres, whatever the project's unit.
///
/// Each operation returns an error text, empty on success.
class PHREECMeshExport {
public:
    explicit PHREECMeshExport(ApplicationBase* application);
    virtual ~PHREECMeshExport();

    /// `metresPerUnit` is the project's length unit in metres.
    std::string exportMesh(const std::string& url, const std::string& collection, UID meshID,
                           const std::string& basePath, double metresPerUnit);

    /// A volume's name, unique within the export, and its constants: those of the material, or vacuum for the
    /// background and a good conductor for other volumes without one.
    VolumeMaterial makeVolumeMaterial(const std::string& meshName, const std::string& itemName,
                                      const EntityMaterial* material);
    void buildVolumeMaterials(const std::string& meshName,
                              const std::list<std::pair<std::string, std::string>>& materialPairs,
                              std::vector<std::string>& volumeNames);

    /// Characters that would change the meaning of the model description (quotes, commas, line breaks, other control
    /// characters) become "_", alike in both files.
    static std::string cleanName(const std::string& name);
    /// The model description's text, lines ended by CR LF.
    static std::string describeModel(const std::string& meshFileName, const std::vector<std::string>& terminals,
                                     const std::vector<VolumeMaterial>& volumes);

    /// The triangles of a face's "Triangles" document, in the flat or the older column form, turned the other way
    /// round when the annotation's orientation is false.
    static std::string readTriangles(const bson::View& triangles, bool orientation, int32_t region,
                                     std::list<BoundaryTriangle>& result);
    /// The tetrahedra of an item's document, in the flat or the older column form.
    static std::string readTetrahedra(const bson::View& tetrahedra, int32_t region,
                                      std::list<VolumeTetrahedron>& result);

private:
    struct Stored;

    std::string readDocument(UID id, UID version, Stored& document, const std::string& type, int32_t lowest);
    std::string writeMeshNodes(UID id, UID version, std::ostream& file, double scale);
    std::string readMeshFaces(UID id, UID version, std::vector<std::string>& terminalNames,
                              std::list<BoundaryTriangle>& triangles);
    std::string readFaceAnnotation(const Stored& face, UID faceID, UID& annotationID, bool& orientation);
    std::string readTerminalName(UID annotationID, UID version, std::string& name);
    std::string readFaceTriangles(const Stored& face, bool orientation, int32_t region,
                                  std::list<BoundaryTriangle>& triangles);
    std::string readMeshItem(UID itemID, UID itemVersion);
    std::string readItemTetrahedra(UID itemID, std::list<VolumeTetrahedron>& tetrahedra);

    std::set<std::string> usedVolumeNames;
    int32_t regionCounter = 0;
    std::vector<VolumeMaterial> volumeMaterials;
    ApplicationBase* application;

    std::list<std::pair<UID, UID>> m_tetsReferences;
    std::list<std::pair<std::string, std::string>> m_materialPairs;
    std::map<UID, std::pair<UID, UID>> m_tetsPerItem;
    std::map<UID, int32_t> m_regionPerItem;
    std::map<UID, std::string> m_terminalNames;
};

} // namespace bv::phreec
