/*
 * Turns the complex samples of a farfield into a coloured OSG surface. The settings read from the
 * entity choose which quantity of each sample is plotted; that quantity becomes both the radius of
 * a point in its direction and the scalar that colours it. The points form one structured grid
 * over theta and phi, which passes through surface extraction, normals and a colour mapper before
 * it is converted to OSG. A transform then scales the pattern to the structure's size and moves it
 * to the structure's centre. The settings must be read before the node is built, as the build uses
 * the members they fill.
 */
#include "VisualDataService/Drivers/VtkDriverFarfield.h"

#include "VisualDataService/Conversion/SceneGeometry.h"
#include "VisualDataService/DataSources/DataSourceVtkFarfield.h"

#include "BVModelEntities/Plots/EntityResultFarfield.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"

#include <osg/MatrixTransform>

#include <vtkActor.h>
#include <vtkDoubleArray.h>
#include <vtkGeometryFilter.h>
#include <vtkLookupTable.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyDataMapper.h>
#include <vtkPolyDataNormals.h>
#include <vtkProperty.h>
#include <vtkStructuredGrid.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace bv::visual {
namespace {

// Radians per degree: theta and phi are held in degrees, while std::sin and std::cos take radians.
constexpr double degree = 0.017453292519943295;

// Gives nullopt when the entity has no double property of this name, so that callers can tell a
// missing setting from a value of zero.
std::optional<double> doubleProperty(const EntityBase& entity, const char* name)
{
    const auto* property = entity.getProperties().getProperty<EntityPropertiesDouble>(name);
    return property ? std::optional<double>(property->getValue()) : std::nullopt;
}

// Converts each sample from spherical to Cartesian coordinates about the origin. The radius keeps
// its sign: a real part of -2 at theta 0 lies at (0, 0, -2), on the opposite side, while its
// scalar stays -2 and is coloured as such.
vtkSmartPointer<vtkStructuredGrid> patternGrid(const DataSourceVtkFarfield& farfield, FarfieldValueMode mode)
{
    const std::vector<double>& theta = farfield.getTheta();
    const std::vector<double>& phi = farfield.getPhi();
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto radius = vtkSmartPointer<vtkDoubleArray>::New();
    radius->SetName("Radius");
    radius->SetNumberOfComponents(1);
    // A structured grid expects its first dimension to vary fastest, so theta runs in the inner
    // loop and comes first in SetDimensions. With 3 thetas and 4 phis, the sample i = 1, k = 2 is
    // point 2 * 3 + 1 = 7. Swapping the loops alone would connect the wrong neighbours.
    for (size_t k = 0; k < phi.size(); ++k) {
        for (size_t i = 0; i < theta.size(); ++i) {
            // The samples are indexed by theta first and phi second, the reverse of the loop
            // nesting.
            const double r = VtkDriverFarfield::plotted(farfield.getValues()[i][k], mode);
            const double t = theta[i] * degree;
            const double p = phi[k] * degree;
            points->InsertNextPoint(r * std::sin(t) * std::cos(p), r * std::sin(t) * std::sin(p), r * std::cos(t));
            radius->InsertNextValue(r);
        }
    }
    auto grid = vtkSmartPointer<vtkStructuredGrid>::New();
    grid->SetDimensions(int(theta.size()), int(phi.size()), 1);
    grid->SetPoints(points);
    grid->GetPointData()->SetScalars(radius);
    return grid;
}

} // namespace

// For 3 + 4i the magnitude is 5, the real part 3 and the imaginary part 4. The phase is in
// degrees, within [-180, 180]: i gives 90 and -i gives -90.
double VtkDriverFarfield::plotted(std::complex<double> value, FarfieldValueMode mode)
{
    switch (mode) {
    case FarfieldValueMode::Magnitude: return std::hypot(value.real(), value.imag());
    case FarfieldValueMode::Phase: return std::atan2(value.imag(), value.real()) * 57.29577951308232;
    case FarfieldValueMode::Real: return value.real();
    case FarfieldValueMode::Imaginary: return value.imag();
    }
    return 0;
}

// A property that the entity lacks leaves its member as it was, so the defaults of the class hold
// until a value is found.
void VtkDriverFarfield::setProperties(EntityBase* visualisation)
{
    const EntityBase& entity = *visualisation;
    m_entityName = entity.getName();
    const auto x = doubleProperty(entity, "Structure center x");
    const auto y = doubleProperty(entity, "Structure center y");
    const auto z = doubleProperty(entity, "Structure center z");
    // The centre is taken as a whole or not at all; two coordinates without the third would mix
    // the entity's position with the former one.
    if (x && y && z)
        m_centre = {*x, *y, *z};
    m_diagonal = doubleProperty(entity, "Structure diagonal").value_or(m_diagonal);
    m_scaleFactor = doubleProperty(entity, "Scale factor").value_or(m_scaleFactor);
    if (const auto* edges = entity.getProperties().getProperty<EntityPropertiesBoolean>("Show edges"))
        m_showEdges = edges->getValue();
    selectValueMode(entity);
}

