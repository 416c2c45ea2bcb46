#pragma once

#include "BVModelEntities/Results/ResultPart.h"

/// The triangles or tetrahedra on which a result lies.
///
/// Each coordinate part holds one double for each point. The cell part holds 32-bit integers: for each cell its number
/// of nodes, their point indices, and its VTK cell type. The getters throw std::invalid_argument for a missing part.
class BV_MODEL_ENTITIES_EXPORT EntityResultUnstructuredMesh : public DataEntity {
public:
    BV_ENTITY_CLASS(EntityResultUnstructuredMesh);
    using DataEntity::DataEntity;

    /// The size of the cell data counts integers.
    void setMeshData(uint64_t numberPoints, uint64_t numberCells, uint64_t sizeCellData,
                     std::unique_ptr<EntityBinaryData> x, std::unique_ptr<EntityBinaryData> y,
                     std::unique_ptr<EntityBinaryData> z, std::unique_ptr<EntityBinaryData> cells);

    /// Also throws when the three differ in length.
    void GetPointCoordData(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z);
    void GetCellData(uint64_t& numberCells, std::vector<int32_t>& cellData);

protected:
    void describeFields(StoredFields& fields) override;

private:
    void requirePart(const ResultPart& part, const std::string& name) const;

    uint64_t m_numberPoints = 0;
    uint64_t m_numberCells = 0;
    uint64_t m_sizeCellData = 0;
    ResultPart m_x;
    ResultPart m_y;
    ResultPart m_z;
    ResultPart m_cells;
};
