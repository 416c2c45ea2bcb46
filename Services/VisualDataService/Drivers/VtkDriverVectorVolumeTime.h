#pragma once

#include "VisualDataService/Drivers/VectorFieldStages.h"

namespace bv::visual {

class DataSourceVtkTime;

/// The step of a vector field over time that is nearest to the chosen time: as arrows, or as arrows or bands on a
/// cutting plane.
class VtkDriverVectorVolumeTime : public VectorFieldStages {
public:
    void setProperties(EntityBase* visualisation) override;
    void deletePropertyHandles() override;
    /// Throws std::runtime_error when the step cannot be read.
    std::string buildNode(DataSourceManagerItem* item, std::string& colorRamp) override;

private:
    void buildDisplayField();

    PipelinePort getItemData() const override;
    std::array<double, 6> getItemBounds() const override;
    double getArrowDiagonal() const override;
    bool skipsPlanarCut() const override { return true; }
    bool needsRange() const override { return true; }
    const PropertyBundleDataHandleVisUnstructuredVector* getVolumeSettings() const override { return m_settings.get(); }
    const PropertyBundleDataHandleVisUnstructuredVectorSurface& getArrowSettings() const override
    {
        return *m_settings;
    }
    const PropertyBundleDataHandlePlane* getPlaneSettings() const override { return m_plane.get(); }

    std::unique_ptr<PropertyBundleDataHandlePlane> m_plane;
    std::unique_ptr<PropertyBundleDataHandleVisVectorVolumeTime> m_settings;
    DataSourceVtkTime* m_item = nullptr;
};

} // namespace bv::visual