void VtkDriverFarfield::selectValueMode(const EntityBase& entity)
{
    // Starts from the magnitude again on each call, so that a mode chosen earlier does not survive
    // a change of entity or type.
    m_mode = FarfieldValueMode::Magnitude;
    const auto* farfield = dynamic_cast<const EntityResultFarfield*>(&entity);
    const auto* type = entity.getProperties().getProperty<EntityPropertiesSelection>("Type");
    // The type counts for complex results only. Real results, and types other than the three
    // compared here, stay with the magnitude.
    if (farfield && farfield->getComplex() && type) {
        const std::string& value = type->getValue();
        if (value == "Phase")
            m_mode = FarfieldValueMode::Phase;
        else if (value == "Real")
            m_mode = FarfieldValueMode::Real;
        else if (value == "Imaginary")
            m_mode = FarfieldValueMode::Imaginary;
    }
    m_colorRampLabel = m_mode == FarfieldValueMode::Phase ? "Degrees" : "V/m";
}

std::string VtkDriverFarfield::buildNode(DataSourceManagerItem* item, std::string& colorRamp)
{
    Clock::time_point start = Clock::now();
    reportTime("VTK image creation started", start);
    const osg::ref_ptr<osg::Switch> root = new osg::Switch;

    // An item of another kind leaves the switch empty, and the node is still finished below.
    if (auto* farfield = dynamic_cast<DataSourceVtkFarfield*>(item)) {
        const vtkSmartPointer<vtkStructuredGrid> grid = patternGrid(*farfield, m_mode);
        auto geometry = vtkSmartPointer<vtkGeometryFilter>::New();
        geometry->SetInputData(grid);
        auto normals = vtkSmartPointer<vtkPolyDataNormals>::New();
        normals->SetInputConnection(geometry->GetOutputPort());
        normals->ComputePointNormalsOn();
        normals->ComputeCellNormalsOff();
        // Without splitting, points at sharp creases are not duplicated, so each keeps one
        // averaged normal and the lobes are shaded smoothly.
        normals->SplittingOff();
        normals->ConsistencyOn();

        auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        mapper->SetInputConnection(normals->GetOutputPort());
        mapper->ScalarVisibilityOn();
        mapper->SetScalarModeToUsePointData();
        mapper->SetColorModeToMapScalars();
        // The range is that of the signed radii: a real part between -2 and 3 is coloured from -2
        // to 3, not from 0.
        const double* range = grid->GetScalarRange();
        refuseUncolourableRange(range[0], range[1]);
        mapper->SetScalarRange(range);
        auto table = vtkSmartPointer<vtkLookupTable>::New();
        // The hue runs from blue at the smallest value to red at the largest.
        table->SetHueRange(0.6666666666666666, 0.0);
        table->Build();
        mapper->SetLookupTable(table);
        mapper->Update();
        mapper->MapScalars(1.0);
        buildColorRamp(table);
        getColorRamp(colorRamp);

        auto actor = vtkSmartPointer<vtkActor>::New();
        actor->SetMapper(mapper);
        vtkProperty* property = actor->GetProperty();
        property->SetRepresentationToSurface();
        property->LightingOn();
        property->SetInterpolationToPhong();
        property->SetAmbient(0.15);
        property->SetDiffuse(0.75);
        property->SetSpecular(0.03);
        property->SetSpecularPower(50);
        property->SetEdgeVisibility(m_showEdges);
        property->SetEdgeColor(0.1, 0.1, 0.1);
        property->SetLineWidth(1.0);

        // The largest lobe reaches half the structure's diagonal, times the scale factor, from its centre. A
        // pattern that is zero everywhere is left unscaled.
        double largest = 0;
        // Measured as distances rather than taken from the scalar range, so that a lobe of -3
        // counts as 3.
        for (vtkIdType p = 0; p < grid->GetNumberOfPoints(); ++p) {
            double xyz[3];
            grid->GetPoint(p, xyz);
            largest = std::max(largest, std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]));
        }
        // With a diagonal of 10, a largest radius of 4 and a scale factor of 1, the scale is 10 *
        // 0.5 / 4 = 1.25, and the largest lobe reaches 5.
        const double scale = largest > 0 ? m_diagonal * 0.5 / largest * m_scaleFactor : m_scaleFactor;
        // OSG multiplies row vectors from the left, so the scale applies first and the translation
        // second. In the other order the centre would be scaled too.
        osg::ref_ptr<osg::MatrixTransform> placement = new osg::MatrixTransform(
            osg::Matrix::scale(scale, scale, scale) * osg::Matrix::translate(m_centre[0], m_centre[1], m_centre[2]));
        // The scale also changes the length of the normals; OpenGL has to normalise them again or
        // the lighting would depend on the scale.
        placement->getOrCreateStateSet()->setMode(GL_NORMALIZE, osg::StateAttribute::ON);
        if (osg::ref_ptr<osg::Geode> geode = convertActorToGeode(actor))
            placement->addChild(geode);
        root->addChild(placement);
    }
    reportTime("VTK data converted to OSG data", start);
    return finish(*root, start);
}

} // namespace bv::visual
