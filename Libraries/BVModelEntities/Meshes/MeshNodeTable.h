#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <array>
#include <vector>

/// The coordinates of a mesh's nodes. An index beyond them throws std::out_of_range.
class BV_MODEL_ENTITIES_EXPORT MeshNodeTable : public DataEntity {
public:
    using DataEntity::DataEntity;

    size_t getNumberOfNodes() const { return m_coords[0].size(); }
    /// New nodes lie at the origin.
    void setNumberOfNodes(size_t count);

    double getNodeCoordX(size_t index) const { return m_coords[0].at(index); }
    double getNodeCoordY(size_t index) const { return m_coords[1].at(index); }
    double getNodeCoordZ(size_t index) const { return m_coords[2].at(index); }
    void getNodeCoords(size_t index, double coords[3]) const;

    void setNodeCoordX(size_t index, double value) { setCoord(0, index, value); }
    void setNodeCoordY(size_t index, double value) { setCoord(1, index, value); }
    void setNodeCoordZ(size_t index, double value) { setCoord(2, index, value); }

    /// One coordinate of all nodes: 0 is x, 1 is y and 2 is z.
    const std::vector<double>& getCoords(int axis) const { return m_coords.at(axis); }

protected:
    void describeFields(StoredFields& fields) override;

private:
    void setCoord(int axis, size_t index, double value);

    std::array<std::vector<double>, 3> m_coords;
};
