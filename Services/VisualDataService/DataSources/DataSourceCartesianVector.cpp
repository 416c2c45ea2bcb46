/*
 * Holds a Cartesian vector entity together with its Cartesian mesh entity and hands out the
 * decompressed values and their range. Values and range are worked out at the first request and
 * then cached, the range from the cached values. A load does not reset these caches, so an item is
 * meant for one load.
 */
#include "VisualDataService/DataSources/DataSourceCartesianVector.h"

#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Vectors/EntityCartesianVector.h"

#include <algorithm>

namespace bv::visual {

DataSourceCartesianVector::DataSourceCartesianVector() = default;
DataSourceCartesianVector::~DataSourceCartesianVector() = default;

bool DataSourceCartesianVector::loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase> mesh)
{
    // Both casts are tested before either pointer is released, so a refused call changes no
    // member. A null entity fails its cast as well.
    if (!dynamic_cast<EntityCartesianVector*>(data.get()) || !dynamic_cast<EntityMeshCartesianData*>(mesh.get()))
        return false;
    m_values.reset(static_cast<EntityCartesianVector*>(data.release()));
    m_mesh.reset(static_cast<EntityMeshCartesianData*>(mesh.release()));
    return true;
}

const std::vector<double>& DataSourceCartesianVector::getAllValues()
{
    if (m_allValues.empty() && m_values)
        m_values->getValues(m_allValues);
    return m_allValues;
}

std::pair<double, double> DataSourceCartesianVector::getRange()
{
    if (!m_range) {
        const std::vector<double>& values = getAllValues();
        if (values.empty())
            return {0.0, 0.0};
        const auto [lowest, highest] = std::ranges::minmax_element(values);
        m_range = std::pair(*lowest, *highest);
    }
    return *m_range;
}

} // namespace bv::visual
