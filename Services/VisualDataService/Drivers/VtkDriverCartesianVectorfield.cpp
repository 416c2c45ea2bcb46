/*
 * Cuts a grid of vectors by a plane, reduces the vectors to one scalar, and draws that as arrows
 * or as a coloured surface with black contour lines. One port passes from filter to filter until
 * the last mapper colours it. The scalar step sets m_dataRange, which the arrows and the contours
 * read afterwards. The settings are used without a null check, so setProperties() must come before
 * buildNode().
 */
#include "VisualDataService/Drivers/VtkDriverCartesianVectorfield.h"

#include "VisualDataService/DataSources/DataSourceResult3D.h"

#include <vtkActor.h>
#include <vtkBandedPolyDataContourFilter.h>
#include <vtkExtractVectorComponents.h>
#include <vtkGlyph3D.h>
#include <vtkMaskPoints.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

#include <cmath>
#include <stdexcept>

namespace bv::visual {

void VtkDriverCartesianVectorfield::setProperties(EntityBase* visualisation)
{
    // The old handles go before the base class and the new handles read the new entity, so none
    // for the former entity is left in the base.
    deletePropertyHandles();
    VtkDriverWithScaling::setProperties(visualisation);
    m_plane = std::make_unique<PropertyBundleDataHandlePlane>(visualisation);
    m_settings = std::make_unique<PropertyBundleDataHandleVis2D3D>(visualisation);
}

void VtkDriverCartesianVectorfield::deletePropertyHandles()
{
    m_plane.reset();
    VtkDriverWithScaling::deletePropertyHandles();
}

// The colour ramp argument is not touched; a caller's string keeps its content.
std::string VtkDriverCartesianVectorfield::buildNode(DataSourceManagerItem* item, std::string&)
{
    Clock::time_point start = Clock::now();
    reportTime("VTK image creation started", start);
    const osg::ref_ptr<osg::Switch> root = new osg::Switch;
    beginBuild();
    if (auto* field = dynamic_cast<DataSourceResult3D*>(item)) {
        buildVisualization(buildCutPlane(*field, *root), *root);
        // Comes after the drawing, which is what finds the range, and is not reached when the
        // drawing throws.
        writeBackRange();
    }
    return finish(*root, start);
}

PipelinePort VtkDriverCartesianVectorfield::buildCutPlane(DataSourceResult3D& item, osg::Switch& root)
{
    const std::array<double, 3>& near = item.getNearCorner();
    const std::array<double, 3>& far = item.getFarCorner();
    // The bounds are in VTK's order, lower and upper for each axis in turn: corners (0, 0, 0) and
    // (1, 2, 3) give 0, 1, 0, 2, 0, 3.
    const PipelinePort cut =
        cutByPlane(PipelinePort(item.getGrid()), *m_plane, {near[0], far[0], near[1], far[1], near[2], far[2]},
                   m_entityName, m_foundValues);
    drawOutline(root, cut, {1, 1, 1});
    return cut;
}

void VtkDriverCartesianVectorfield::buildVisualization(PipelinePort port, osg::Switch& root)
{
    const int component = m_settings->GetSelectedVisComp();
    if (component == PropertiesVis2D3D::Absolute) {
        port = magnitudeOf(port);
    } else if (component <= PropertiesVis2D3D::ComponentZ) {
        auto components = vtkSmartPointer<vtkExtractVectorComponents>::New();
        port.connect(components);
        components->ExtractToFieldDataOff();
        // The component number is also the output port of the filter, so the enum values must stay
        // in the order x, y, z.
        port = PipelinePort(components, component);
        setDataRange(port.getDataSet()->GetScalarRange());
    } else {
        throw std::invalid_argument("Unsupported visualization component");
    }

    switch (m_settings->GetSelectedVisType()) {
    case PropertiesVis2D3D::Arrows: port = buildArrows(port); break;
    case PropertiesVis2D3D::Contour: {
        auto contours = vtkSmartPointer<vtkBandedPolyDataContourFilter>::New();
        port.connect(contours);
        // Creates the second output, the edges between bands, which is the one drawn from this
        // filter. The port itself is not replaced, so the surface below is coloured from the
        // scalars of the cut.
        contours->GenerateContourEdgesOn();
        contours->SetScalarModeToValue();
        // The values are evenly spaced and include both ends: 5 of them from 0 to 8 are 0, 2, 4, 6
        // and 8.
        contours->GenerateValues(m_scalingHandle->GetColourResolution(), (*m_dataRange)[0], (*m_dataRange)[1]);
        contours->Update();
        // A static setting that applies to all mappers of the process. It shifts polygons in depth
        // so that lines in the same plane stay visible.
        vtkMapper::SetResolveCoincidentTopologyToPolygonOffset();
        const vtkSmartPointer<vtkActor> lines = actorOn(contours->GetOutputPort(1));
        lines->GetMapper()->ScalarVisibilityOff();
        lines->GetProperty()->SetColor(0, 0, 0);
        addActor(root, lines);
        break;
    }
    default: throw std::invalid_argument("Unsuported 2D3D visualization type");
    }
    if (port.empty())
        throw std::logic_error("Failed to create a visualization output.");

    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    port.connect(mapper);
    setupLookupTable(mapper);
    mapper->UseLookupTableScalarRangeOn();
    // The glyphs and the cut both carry their scalar at the points, so one mapper setup serves
    // both types.
    mapper->SetScalarModeToUsePointData();
    mapper->SetColorModeToMapScalars();
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    addActor(root, actor);
}

PipelinePort VtkDriverCartesianVectorfield::buildArrows(const PipelinePort& port)
{
    auto mask = vtkSmartPointer<vtkMaskPoints>::New();
    port.connect(mask);
    // A rate of 3 keeps one point in three; zero and negative rates are raised to 1, which keeps
    // them all.
    mask->SetOnRatio(std::max(m_settings->GetDownsamplingRate(), 1));
    mask->Update();

    const double largest = std::abs((*m_dataRange)[1]);
    auto glyphs = vtkSmartPointer<vtkGlyph3D>::New();
    glyphs->SetInputConnection(mask->GetOutputPort());
    const PipelinePort arrow = arrowShape();
    glyphs->SetSourceConnection(arrow.getProducer()->GetOutputPort());
    glyphs->SetColorModeToColorByScalar();
    glyphs->SetVectorModeToUseVector();
    glyphs->ScalingOn();
    // The glyph filter scales by the scalar unless told otherwise, so the largest value gets the
    // arrow's own size: with 50 the factor is 0.02, and 25 is drawn at half size. The direction
    // still comes from the whole vector, even when the scalar is a single component.
    glyphs->SetScaleFactor(largest != 0 ? 1 / largest : 1);
    glyphs->OrientOn();
    glyphs->Update();
    return PipelinePort(glyphs);
}

} // namespace bv::visual
