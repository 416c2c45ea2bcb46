#pragma once

#include "BVCore/Types/UID.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Entity/EntityVersions.h"

#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class EntityBase;
class EntityCartesianVector;
class EntityGeometry;
class EntityMeshCartesian;
class EntityMeshCartesianData;
class EntityUnits;

namespace Geometry {
class Triangle;
}

struct RTCDeviceTy;

namespace bv {
class ApplicationBase;
}

namespace bv::orthogrid {

class CartesianMeshMaterial;
class ProblemType;

/// What the intersection filter counts along one ray: every candidate hit, sorted and merged afterwards.
struct RayHitCounter {
    struct Hit {
        float distance;
        bool entering;
    };
    std::vector<Hit> hits;
    uint32_t count = 0;
};

/// One run of the Cartesian mesher for one mesh entity: settings, shapes and materials, the up-to-date test, mesh
/// lines, filling, matrices and faces, and the storing of it all through the model service.
class CartesianMeshCreation {
public:
    using Shapes = std::list<EntityGeometry*>;
    using CellTable = std::vector<EntityGeometry*>;
    using PriorityTable = std::map<EntityGeometry*, double>;
    /// For conformal meshing: the facet triangles of each shape that cut a cell, kept only for cut cells.
    using CellTriangles = std::unordered_map<size_t, std::map<EntityGeometry*, std::vector<const Geometry::Triangle*>>>;
    using ShowMap = std::map<UID, bool>;

    CartesianMeshCreation();
    virtual ~CartesianMeshCreation();
    CartesianMeshCreation(const CartesianMeshCreation&) = delete;
    CartesianMeshCreation& operator=(const CartesianMeshCreation&) = delete;

    /// The whole run; it takes the mesh entity over. The text is empty after success or when the mesh was up to
    /// date, and otherwise says why the run failed.
    std::string updateMesh(ApplicationBase* application, EntityMeshCartesian* mesh, const EntityUnits& units);

    std::string loadMaterials(const Shapes& shapes, EntityVersions& dependencies);
    std::unique_ptr<EntityMeshCartesianData> determineMeshLines(const Shapes& shapes, double maximumEdgeLength,
                                                                double stepsAlongDiagonal, double smallestStepRatio,
                                                                double equilibrationRatio,
                                                                const ProblemType* problemType);
    void fillVolume(const Shapes& shapes, EntityMeshCartesianData& meshData, bool conformal);

    /// The background box around the grid, or null when the mesh is field free.
    std::unique_ptr<EntityGeometry> createBackgroundEntity() const;
    void setupBackgroundEntity(EntityGeometry& background, const EntityMeshCartesianData& meshData,
                               double maximumEdgeLength) const;

    /// For tests and the pipeline: the mesh being built and what the filling produced.
    void setMeshEntity(EntityMeshCartesian* mesh);
    const CellTable& getCellTable() const { return m_cells; }
    /// One "WARNING: " line for each shape whose every inside cell went to shapes that take precedence over it, so
    /// that it fills no cell; each is also shown in the output window.
    const std::vector<std::string>& getLostShapeWarnings() const { return m_lostShapeWarnings; }
    const std::list<EntityBase*>& getPrimaryEntities() const { return m_primary; }
    EntityCartesianVector* getMatrix(int which) const { return m_matrices[which].get(); }

    static void lockUI(ApplicationBase* application, bool lock);

private:
    std::string run(EntityMeshCartesian* mesh, const EntityUnits& units);
    /// A failed run leaves the mesh entity, its data and its items as the last good run left them.
    void keepEarlierMesh();
    void cleanUp();
    std::list<UID> getShapesForMeshing() const;
    bool isUpdateRequired(EntityMeshCartesian& mesh, const EntityVersions& dependencies) const;
    void storeMeshedShapes(const Shapes& shapes, std::list<EntityBase*>& storing, const std::string& meshName);

    // Filling.
    void fillShape(EntityGeometry& shape, std::vector<uint8_t>& states, const EntityMeshCartesianData& meshData,
                   const PriorityTable& priorities, std::vector<std::array<uint32_t, 3>>& front,
                   CellTriangles* triangles);
    void castRays(const std::array<size_t, 3>& low, const std::array<size_t, 3>& end, std::vector<uint8_t>& states,
                  const std::vector<double>* lines, std::vector<std::array<uint32_t, 3>>& front, void* scene);
    bool isInside(void* scene, float x, float y, float z);
    void nameShapesLostWholly(const Shapes& shapes);

    // Storing.
    void storeMeshItems(const Shapes& shapes, EntityMeshCartesianData& meshData);
    void storeConformalMeshItems(const Shapes& shapes, EntityMeshCartesianData& meshData,
                                 const PriorityTable& priorities, const CellTriangles& triangles);
    void createMatrices(EntityMeshCartesianData& meshData);
    void createMeshItems(const Shapes& shapes, EntityMeshCartesianData& meshData,
                         const std::map<const EntityGeometry*, std::vector<int>>& faceIDs, bool conformal);

    void displayMessage(const std::string& text) const;
    void setProgressInformation(const std::string& text, bool continuous) const;
    void setProgress(int percentage) const;
    void reportTime(const std::string& text);
    template <class T>
    T* own(std::unique_ptr<T> entity)
    {
        T* const raw = entity.get();
        m_owned.push_back(std::unique_ptr<EntityBase>(std::move(entity)));
        return raw;
    }

    ApplicationBase* m_application = nullptr;
    std::unique_ptr<EntityMeshCartesian> m_mesh;
    std::string m_meshName;
    std::list<EntityBase*> m_primary;
    std::list<EntityBase*> m_secondary;
    std::list<std::unique_ptr<EntityBase>> m_owned;
    std::list<std::unique_ptr<CartesianMeshMaterial>> m_materials;
    std::list<std::unique_ptr<EntityGeometry>> m_shapes;
    std::string m_backgroundName;
    std::string m_backgroundItemName;
    std::unique_ptr<EntityCartesianVector> m_matrices[7];
    std::unique_ptr<EntityMeshCartesianData> m_meshData;

    CellTable m_cells;
    PriorityTable m_priorities;
    /// Up to a few cells inside each shape, whose owners name the shapes that took a shape that fills no cell.
    std::map<const EntityGeometry*, std::vector<size_t>> m_cellsInside;
    std::vector<std::string> m_lostShapeWarnings;
    uint64_t m_pointInsideTests = 0;
    double m_hitTolerance = 0;
    RTCDeviceTy* m_device = nullptr;
    RayHitCounter m_hitCounter;
    std::chrono::steady_clock::time_point m_timeMark;
    bool m_upToDate = false;
};

} // namespace bv::orthogrid
