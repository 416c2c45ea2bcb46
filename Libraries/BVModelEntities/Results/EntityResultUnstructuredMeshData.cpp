/*
 * Keeps field values for the points and cells of a mesh in four optional binary parts, a scalar
 * and a vector one for each. `setData` replaces all four, so a part passed as null drops the one
 * held before. `getData` fetches what is still to be read in one request and then converts each
 * part to floats.
 */
#include "BVModelEntities/Results/EntityResultUnstructuredMeshData.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityResultUnstructuredMeshData);

void EntityResultUnstructuredMeshData::setData(int64_t numberPoints, int64_t numberCells,
                                               std::unique_ptr<EntityBinaryData> pointScalar,
                                               std::unique_ptr<EntityBinaryData> pointVector,
                                               std::unique_ptr<EntityBinaryData> cellScalar,
                                               std::unique_ptr<EntityBinaryData> cellVector)
{
    m_numberPoints = numberPoints;
    m_numberCells = numberCells;
    m_pointScalar.replace(*this, std::move(pointScalar));
    m_pointVector.replace(*this, std::move(pointVector));
    m_cellScalar.replace(*this, std::move(cellScalar));
    m_cellVector.replace(*this, std::move(cellVector));
}

EntityResultUnstructuredMeshData::Values EntityResultUnstructuredMeshData::getData()
{
    // Absent and loaded parts may be listed too, as `prefetch` passes over them.
    ResultPart::prefetch(*this, {&m_pointScalar, &m_pointVector, &m_cellScalar, &m_cellVector});
    // The order must follow the members of `Values`: all four have the same type, so a swap would
    // still compile. A vector part for 7 points holds 21 floats.
    return {m_pointScalar.getValues<float>(*this), m_pointVector.getValues<float>(*this),
            m_cellScalar.getValues<float>(*this), m_cellVector.getValues<float>(*this)};
}

void EntityResultUnstructuredMeshData::describeFields(StoredFields& fields)
{
    fields.required("numberPoints", m_numberPoints).required("numberCells", m_numberCells);
    fields.reference("pointScalarID", "pointScalarVersion", m_pointScalar);
    fields.reference("pointVectorID", "pointVectorVersion", m_pointVector);
    fields.reference("cellScalarID", "cellScalarVersion", m_cellScalar);
    fields.reference("cellVectorID", "cellVectorVersion", m_cellVector);
    describeResultType(fields);
}
