/*
 * Draws scalars on unstructured meshes as spheres, isosurfaces or coloured bands. The base class
 * prepares the input, with values at the points, sets the data range and then hands over to the
 * draw method of the surface or volume driver. These choose the display from their settings and
 * add actors to the switch. The data range is shared state: drawing points or a cut replaces it
 * with the range of what is drawn, so the colour ramp and the range written back are taken after
 * drawing. The property handles must exist before the build, as drawing dereferences them.
 */
#include "VisualDataService/Drivers/VtkDriverUnstructuredScalar.h"

#include "VisualDataService/DataSources/DataSourceUnstructuredMesh.h"

#include <vtkActor.h>
#include <vtkCellDataToPointData.h>
#include <vtkContourFilter.h>
#include <vtkExtractEdges.h>
#include <vtkGeometryFilter.h>
#include <vtkGlyph3D.h>
#include <vtkMaskPoints.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataNormals.h>
#include <vtkProperty.h>
#include <vtkSphereSource.h>

#include <cmath>

namespace bv::visual {

// Runs in a fixed order: input, data range, drawing, colour ramp, write-back. An item that is no
// unstructured mesh skips all of these and yields an empty switch.
std::string VtkDriverUnstructuredScalar::buildNode(DataSourceManagerItem* item, std::string& colorRamp)
{
    Clock::time_point start = Clock::now();
    reportTime("VTK image creation started", start);
    const osg::ref_ptr<osg::Switch> root = new osg::Switch;
    beginBuild();

    m_item = dynamic_cast<DataSourceUnstructuredMesh*>(item);
    if (m_item) {
        double range[2] = {0, 0};
        // Contouring and glyph scaling work on point data, so values at cells are averaged onto
        // the points first. The range is then that of the averaged values, which can be narrower
        // than that of the cells.
        if (m_item->hasCellScalars()) {
            auto toPoints = vtkSmartPointer<vtkCellDataToPointData>::New();
            toPoints->SetInputData(m_item->getDataSet());
            // The filter has to run here, because its output range is read directly rather than
            // through a downstream filter.
            toPoints->Update();
            m_input = PipelinePort(toPoints);
            toPoints->GetOutput()->GetScalarRange(range);
        } else {
            m_input = PipelinePort(m_item->getDataSet());
            m_item->getDataSet()->GetScalarRange(range);
        }
        // Set before drawing, since the draw methods ask for the scaling range.
        setDataRange(range);
        draw(*root);
        getColorRamp(colorRamp);
        writeBackRange();
        // The input is meant for the drawing of this build only, so the member is replaced by an
        // empty port.
        m_input = PipelinePort();
    }
    return finish(*root, start);
}

// Thins the points, then places a scaled sphere at each that remains. The surface driver takes the
// upper end of the scaling range as the reference, the volume driver the largest value among the
// points kept.
void VtkDriverUnstructuredScalar::drawPoints(osg::Switch& root, const ScalarFieldSettings& settings,
                                             bool referenceFromScaling)
{
    auto mask = vtkSmartPointer<vtkMaskPoints>::New();
    m_input.connect(mask);
    mask->SetMaximumNumberOfPoints(settings.GetMaxPoints());
    mask->RandomModeOn();
    mask->SetRandomModeType(randomPointSampling);
    // The mask must have run before its output range is read. That range can be narrower than the
    // mesh's, as the extreme points may have been left out.
    mask->Update();
    double range[2];
    mask->GetOutput()->GetScalarRange(range);
    setDataRange(range);
    const double reference = referenceFromScaling ? getScalingRange().second : range[1];

    auto sphere = vtkSmartPointer<vtkSphereSource>::New();
    sphere->SetRadius(0.1);
    sphere->SetThetaResolution(12);
    sphere->SetPhiResolution(6);
    auto normals = vtkSmartPointer<vtkPolyDataNormals>::New();
    normals->SetInputConnection(sphere->GetOutputPort());
    normals->SetFeatureAngle(80);
    normals->FlipNormalsOff();
    normals->Update();

    // A point whose value is the reference is drawn with the radius 0.01 D k.
    const double size = glyphSize(m_item->getBounds(), diagonalOf(m_item->getBounds()), settings.GetPointScale(),
                                  PropertiesVisPoints::GetNamePointScale());
    auto glyphs = vtkSmartPointer<vtkGlyph3D>::New();
    glyphs->SetInputConnection(mask->GetOutputPort());
    glyphs->SetSourceConnection(normals->GetOutputPort());
    glyphs->ScalingOn();
    glyphs->SetColorModeToColorByScalar();
    glyphs->SetScaleModeToScaleByScalar();
    // The glyph filter multiplies this factor by each point's scalar, so dividing by the reference
    // makes the size relative. If size is 0.5 and the reference 20, the factor is 0.025: a value
    // of 20 scales the sphere of radius 0.1 by 0.5, to a radius of 0.05, and a value of 10 gives
    // half of that. A reference of zero would divide by zero, so the plain size is used.
    glyphs->SetScaleFactor(reference != 0 ? size / std::abs(reference) : size);
    glyphs->OrientOn();
    glyphs->Update();

    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputConnection(glyphs->GetOutputPort());
    setupLookupTable(mapper);
    // Makes the mapper take the range of the lookup table; otherwise it would apply its own scalar
    // range.
    mapper->UseLookupTableScalarRangeOn();
    mapper->SetScalarModeToUsePointData();
    mapper->SetColorModeToMapScalars();
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    addActor(root, actor);
}

// The old handles go first, then the base class reads its settings, and the new bundle is made
// last from the same entity.
void VtkDriverUnstructuredScalarSurface::setProperties(EntityBase* visualisation)
{
    deletePropertyHandles();
    VtkDriverWithScaling::setProperties(visualisation);
    m_settings = std::make_unique<PropertyBundleDataHandleVisUnstructuredScalarSurface>(visualisation);
}

void VtkDriverUnstructuredScalarSurface::deletePropertyHandles()
{
    m_settings.reset();
    VtkDriverWithScaling::deletePropertyHandles();
}

void VtkDriverUnstructuredScalarSurface::draw(osg::Switch& root)
{
    // Kinds other than points and 2D contours add no actor, which leaves the switch empty.
    switch (m_settings->GetSelectedVisType()) {
    case PropertiesVisUnstructuredScalarSurface::Points: drawPoints(root, *m_settings, true); break;
    case PropertiesVisUnstructuredScalarSurface::Contour2D: {
        auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
        m_input.connect(geometry);
        if (m_settings->GetShow2dMesh()) {
            auto edges = vtkSmartPointer<vtkExtractEdges>::New();
            edges->SetInputConnection(geometry->GetOutputPort());
            const vtkSmartPointer<vtkActor> mesh = actorOn(edges->GetOutputPort());
            // The edges carry the point scalars along, and these would override the mesh colour if
            // they stayed visible to the mapper.
            mesh->GetMapper()->ScalarVisibilityOff();
            mesh->GetProperty()->SetColor(m_settings->GetColor2dMeshR(), m_settings->GetColor2dMeshG(),
                                          m_settings->GetColor2dMeshB());
            addActor(root, mesh);
        }
        drawBands(root, PipelinePort(geometry), *m_settings, getScalingRange(), true);
        break;
    }
    default: break;
    }
}

void VtkDriverUnstructuredScalarVolume::setProperties(EntityBase* visualisation)
{
    deletePropertyHandles();
    VtkDriverWithScaling::setProperties(visualisation);
    m_plane = std::make_unique<PropertyBundleDataHandlePlane>(visualisation);
    m_settings = std::make_unique<PropertyBundleDataHandleVisUnstructuredScalar>(visualisation);
}

void VtkDriverUnstructuredScalarVolume::deletePropertyHandles()
{
    m_plane.reset();
    m_settings.reset();
    VtkDriverWithScaling::deletePropertyHandles();
}

// Every kind that is neither isosurfaces nor points is drawn on the cutting plane.
void VtkDriverUnstructuredScalarVolume::draw(osg::Switch& root)
{
    switch (m_settings->GetSelectedVisType()) {
    case PropertiesVisUnstructuredScalar::Isosurface: drawIsosurfaces(root); break;
    case PropertiesVisUnstructuredScalar::Points: drawPoints(root, *m_settings, false); break;
    default: drawCut(root); break;
    }
}

// Spreads the surfaces over the scaling range and colours each by its own value.
void VtkDriverUnstructuredScalarVolume::drawIsosurfaces(osg::Switch& root)
{
    const auto [min, max] = getScalingRange();
    const int count = m_settings->GetNumberIsosurfaces();
    auto contours = vtkSmartPointer<vtkContourFilter>::New();
    m_input.connect(contours);
    // Keeps the contour value as a scalar on each surface, which the mapper needs for its colour.
    contours->ComputeScalarsOn();
    // A single surface lies midway. Several are spaced evenly with both ends moved inwards by 1%,
    // since a surface at the very minimum or maximum would shrink to almost nothing. For a range
    // of 0 to 100, one surface lies at 50 and three lie at 1, 50 and 99.
    if (count == 1)
        contours->SetValue(0, (min + max) / 2);
    else if (count > 1)
        contours->GenerateValues(count, min + 0.01 * (max - min), max - 0.01 * (max - min));

    auto normals = vtkSmartPointer<vtkPolyDataNormals>::New();
    normals->SetInputConnection(contours->GetOutputPort());
    normals->SetFeatureAngle(45);
    normals->AutoOrientNormalsOn();

    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputConnection(normals->GetOutputPort());
    setupLookupTable(mapper);
    mapper->UseLookupTableScalarRangeOn();
    mapper->ScalarVisibilityOn();
    mapper->SetScalarModeToUsePointData();
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    addActor(root, actor);
}

void VtkDriverUnstructuredScalarVolume::drawCut(osg::Switch& root)
{
    const PipelinePort cut = cutByPlane(m_input, *m_plane, m_item->getBounds(), m_entityName, m_foundValues);
    double range[2];
    cut.getDataSet()->GetScalarRange(range);
    // From here the range is that of the cut, not of the mesh. If the mesh spans 0 to 100 but the
    // plane meets only 20 to 60, the bands are given 20 to 60.
    setDataRange(range);
    if (m_settings->GetShow2dMesh())
        drawOutline(root, cut,
                    {m_settings->GetColor2dMeshR(), m_settings->GetColor2dMeshG(), m_settings->GetColor2dMeshB()});
    drawBands(root, cut, *m_settings, {range[0], range[1]}, false);
}

} // namespace bv::visual
