#pragma once

#include "VisualDataService/Drivers/VectorFieldStages.h"

namespace bv::visual {

class DataSourceVtkComplex;

/// A complex vector field of one frequency, shown as its real or imaginary part, its amplitude, its phase in
/// degrees, or its value at a chosen phase: as arrows, or as arrows or bands on a cutting plane.
class VtkDriverVectorVolumeComplex : public VectorFieldStages {
public:
    void setProperties(EntityBase* visualisation) override;
    void deletePropertyHandles() override;
    std::string buildNode(DataSourceManagerItem* item, std::string& colorRamp) override;

    /// The calculator's function for the quantity, on the amplitudes "M" and phases "P" (radians) of a field whose
    /// geometry and arrays were scaled by `scale`. Empty for an unknown quantity.
    static std::string functionFor(PropertiesVisCartesianVector::VisualizationQuantity quantity, double scale,
                                   double phaseDegrees);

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
    std::unique_ptr<PropertyBundleDataHandleVisVectorVolumeComplex> m_settings;
    std::string m_unit;
    DataSourceVtkComplex* m_item = nullptr;
};

} // namespace bv::visual
