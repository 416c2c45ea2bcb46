/*
 * Keeps node coordinates in three vectors, one per axis, that are resized together and must have
 * equal lengths when stored.
 */
#include "BVModelEntities/Meshes/MeshNodeTable.h"

#include "BVModelEntities/Entity/StoredFields.h"

void MeshNodeTable::setNumberOfNodes(size_t count)
{
    for (std::vector<double>& coords : m_coords)
        coords.resize(count);
    setModified();
}

void MeshNodeTable::getNodeCoords(size_t index, double coords[3]) const
{
    for (int axis = 0; axis < 3; ++axis)
        coords[axis] = m_coords[axis].at(index);
}

void MeshNodeTable::setCoord(int axis, size_t index, double value)
{
    m_coords[axis].at(index) = value;
    // Filling a large table comes through here once per value, so setModified is called only for
    // the first change.
    if (!getModified())
        setModified();
}

void MeshNodeTable::describeFields(StoredFields& fields)
{
    auto& [x, y, z] = m_coords;
    fields.required("CoordX", x).required("CoordY", y).required("CoordZ", z).sameLength(x, y, z);
}
