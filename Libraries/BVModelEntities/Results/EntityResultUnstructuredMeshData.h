#pragma once

#include "BVModelEntities/Results/EntityResultBase.h"
#include "BVModelEntities/Results/ResultPart.h"

/// Field values on an EntityResultUnstructuredMesh. Each of the four parts holds floats, three in turn for a vector,
/// and may be absent.
class BV_MODEL_ENTITIES_EXPORT EntityResultUnstructuredMeshData : public DataEntity, public EntityResultBase {
public:
    BV_ENTITY_CLASS(EntityResultUnstructuredMeshData);
    using DataEntity::DataEntity;

    /// Those of an absent part are empty.
    struct Values {
        std::vector<float> pointScalar;
        std::vector<float> pointVector;
        std::vector<float> cellScalar;
        std::vector<float> cellVector;
    };

    /// Null stands for an absent part.
    void setData(int64_t numberPoints, int64_t numberCells, std::unique_ptr<EntityBinaryData> pointScalar,
                 std::unique_ptr<EntityBinaryData> pointVector, std::unique_ptr<EntityBinaryData> cellScalar,
                 std::unique_ptr<EntityBinaryData> cellVector);
    /// Throws when a part that is referred to cannot be read.
    Values getData();

    int64_t getNumberOfPoints() const { return m_numberPoints; }
    int64_t getNumberOfCells() const { return m_numberCells; }

protected:
    void describeFields(StoredFields& fields) override;

private:
    int64_t m_numberPoints = 0;
    int64_t m_numberCells = 0;
    ResultPart m_pointScalar;
    ResultPart m_pointVector;
    ResultPart m_cellScalar;
    ResultPart m_cellVector;
};
