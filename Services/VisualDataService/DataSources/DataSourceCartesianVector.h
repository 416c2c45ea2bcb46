#pragma once

#include "VisualDataService/DataSources/DataSourceManagerItem.h"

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

private:
    std::unique_ptr<EntityCartesianVector> m_values;
    std::unique_ptr<EntityMeshCartesianData> m_mesh;
};

} // namespace bv::visual
