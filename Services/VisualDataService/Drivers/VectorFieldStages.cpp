/*
 * Chains VTK filters from a vector field to actors under a switch. A build starts with
 * beginBuild(), may put a prepared field in m_current, draws through drawVolumeField() or
 * buildArrows(), and closes with endBuild(). The newest intermediate output is kept in m_current,
 * and the next stage reads it through current(). Choosing the scalar also sets m_dataRange, so
 * selectDisplayScalars() has to run before arrows are scaled or colour bands are placed.
 */
#include "VisualDataService/Drivers/VectorFieldStages.h"

#include <vtkActor.h>
#include <vtkArrayCalculator.h>
#include <vtkCell.h>
#include <vtkCellDataToPointData.h>
#include <vtkExtractVectorComponents.h>
#include <vtkGeometryFilter.h>
#include <vtkGlyph3D.h>
#include <vtkHedgeHog.h>
#include <vtkMaskPoints.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataNormals.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

#include <cmath>
#include <stdexcept>

namespace bv::visual {

void VectorFieldStages::beginBuild()
{
    VtkDriverWithScaling::beginBuild();
    // An empty port makes current() fall back to the item's data, so a filter left by a build that
    // did not get to endBuild() cannot feed this one.
    m_current = PipelinePort();
}

vtkSmartPointer<vtkArrayCalculator> VectorFieldStages::calculateOnScaled(const PipelinePort& input, double scale,
                                                                         bool cells)
{
    auto transform = vtkSmartPointer<vtkTransform>::New();
    transform->Scale(scale, scale, scale);
    auto scaled = vtkSmartPointer<vtkTransformFilter>::New();
    input.connect(scaled);
    scaled->SetTransform(transform);
    // By default the filter transforms just the active vectors and normals; with this on, other
    // three-component arrays are scaled too. With a scale of 0.5 a vector (2, 4, 6) becomes (1, 2,
    // 3), whichever array the calculator then uses.
    scaled->TransformAllInputVectorsOn();
    scaled->Update();

    auto calculator = vtkSmartPointer<vtkArrayCalculator>::New();
    calculator->SetInputConnection(scaled->GetOutputPort());
    if (cells)
        calculator->SetAttributeTypeToCellData();
    else
        calculator->SetAttributeTypeToPointData();
    // No variables or function are set yet, so the calculator has nothing to compute until the
    // caller adds them.
    return calculator;
}

bool VectorFieldStages::carryDisplayFieldToPoints(bool cellVectors)
{
    if (!cellVectors)
        return true;
    // Without a field computed from them, the values at cells have nothing to be carried from.
    if (m_current.empty())
        return false;
    // The null data pointer is not read: with the second argument true, the input is current().
    carryCellsToPoints(nullptr, true);
    return true;
}

// Needs non-null volume settings. Types other than Arrows3D go to the cut, including UnknownType,
// which is refused there.
void VectorFieldStages::drawVolumeField(osg::Switch& root)
{
    if (getVolumeSettings()->GetSelectedVisType() != PropertiesVisUnstructuredVector::Arrows3D)
        return build2DVisualization(root);
    const PipelinePort scalars = selectDisplayScalars();
    // The range is tested after the selection because selectDisplayScalars() is what sets it.
    if (!needsRange() || hasRange())
        buildArrows(scalars, root);
}

// A point gets the mean of the cells that use it: shared by cells with 2 and 4, it gets 3. The
// result replaces m_current, so later stages read point data.
void VectorFieldStages::carryCellsToPoints(vtkDataSet* data, bool fromCurrent)
{
    auto toPoints = vtkSmartPointer<vtkCellDataToPointData>::New();
    if (fromCurrent)
        current().connect(toPoints);
    else
        toPoints->SetInputData(data);
    toPoints->ProcessAllArraysOn();
    toPoints->Update();
    m_current = PipelinePort(toPoints);
}

// Arrows take the magnitude even when a component is selected, because buildArrows() turns the
// scalar into the arrow's length, and a signed component would not match the vector's size.
PipelinePort VectorFieldStages::selectDisplayScalars()
{
    const PropertyBundleDataHandleVisUnstructuredVector* settings = getVolumeSettings();
    double range[2];
    if (settings && settings->GetSelectedVisType() == PropertiesVisUnstructuredVector::Contour2D &&
        settings->GetSelectedVisComp() != PropertiesVisUnstructuredVector::Absolute) {
        // The enum value doubles as the filter's output port: 0, 1 and 2 carry x, y and z, so a
        // larger number has no output to read.
        const int component = settings->GetSelectedVisComp();
        if (component > 2)
            throw std::invalid_argument("Unsupported visualization component");
        auto components = vtkSmartPointer<vtkExtractVectorComponents>::New();
        current().connect(components);
        // The component has to become the active scalar of its output rather than an array in the
        // field data, or GetScalarRange() would not describe it.
        components->ExtractToFieldDataOff();
        const PipelinePort chosen(components, component);
        chosen.getDataSet()->GetScalarRange(range);
        setDataRange(range);
        return chosen;
    }
    return magnitudeOf(current());
}

PipelinePort VectorFieldStages::createArrowSource()
{
    const auto type = getArrowSettings().GetSelectedArrowType();
    // Hedgehog leaves here with an empty port too; buildArrows() tests for it separately, since it
    // needs no source shape.
    if (type != PropertiesVisUnstructuredVector::Flat3D && type != PropertiesVisUnstructuredVector::Shaded3D)
        return {};
    const PipelinePort arrow = arrowShape();
    if (type == PropertiesVisUnstructuredVector::Flat3D)
        return arrow;
    auto normals = vtkSmartPointer<vtkPolyDataNormals>::New();
    arrow.connect(normals);
    // Edges sharper than 80 degrees are split and stay crisp: a 90 degree edge gets its own
    // normals on either side, while a 60 degree one is shaded smoothly.
    normals->SetFeatureAngle(80);
    normals->FlipNormalsOff();
    normals->Update();
    return PipelinePort(normals);
}

void VectorFieldStages::buildArrows(const PipelinePort& input, osg::Switch& root)
{
    const PropertyBundleDataHandleVisUnstructuredVectorSurface& settings = getArrowSettings();
    auto mask = vtkSmartPointer<vtkMaskPoints>::New();
    input.connect(mask);
    mask->SetMaximumNumberOfPoints(settings.getMaxArrows());
    mask->RandomModeOn();
    mask->SetRandomModeType(randomPointSampling);
    // The filter has to run before its output is asked for bounds below, which are those of the
    // sampled points.
    mask->Update();

    // An arrow of the largest magnitude shown is 0.1 D k long.
    const double largest = m_dataRange ? std::abs((*m_dataRange)[1]) : 0.0;
    std::array<double, 6> bounds{};
    mask->GetOutput()->GetBounds(bounds.data());
    const double length = glyphSize(bounds, getArrowDiagonal(), settings.GetArrowScale(),
                                    PropertiesVisUnstructuredVector::GetNameArrowScale());
    // The factor turns a magnitude into a length: with a length of 0.2 and a largest value of 50
    // it is 0.004, so a magnitude of 25 is drawn half as long, at 0.1. A field of zeros keeps the
    // plain length, which avoids dividing by zero.
    const double scale = largest != 0 ? length / largest : length;

    PipelinePort arrows;
    if (const PipelinePort source = createArrowSource(); !source.empty()) {
        auto glyphs = vtkSmartPointer<vtkGlyph3D>::New();
        glyphs->SetInputConnection(mask->GetOutputPort());
        glyphs->SetSourceConnection(0, source.getProducer()->GetOutputPort());
        glyphs->ScalingOn();
        glyphs->SetColorModeToColorByScalar();
        // The scalar gives the size and colour, the vector just the direction, so the input must
        // carry both as active arrays.
        glyphs->SetScaleModeToScaleByScalar();
        glyphs->SetVectorModeToUseVector();
        glyphs->SetScaleFactor(scale);
        glyphs->OrientOn();
        glyphs->Update();
        arrows = PipelinePort(glyphs);
    } else if (settings.GetSelectedArrowType() == PropertiesVisUnstructuredVector::Hedgehog) {
        auto hedgehog = vtkSmartPointer<vtkHedgeHog>::New();
        hedgehog->SetInputConnection(mask->GetOutputPort());
        hedgehog->SetVectorModeToUseVector();
        hedgehog->SetScaleFactor(scale);
        hedgehog->Update();
        arrows = PipelinePort(hedgehog);
    } else {
        // No arrows, but still the colour scale.
        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        setupLookupTable(mapper);
        return;
    }

    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    arrows.connect(mapper);
    setupLookupTable(mapper);
    // Without this the mapper would spread the colours over its own scalar range instead of the
    // one held by the lookup table.
    mapper->UseLookupTableScalarRangeOn();
    mapper->SetScalarModeToUsePointData();
    mapper->SetColorModeToMapScalars();
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    addActor(root, actor);
}

PipelinePort VectorFieldStages::buildCutPlane(osg::Switch& root)
{
    const PipelinePort input = current();
    if (skipsPlanarCut() && input.getProducer()) {
        vtkDataSet* data = input.getDataSet();
        // The first cell stands for the whole data set: if it is a surface cell, the data are
        // taken as they are, and neither the plane settings nor the mesh outline is used.
        if (data && data->GetNumberOfCells() > 0 && data->GetCell(0)->GetCellDimension() == 2) {
            auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
            input.connect(geometry);
            m_current = PipelinePort(geometry);
            return m_current;
        }
    }

    const PipelinePort cut = cutByPlane(input, *getPlaneSettings(), getItemBounds(), m_entityName, m_foundValues);
    const PropertyBundleDataHandleVisUnstructuredVector& settings = *getVolumeSettings();
    if (settings.GetShow2dMesh())
        drawOutline(root, cut, {settings.GetColor2dMeshR(), settings.GetColor2dMeshG(), settings.GetColor2dMeshB()});
    return cut;
}

void VectorFieldStages::build2DVisualization(osg::Switch& root)
{
    const PropertyBundleDataHandleVisUnstructuredVector& settings = *getVolumeSettings();
    // The cut becomes the current data, so the scalar chosen next, and with it the colour range,
    // covers the plane and not the whole volume.
    m_current = buildCutPlane(root);
    if (needsRange()) {
        vtkDataSet* cut = m_current.getDataSet();
        // A plane that misses the data gives an empty cut, which has no range to colour by.
        if (!cut || cut->GetNumberOfPoints() == 0 || cut->GetNumberOfCells() == 0)
            return;
    }

    switch (settings.GetSelectedVisType()) {
    case PropertiesVisUnstructuredVector::Arrows2D: {
        const PipelinePort scalars = selectDisplayScalars();
        if (!needsRange() || hasRange())
            buildArrows(scalars, root);
        break;
    }
    case PropertiesVisUnstructuredVector::Contour2D: {
        const PipelinePort scalars = selectDisplayScalars();
        if (needsRange() && !hasRange())
            break;
        drawBands(root, scalars, settings, {(*m_dataRange)[0], (*m_dataRange)[1]}, false);
        break;
    }
    case PropertiesVisUnstructuredVector::UnknownType:
        throw std::invalid_argument("Unsuported vector visualization type");
    // Other types add nothing to what buildCutPlane() has drawn.
    default: break;
    }
}

void VectorFieldStages::endBuild(std::string& colorRamp)
{
    getColorRamp(colorRamp);
    writeBackRange();
    // Released last, once the ramp and the range have been dealt with; current() then returns the
    // item's data again.
    m_current = PipelinePort();
}

} // namespace bv::visual
