#pragma once

#include "VisualDataService/Drivers/PipelinePort.h"
#include "VisualDataService/Drivers/VtkDriverWithScaling.h"

namespace bv::visual {

class DataSourceUnstructuredMesh;

/// What the two drivers of scalars on triangle and tetrahedral meshes share: values at cells are first carried to
/// the points, and points are drawn as spheres scaled and coloured by their value, or the field as coloured bands.
class VtkDriverUnstructuredScalar : public VtkDriverWithScaling {
public:
    std::string buildNode(DataSourceManagerItem* item, std::string& colorRamp) override;

protected:
    /// Draws the kind of display that the settings choose.
    virtual void draw(osg::Switch& root) = 0;

    /// Spheres at up to "Max. Points" random points, of radius 0.01 D k for the value `reference`, where D is the
    /// mesh's diagonal and k the "Point Scale". With no reference, that of the masked points' own range.
    void drawPoints(osg::Switch& root, const ScalarFieldSettings& settings, bool referenceFromScaling);

    DataSourceUnstructuredMesh* m_item = nullptr;
    /// The values at the points.
    PipelinePort m_input;
};

/// A scalar on a triangle mesh, as points or as bands.
class VtkDriverUnstructuredScalarSurface : public VtkDriverUnstructuredScalar {
public:
    void setProperties(EntityBase* visualisation) override;
    void deletePropertyHandles() override;

private:
    void draw(osg::Switch& root) override;

    std::unique_ptr<PropertyBundleDataHandleVisUnstructuredScalarSurface> m_settings;
};

/// A scalar in a tetrahedral mesh, as isosurfaces, as points or as bands on a cutting plane.
class VtkDriverUnstructuredScalarVolume : public VtkDriverUnstructuredScalar {
public:
    void setProperties(EntityBase* visualisation) override;
    void deletePropertyHandles() override;

private:
    void draw(osg::Switch& root) override;
    void drawIsosurfaces(osg::Switch& root);
    void drawCut(osg::Switch& root);

    std::unique_ptr<PropertyBundleDataHandlePlane> m_plane;
    std::unique_ptr<PropertyBundleDataHandleVisUnstructuredScalar> m_settings;
};

} // namespace bv::visual
