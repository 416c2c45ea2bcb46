#pragma once

#include "VisualDataService/Drivers/PipelinePort.h"
#include "VisualDataService/Drivers/VtkDriverWithScaling.h"

namespace bv::visual {

class DataSourceResult3D;

/// A cut through a vector field on a Cartesian mesh, outlined in white, as coloured arrows or as a coloured surface
/// with black contour lines, of one component or of the magnitude.
class VtkDriverCartesianVectorfield : public VtkDriverWithScaling {
public:
    void setProperties(EntityBase* visualisation) override;
    void deletePropertyHandles() override;
    std::string buildNode(DataSourceManagerItem* item, std::string& colorRamp) override;

private:
    PipelinePort buildCutPlane(DataSourceResult3D& item, osg::Switch& root);
    void buildVisualization(PipelinePort port, osg::Switch& root);
    PipelinePort buildArrows(const PipelinePort& port);

    std::unique_ptr<PropertyBundleDataHandlePlane> m_plane;
    std::unique_ptr<PropertyBundleDataHandleVis2D3D> m_settings;
};

} // namespace bv::visual
