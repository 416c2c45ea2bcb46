#pragma once

#include "VisualDataService/Drivers/VectorFieldStages.h"

namespace bv::visual {

class DataSourceUnstructuredMesh;

/// What the drivers of vectors on triangle and tetrahedral meshes share: the mesh's data as their input, with values
/// at cells carried to the points.
class VtkDriverUnstructuredVectorBase : public VectorFieldStages {
public:
    std::string buildNode(DataSourceManagerItem* item, std::string& colorRamp) override;

protected:
    virtual void draw(osg::Switch& root) = 0;

    PipelinePort getItemData() const override;
    std::array<double, 6> getItemBounds() const override;
    double getArrowDiagonal() const override { return diagonalOf(getItemBounds()); }

    DataSourceUnstructuredMesh* m_item = nullptr;
};

/// Arrows on the points of a triangle mesh.
class VtkDriverUnstructuredVectorSurface : public VtkDriverUnstructuredVectorBase {
public:
    void setProperties(EntityBase* visualisation) override;
    void deletePropertyHandles() override;

private:
    void draw(osg::Switch& root) override;
    const PropertyBundleDataHandleVisUnstructuredVectorSurface& getArrowSettings() const override
    {
        return *m_settings;
    }

    std::unique_ptr<PropertyBundleDataHandleVisUnstructuredVectorSurface> m_settings;
};

/// Arrows in a tetrahedral mesh, or arrows or bands on a cutting plane through it.
class VtkDriverUnstructuredVectorVolume : public VtkDriverUnstructuredVectorBase {
public:
    void setProperties(EntityBase* visualisation) override;
    void deletePropertyHandles() override;

private:
    void draw(osg::Switch& root) override;
    const PropertyBundleDataHandleVisUnstructuredVector* getVolumeSettings() const override { return m_settings.get(); }
    const PropertyBundleDataHandleVisUnstructuredVectorSurface& getArrowSettings() const override
    {
        return *m_settings;
    }
    const PropertyBundleDataHandlePlane* getPlaneSettings() const override { return m_plane.get(); }

    std::unique_ptr<PropertyBundleDataHandlePlane> m_plane;
    std::unique_ptr<PropertyBundleDataHandleVisUnstructuredVector> m_settings;
};

} // namespace bv::visual
