#pragma once

#include "VolumeMesherService/Gmsh/Gmsh.h"

#include <list>
#include <map>
#include <string>

class EntityGeometry;
class EntityMeshTet;

namespace bv::tetMesher {

class Application;
class FaceAnnotationMap;
class GmshLogMonitor;
class GmshMeshConverter;

/// The gmsh model of one run: each prepared shape becomes one gmsh volume, and physical groups name the volumes
/// ("*"), the surfaces of each shape ("#"), the outer boundary ("$BOUNDARY") and each face annotation ("%").
class GmshShapeMap {
public:
    explicit GmshShapeMap(Application* application) : m_application(application) {}

    void registerShape(EntityGeometry& shape, const gmsh::DimTags& pairs);
    /// Empty for a shape that was not registered.
    const gmsh::DimTags& getDimTags(const EntityGeometry& shape);
    const std::map<int, gmsh::DimTags>& getVolumeToSurfaces() const { return m_volumeToSurfaces; }

    void createPhysicalGroups(const EntityMeshTet& mesh, const std::list<EntityGeometry*>& shapes,
                              FaceAnnotationMap& annotations);
    /// What keeps gmsh's mesh from being a whole mesh of every shape, as "ERROR: " lines: surfaces that gmsh could not
    /// mesh, which are marked below "<mesh>/Mesh Errors" (GmshMeshConverter::storeErrorSurfaces), and shapes without
    /// tetrahedra. Empty when every shape is meshed.
    std::string findFaults(GmshMeshConverter& converter, GmshLogMonitor& log, const EntityMeshTet& mesh);
    /// One item per shape below "<mesh>/Mesh"; the mesh has been found whole by findFaults.
    void storeVolumes(GmshMeshConverter& converter, FaceAnnotationMap& annotations, const EntityMeshTet& mesh,
                      const std::string& materialsFolder, UID materialsFolderID);

    /// True for "/Background" and its fragments "/Background/<k>".
    static bool isBackground(const std::string& slashedRelativeName);

private:
    void assignVolume(const EntityGeometry& shape, const gmsh::DimTags& pairs);
    void displayMessage(const std::string& text) const;

    Application* m_application;
    std::map<std::string, gmsh::DimTags> m_nameToDimTags;
    std::map<std::string, EntityGeometry*> m_nameToShape;
    std::map<int, gmsh::DimTags> m_volumeToSurfaces;
};

} // namespace bv::tetMesher
