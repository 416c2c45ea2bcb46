#pragma once

#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianFace.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Meshes/MeshFaceList.h"
#include "BVModelEntities/Meshes/MeshNodeTable.h"
#include "BVModelEntities/Vectors/EntityCartesianVector.h"

class BV_MODEL_ENTITIES_EXPORT EntityMeshCartesianNodes : public MeshNodeTable {
public:
    BV_ENTITY_CLASS(EntityMeshCartesianNodes);
    using MeshNodeTable::MeshNodeTable;
};

class BV_MODEL_ENTITIES_EXPORT EntityMeshCartesianFaceList : public MeshFaceList<EntityMeshCartesianFace> {
public:
    BV_ENTITY_CLASS(EntityMeshCartesianFaceList);
    using MeshFaceList::MeshFaceList;
};

/// A generated Cartesian mesh: its grid planes, its faces and nodes, and the diagonal matrices of the
/// finite-integration method.
///
/// With nx, ny and nz lines and N = nx ny nz, the grid point (i, j, k) has the number p = i + nx (j + ny k). A field
/// vector, like a matrix, has 3N entries: the x component of a point at p, its y component at N + p and its z component
/// at 2N + p.
class BV_MODEL_ENTITIES_EXPORT EntityMeshCartesianData : public EntityContainer {
public:
    using Field = std::vector<double>;
    using MatrixPointer = std::unique_ptr<EntityCartesianVector>;

    /// The Boolean property, which the mesher creates, that shows the grid.
    static constexpr char showMeshLinesProperty[] = "Show mesh lines";

    BV_ENTITY_CLASS(EntityMeshCartesianData);
    explicit EntityMeshCartesianData(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                     ModelState* modelState = nullptr);

    /// Ascending. A change through the references does not mark the entity modified.
    std::vector<double>& getMeshLinesX() { return m_lines[0]; }
    std::vector<double>& getMeshLinesY() { return m_lines[1]; }
    std::vector<double>& getMeshLinesZ() { return m_lines[2]; }
    /// The direction is 0 for x, 1 for y and 2 for z.
    const std::vector<double>& getMeshLines(int direction) const { return m_lines.at(direction); }

    size_t getNumberLinesX() const { return m_lines[0].size(); }
    size_t getNumberLinesY() const { return m_lines[1].size(); }
    size_t getNumberLinesZ() const { return m_lines[2].size(); }
    /// N, the number of grid points.
    size_t getNumberCells() const { return getNumberLinesX() * getNumberLinesY() * getNumberLinesZ(); }

    /// The last line at or below the value, but at most the last but one: the cell that holds the value or is nearest.
    size_t findLowerIndex(int direction, double value) const;
    /// The first line at or above the value, or else the last.
    size_t findUpperIndex(int direction, double value) const;

    /// Over all directions. Without any step, they are the largest double and zero.
    double getSmallestStepWidth() const;
    double getLargestStepWidth() const;
    double getStepRatio() const { return getLargestStepWidth() / getSmallestStepWidth(); }

    /// Made or read on first use. They throw bv::ObjectNotFoundException when they are stored but cannot be found.
    EntityMeshCartesianFaceList* getMeshFaces() { return &m_faces.loadOrCreate(*this); }
    EntityMeshCartesianNodes* getMeshNodes() { return &m_nodes.loadOrCreate(*this); }
    bv::UID getMeshFacesStorageId() const { return m_faces.getID(); }
    bv::UID getMeshNodesStorageId() const { return m_nodes.getID(); }
    void storeMeshFaces() { m_faces.store(*this); }
    void storeMeshNodes() { m_nodes.store(*this); }
    void releaseMeshFaces() { m_faces.release(*this); }
    void releaseMeshNodes() { m_nodes.release(*this); }

    /// Each takes a matrix over, stores it and returns it. Null is ignored.
    EntityCartesianVector* setDsMatrix(MatrixPointer matrix) { return setMatrix(Ds, std::move(matrix)); }
    EntityCartesianVector* setDualDsMatrix(MatrixPointer matrix) { return setMatrix(DualDs, std::move(matrix)); }
    EntityCartesianVector* setDaMatrix(MatrixPointer matrix) { return setMatrix(Da, std::move(matrix)); }
    EntityCartesianVector* setDualDaMatrix(MatrixPointer matrix) { return setMatrix(DualDa, std::move(matrix)); }
    EntityCartesianVector* setDepsMatrix(MatrixPointer matrix) { return setMatrix(Deps, std::move(matrix)); }
    EntityCartesianVector* setDmuMatrix(MatrixPointer matrix) { return setMatrix(Dmu, std::move(matrix)); }
    EntityCartesianVector* setDsigmaMatrix(MatrixPointer matrix) { return setMatrix(Dsigma, std::move(matrix)); }

    /// Each multiplies the field by the stored factors, and the first four also by the lengths of the edges (Ds) or
    /// the areas of the faces (Da) of the grid or of its dual. An empty field counts as all ones. Unless it is kept,
    /// the matrix leaves the memory afterwards. False, and no change, when the matrix is missing or a size is wrong.
    bool applyDsMatrix(Field& field, bool keep) { return applyMatrix(Ds, field, keep); }
    bool applyDualDsMatrix(Field& field, bool keep) { return applyMatrix(DualDs, field, keep); }
    bool applyDaMatrix(Field& field, bool keep) { return applyMatrix(Da, field, keep); }
    bool applyDualDaMatrix(Field& field, bool keep) { return applyMatrix(DualDa, field, keep); }
    bool applyDepsMatrix(Field& field, bool keep) { return applyMatrix(Deps, field, keep); }
    bool applyDmuMatrix(Field& field, bool keep) { return applyMatrix(Dmu, field, keep); }
    bool applyDsigmaMatrix(Field& field, bool keep) { return applyMatrix(Dsigma, field, keep); }

    entityType getEntityType() const override { return Topology; }
    bool getEntityBox(double&, double&, double&, double&, double&, double&) override { return false; }
    bool considerForPropertyFilter() const override { return true; }
    bool considerChildrenForPropertyFilter() const override { return false; }
    bool updateFromProperties() override;

    void addVisualizationNodes() override;
    void addVisualizationItem(bool isHidden);

protected:
    void describeFields(StoredFields& fields) override;

private:
    enum Matrix { Ds, DualDs, Da, DualDa, Deps, Dmu, Dsigma, MatrixCount };

    EntityCartesianVector* setMatrix(Matrix which, MatrixPointer matrix);
    bool applyMatrix(Matrix which, Field& field, bool keep);
    bool applyStoredFactors(Matrix which, Field& field);
    void applyGeometry(Matrix which, Field& field) const;

    std::array<std::vector<double>, 3> m_lines;
    DataEntityReference<EntityMeshCartesianFaceList> m_faces;
    DataEntityReference<EntityMeshCartesianNodes> m_nodes;
    DataEntityReference<EntityCartesianVector> m_matrices[MatrixCount];
};
