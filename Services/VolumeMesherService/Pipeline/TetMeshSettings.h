#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class EntityBase;
class EntityPropertiesEntityList;

namespace bv::tetMesher {

enum class ProximityMode : int32_t { None = 0, CheckSelfIntersections = 1, FixSelfIntersections = 2 };

/// The entries of "List of refinements": surface numbers and points, separated by ";", as "3; 5; (1, 2.5, 0)".
struct RefinementList {
    std::set<int> surfaces;
    std::vector<std::array<double, 3>> points;

    /// Blank entries are passed over. An entry that is neither a whole surface number above 0 nor three finite
    /// coordinates throws the error text that names the property and the entry.
    static RefinementList read(std::string_view text);
};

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
