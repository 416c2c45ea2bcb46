#include "VisualDataService/DataSources/DataSourceCartesianVector.h"

#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Vectors/EntityCartesianVector.h"

namespace bv::visual {

DataSourceCartesianVector::DataSourceCartesianVector() = default;
DataSourceCartesianVector::~DataSourceCartesianVector() = default;

bool DataSourceCartesianVector::loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase> mesh)
{
    if (!dynamic_cast<EntityCartesianVector*>(data.get()) || !dynamic_cast<EntityMeshCartesianData*>(mesh.get()))
        return false;
    m_values.reset(static_cast<EntityCartesianVector*>(data.release()));
    m_mesh.reset(static_cast<EntityMeshCartesianData*>(mesh.release()));
    return true;
}

} // namespace bv::visual
