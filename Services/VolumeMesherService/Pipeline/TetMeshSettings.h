#pragma once

#include <cstdint>
#include <string>

class EntityBase;
class EntityPropertiesEntityList;

namespace bv::tetMesher {

enum class ProximityMode : int32_t { None = 0, CheckSelfIntersections = 1, FixSelfIntersections = 2 };

/// The properties of a tetrahedral mesh entity, read once at the start of a run. Lengths are in the model's unit.
struct TetMeshSettings {
    bool checkMissingMaterials = false;
    bool absoluteBoundingSphere = false;
    int32_t algorithm2D = -1;
    int32_t algorithm3D = -1;
    int32_t elementOrder = 1;
    double maxEdgeLength = 0;
    bool optimize = false;
    ProximityMode proximityMode = ProximityMode::None;
    bool curvatureRefinement = false;
    int32_t stepsPerCircle = -1;
    double minCurvatureRadius = 0;
    bool useMeshPriorities = false;
    bool mergeShapes = false;
    double maxEdgeLengthForRefinements = 0;
    double pointRefinementRadius = 0;
    std::string refinementList;
    double boundingSphereRadius = 0;
    double stepsAlongDiagonal = 0;
    double maxDeviation = 0;
    bool verbose = false;
    double stepsOnSphereCircumference = 0;
    double geometricTolerance = 0;
    bool distanceBasedRefinement = false;
    bool storeGeometry = true;
    /// Borrowed from the mesh entity's properties; valid while they are.
    const EntityPropertiesEntityList* boundingSphereMaterial = nullptr;

    /// Reads the properties of the mesh entity. One that the entity always has and that is missing throws the error
    /// text; the others keep the values that a mesh without them has always had.
    static TetMeshSettings read(const EntityBase& mesh);
};

} // namespace bv::tetMesher
