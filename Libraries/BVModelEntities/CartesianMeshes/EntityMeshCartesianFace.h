#pragma once

#include "BVModelEntities/Meshes/MeshFace.h"

#include <array>
#include <vector>

/// One surface of a Cartesian mesh. Its type and the entries of its lists are set without marking it modified.
class BV_MODEL_ENTITIES_EXPORT EntityMeshCartesianFace : public MeshFace {
public:
    enum eType : int32_t {
        /// Faces of grid cells, in one list for each axis (0 is x, 1 is y, 2 is z).
        CELL_FACES = 0,
        /// Polygons of four mesh nodes, the last of which is -1 for a triangle.
        POINTS = 1,
    };

    BV_ENTITY_CLASS(EntityMeshCartesianFace);
    using MeshFace::MeshFace;

    eType getType() const { return m_type; }
    void setType(eType type) { m_type = type; }

    // For CELL_FACES.
    size_t getNumberCellFaces(int axis) const { return m_cellFaces.at(axis).size(); }
    void setNumberCellFaces(int axis, size_t count);
    int64_t getCellFace(int axis, size_t index) const { return m_cellFaces.at(axis).at(index); }
    void setCellFace(int axis, size_t index, int64_t value) { m_cellFaces.at(axis).at(index) = value; }

    // For POINTS.
    size_t getNumberCellFaces() const { return m_points[0].size(); }
    void setNumberCellFaces(size_t count);
    std::array<int64_t, 4> getCellFacePoints(size_t index) const;
    void setCellFace(size_t index, int64_t p0, int64_t p1, int64_t p2, int64_t p3);

protected:
    void describeFields(StoredFields& fields) override;

private:
    eType m_type = CELL_FACES;
    std::array<std::vector<int64_t>, 3> m_cellFaces;
    std::array<std::vector<int64_t>, 4> m_points;
};
