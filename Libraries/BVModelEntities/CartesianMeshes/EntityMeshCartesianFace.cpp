/*
 * Keeps the cells of one mesh face in one of two forms: a list of numbers for each axis, or four
 * parallel lists of points. The lists are sized first and then filled by index. Only the form that
 * the type names is stored or read.
 */
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianFace.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityMeshCartesianFace);

void EntityMeshCartesianFace::setNumberCellFaces(int axis, size_t count)
{
    m_cellFaces.at(axis).resize(count);
    setModified();
}

void EntityMeshCartesianFace::setNumberCellFaces(size_t count)
{
    for (std::vector<int64_t>& points : m_points)
        points.resize(count);
    setModified();
}

std::array<int64_t, 4> EntityMeshCartesianFace::getCellFacePoints(size_t index) const
{
    // Only the first access checks the index. The other three rely on the four lists having equal
    // lengths, which the common resize and the check in describeFields keep.
    return {m_points[0].at(index), m_points[1][index], m_points[2][index], m_points[3][index]};
}

// The index has to lie below the count set before. This does not mark the face modified, as
// setting the count does.
void EntityMeshCartesianFace::setCellFace(size_t index, int64_t p0, int64_t p1, int64_t p2, int64_t p3)
{
    m_points[0].at(index) = p0;
    m_points[1][index] = p1;
    m_points[2][index] = p2;
    m_points[3][index] = p3;
}

void EntityMeshCartesianFace::describeFields(StoredFields& fields)
{
    // Comes first because, on reading, its value decides which lists are described below.
    fields.optional("Type", m_type);
    MeshFace::describeFields(fields);

    if (m_type == CELL_FACES) {
        auto& [x, y, z] = m_cellFaces;
        fields.optional("CellFacesX", x).optional("CellFacesY", y).optional("CellFacesZ", z);
    } else if (m_type == POINTS) {
        auto& [p0, p1, p2, p3] = m_points;
        fields.optional("P0", p0).optional("P1", p1).optional("P2", p2).optional("P3", p3).sameLength(p0, p1, p2, p3);
    }
}
