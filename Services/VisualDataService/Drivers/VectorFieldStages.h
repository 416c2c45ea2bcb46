#pragma once

#include "VisualDataService/Drivers/PipelinePort.h"
#include "VisualDataService/Drivers/VtkDriverWithScaling.h"

class vtkArrayCalculator;

namespace bv::visual {

/// The stages of the drivers of vector fields: arrows at random points, scaled so that the largest shown magnitude
/// is 0.1 D k long (D the diagonal of the data, k the "Arrow Scale"), and a cutting plane with arrows or coloured
/// bands of one component or of the magnitude.
class VectorFieldStages : public VtkDriverWithScaling {
protected:
    /// The data that stages read while no filter comes before them.
    virtual PipelinePort getItemData() const = 0;
    /// Where the cutting plane's centre is kept.
    virtual std::array<double, 6> getItemBounds() const = 0;
    /// D in the arrow length, in the units of the drawn geometry.
    virtual double getArrowDiagonal() const = 0;
    /// Whether a cut is skipped for data that lie in a plane already.
    virtual bool skipsPlanarCut() const { return false; }
    /// Whether stages draw only when the shown range is not empty.
    virtual bool needsRange() const { return false; }

    /// Null when a driver has no such settings.
    virtual const PropertyBundleDataHandleVisUnstructuredVector* getVolumeSettings() const { return nullptr; }
    virtual const PropertyBundleDataHandleVisUnstructuredVectorSurface& getArrowSettings() const = 0;
    virtual const PropertyBundleDataHandlePlane* getPlaneSettings() const { return nullptr; }

    /// Forgets the last build's range, changed entities and filters.
    void beginBuild() override;

    /// The current output, or the item's data.
    PipelinePort current() const { return m_current.empty() ? getItemData() : m_current; }
    /// A calculator of the point or the cell arrays of the data, whose geometry and vectors are first multiplied by
    /// `scale`.
    static vtkSmartPointer<vtkArrayCalculator> calculateOnScaled(const PipelinePort& input, double scale, bool cells);
    /// Carries the field that a calculator made of cells' vectors to the points. False when the data hold cells'
    /// vectors and no field was made.
    bool carryDisplayFieldToPoints(bool cellVectors);
    /// Arrows in the volume, or a cut with arrows or bands, as the volume settings choose.
    void drawVolumeField(osg::Switch& root);
    /// The scalar to show: one component for a contour of it, otherwise the magnitude. Sets the data range.
    PipelinePort selectDisplayScalars();
    void buildArrows(const PipelinePort& input, osg::Switch& root);
    /// The arrow, or an empty port for a type that draws none.
    PipelinePort createArrowSource();
    PipelinePort buildCutPlane(osg::Switch& root);
    void build2DVisualization(osg::Switch& root);

    /// Whether the range of the scalar shown has values.
    bool hasRange() const { return m_dataRange && (*m_dataRange)[0] <= (*m_dataRange)[1]; }
    /// Converts the values at cells, if any, to points.
    void carryCellsToPoints(vtkDataSet* data, bool fromCurrent);
    /// The steps after the pipeline: the colour ramp, the range write-back and the release of the filters.
    void endBuild(std::string& colorRamp);

    PipelinePort m_current;
};

} // namespace bv::visual
