#pragma once

#include "VisualDataService/DataSources/DataSourceManagerItem.h"

#include <optional>
#include <utility>
#include <vector>

class EntityCartesianVector;
class EntityMeshCartesianData;

namespace bv::visual {

/// The face values of a Cartesian result with the mesh lines they lie on. The face driver reads both at each build.
class DataSourceCartesianVector : public DataSourceManagerItem {
public:
    DataSourceCartesianVector();
    ~DataSourceCartesianVector() override;

    bool loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase> mesh) override;

    EntityCartesianVector* getValues() const { return m_values.get(); }
    EntityMeshCartesianData* getMesh() const { return m_mesh.get(); }

    /// All values decompressed, and their range, kept for the builds of other planes.
    const std::vector<double>& getAllValues();
    std::pair<double, double> getRange();

private:
    std::vector<double> m_allValues;
    std::optional<std::pair<double, double>> m_range;
    std::unique_ptr<EntityCartesianVector> m_values;
    std::unique_ptr<EntityMeshCartesianData> m_mesh;
};

} // namespace bv::visual
