/*
 * Keeps the geometry of a result mesh as four binary parts, three of coordinates and one of cells,
 * beside their counts. `setMeshData` swaps in all of them together and stores the counts as
 * passed, so the caller has to make them match the data. The getters first insist that a part is
 * available, because `getValues` would answer an absent one with an empty vector.
 */
#include "BVModelEntities/Results/EntityResultUnstructuredMesh.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

#include <stdexcept>

BV_REGISTER_ENTITY(EntityResultUnstructuredMesh);

void EntityResultUnstructuredMesh::setMeshData(uint64_t numberPoints, uint64_t numberCells, uint64_t sizeCellData,
                                               std::unique_ptr<EntityBinaryData> x, std::unique_ptr<EntityBinaryData> y,
                                               std::unique_ptr<EntityBinaryData> z,
                                               std::unique_ptr<EntityBinaryData> cells)
{
    m_numberPoints = numberPoints;
    m_numberCells = numberCells;
    m_sizeCellData = sizeCellData;
    m_x.replace(*this, std::move(x));
    m_y.replace(*this, std::move(y));
    m_z.replace(*this, std::move(z));
    m_cells.replace(*this, std::move(cells));
}

void EntityResultUnstructuredMesh::GetPointCoordData(std::vector<double>& x, std::vector<double>& y,
                                                     std::vector<double>& z)
{
    // All three checks come before the first read, so a missing part throws while the caller's
    // vectors are still untouched.
    requirePart(m_x, "xCoord");
    requirePart(m_y, "yCoord");
    requirePart(m_z, "zCoord");
    ResultPart::prefetch(*this, {&m_x, &m_y, &m_z});
    x = m_x.getValues<double>(*this);
    y = m_y.getValues<double>(*this);
    z = m_z.getValues<double>(*this);
    // By now the caller's vectors are already overwritten. The lengths count whole doubles: 80
    // bytes give ten, and so do 84.
    if (y.size() != x.size() || z.size() != x.size())
        throw std::runtime_error("The coordinates of the result mesh differ in length.");
}

void EntityResultUnstructuredMesh::GetCellData(uint64_t& numberCells, std::vector<int32_t>& cellData)
{
    requirePart(m_cells, "cellData");
    // Cells vary in length, so the list has to be walked from the front: a triangle takes five
    // integers, a tetrahedron six.
    cellData = m_cells.getValues<int32_t>(*this);
    numberCells = m_numberCells;
}

void EntityResultUnstructuredMesh::describeFields(StoredFields& fields)
{
    fields.required("numberPoints", m_numberPoints).required("numberCells", m_numberCells);
    fields.required("sizeCellData", m_sizeCellData);
    fields.reference("xCoordDataID", "xCoordDataVersion", m_x);
    fields.reference("yCoordDataID", "yCoordDataVersion", m_y);
    fields.reference("zCoordDataID", "zCoordDataVersion", m_z);
    fields.reference("cellDataID", "cellDataVersion", m_cells);
}

void EntityResultUnstructuredMesh::requirePart(const ResultPart& part, const std::string& name) const
{
    // This passes for a part that is merely referred to. Whether its document can be read shows
    // only in `getValues`.
    if (!part.isAvailable(*this))
        throw std::invalid_argument("Binary data " + name + " not existing.");
}
