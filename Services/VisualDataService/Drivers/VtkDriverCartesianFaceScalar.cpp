/*
 * Draws one plane of faces out of a flat array that holds three blocks of n values, for the faces
 * normal to X, Y and Z, where n is the number of mesh nodes. The settings give the normal axis and
 * the line index; buildNode() checks them against the mesh and turns the axis into a block offset
 * and three strides. The plane is then built flat in its own frame by buildPlane(), and a matrix
 * above the switch turns it into place for X and Y.
 */
#include "VisualDataService/Drivers/VtkDriverCartesianFaceScalar.h"

#include "VisualDataService/DataSources/DataSourceCartesianVector.h"

#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Vectors/EntityCartesianVector.h"

#include <osg/MatrixTransform>

#include <vtkActor.h>
#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRectilinearGrid.h>
#include <vtkRectilinearGridGeometryFilter.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bv::visual {
namespace {

vtkSmartPointer<vtkDoubleArray> planeCoordinates(const std::vector<double>& values)
{
    auto array = vtkSmartPointer<vtkDoubleArray>::New();
    for (const double value : values)
        array->InsertNextValue(value);
    return array;
}

/// The first line, the midpoints between lines, and the last line.
std::vector<double> dualLines(const std::vector<double>& lines)
{
    std::vector<double> dual{lines.front()};
    for (size_t i = 1; i < lines.size(); ++i)
        dual.push_back((lines[i - 1] + lines[i]) / 2);
    dual.push_back(lines.back());
    return dual;
}

} // namespace

void VtkDriverCartesianFaceScalar::setProperties(EntityBase* visualisation)
{
    const EntityProperties& properties = visualisation->getProperties();
    const auto* normal = properties.getProperty<EntityPropertiesSelection>("Normal");
    // Without a normal the members keep their values, which in a new driver are axis X and index
    // 0.
    if (!normal)
        return;
    const std::string axes[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        const auto* index = properties.getProperty<EntityPropertiesInteger>("Plane index " + axes[axis]);
        // Just the index that belongs to the selected normal is taken; those of the other two axes
        // may hold anything, negative numbers included.
        if (normal->getValue() == axes[axis] && index) {
            m_normal = axis;
            m_planeIndex = int(index->getValue());
            m_planeName = index->getName();
            m_owner = visualisation->getName();
        }
    }
    // Checked here because buildNode() converts the index to an unsigned type, where -1 would
    // become a huge number and give a misleading message.
    if (m_planeIndex < 0)
        throw std::invalid_argument("\"" + m_planeName + "\" of " + m_owner + " is " + std::to_string(m_planeIndex) +
                                    "; it must be a whole number of at least 0.");
}

std::string VtkDriverCartesianFaceScalar::buildNode(DataSourceManagerItem* item, std::string& colorRamp)
{
    Clock::time_point start = Clock::now();
    reportTime("VTK image creation started", start);
    osg::ref_ptr<osg::Switch> group = new osg::Switch;
    // The root is the switch itself until a matrix is put above it; the actors go into the switch
    // in either case.
    osg::ref_ptr<osg::Node> root = group;

    if (auto* faces = dynamic_cast<DataSourceCartesianVector*>(item)) {
        // The colours span all faces of the result, not only those of the plane.
        const std::vector<double>& values = faces->getAllValues();
        const auto [lower, upper] = faces->getRange();

        const EntityMeshCartesianData& mesh = *faces->getMesh();
        const std::vector<double>& x = mesh.getMeshLines(0);
        const std::vector<double>& y = mesh.getMeshLines(1);
        const std::vector<double>& z = mesh.getMeshLines(2);
        // A mesh of 4 x 3 x 2 lines has n = 24 and so 72 values. Within a block x runs fastest:
        // the strides are 1 along x, 4 along y and 12 along z.
        const size_t nx = x.size(), ny = y.size(), nz = z.size(), n = nx * ny * nz;
        const bool dual = faces->getValues()->getResultType() == EntityResultBase::DualFace;

        // The matrices turn the plane's (first, second, normal) axes into the world's, in row-vector convention.
        const auto transformed = [&](const osg::Matrix& matrix) {
            osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(matrix);
            transform->addChild(group);
            root = transform;
        };
        const auto build = [&](size_t lines, const Axis& first, const Axis& second, const Axis& normal, size_t offset) {
            // A plane drawn from values that do not belong to this mesh would show them at the wrong faces.
            if (n == 0 || values.size() != 3 * n)
                throw std::runtime_error("The face result holds " + std::to_string(values.size()) +
                                         " values, where its mesh of " + std::to_string(nx) + " x " +
                                         std::to_string(ny) + " x " + std::to_string(nz) + " lines has " +
                                         std::to_string(3 * n) + " faces");
            // A plane beyond the mesh, which may have been made anew with fewer lines, is not moved onto its last.
            if (size_t(m_planeIndex) >= lines)
                throw std::invalid_argument("\"" + m_planeName + "\" of " + m_owner + " is " +
                                            std::to_string(m_planeIndex) + "; the mesh has " + std::to_string(lines) +
                                            " lines along " + "XYZ"[m_normal] + ", so it must be from 0 to " +
                                            std::to_string(lines - 1) + ".");
            buildPlane(dual, m_planeIndex, first, second, normal, values, offset, lower, upper, *group);
        };
        switch (m_normal) {
        case 0:
            // Each row is the world direction of one local axis: first to Y, second to Z, normal
            // to X, so local (a, b, c) lands at (c, a, b). The axes follow in cyclic order in all
            // three cases, which makes the matrices pure rotations that do not mirror the plane.
            transformed(osg::Matrix(0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1));
            build(nx, {&y, nx}, {&z, nx * ny}, {&x, 1}, 0);
            break;
        case 1:
            // Here the first axis is Z and the second X, so local (a, b, c) lands at (b, c, a).
            // The values start at n, after the block for X.
            transformed(osg::Matrix(0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1));
            build(ny, {&z, nx * ny}, {&x, 1}, {&y, nx}, n);
            break;
        // The local frame is already the world's, so no matrix is needed.
        case 2: build(nz, {&x, 1}, {&y, nx}, {&z, nx * ny}, 2 * n); break;
        default: break;
        }
    }
    // The caller's string is emptied because this driver supplies no colour ramp.
    colorRamp.clear();
    return finish(*root, start);
}

// Works in the local frame, with the first axis as x, the second as y and the normal as z. The
// index must be below the number of normal lines and the values must fill the block, since neither
// is checked here.
void VtkDriverCartesianFaceScalar::buildPlane(bool dual, int index, const Axis& first, const Axis& second,
                                              const Axis& normal, const std::vector<double>& values, size_t offset,
                                              double lower, double upper, osg::Switch& root)
{
    const std::vector<double>& a = *first.lines;
    const std::vector<double>& b = *second.lines;
    const std::vector<double>& c = *normal.lines;
    const size_t na = a.size(), nb = b.size(), nc = c.size();
    const size_t p = size_t(index);

    auto grid = vtkSmartPointer<vtkRectilinearGrid>::New();
    size_t cellsA = 0, cellsB = 0;
    double height = c[p];
    if (dual) {
        // Dimensions count points, not cells: na + 1 dual lines enclose na cells.
        grid->SetDimensions(int(na + 1), int(nb + 1), 1);
        grid->SetXCoordinates(planeCoordinates(dualLines(a)));
        grid->SetYCoordinates(planeCoordinates(dualLines(b)));
        if (p != 0 && p != nc - 1)
            height = (c[p - 1] + c[p]) / 2;
        cellsA = na;
        cellsB = nb;
    } else {
        grid->SetDimensions(int(na), int(nb), 1);
        grid->SetXCoordinates(planeCoordinates(a));
        grid->SetYCoordinates(planeCoordinates(b));
        // The sizes are unsigned, so subtracting from an empty axis would wrap to a huge count.
        cellsA = na > 0 ? na - 1 : 0;
        cellsB = nb > 0 ? nb - 1 : 0;
    }
    grid->SetZCoordinates(planeCoordinates({height}));

    auto scalars = vtkSmartPointer<vtkFloatArray>::New();
    scalars->SetNumberOfComponents(1);
    // SetValue() below neither grows the array nor checks the index, so the size has to be set
    // first.
    scalars->SetNumberOfTuples(vtkIdType(cellsA * cellsB));
    // Cells are numbered with the first axis fastest, as VTK expects. On 4 x 3 x 2 primal lines,
    // plane 1 normal to Z starts at 48 + 12 = 60; i = 2, j = 1 adds 2 + 4, so value 66 goes to
    // cell 2 + 1 * 3 = 5. Primal entries at the last line of either axis are passed over, because
    // no face begins there.
    for (size_t j = 0; j < cellsB; ++j) {
        for (size_t i = 0; i < cellsA; ++i)
            scalars->SetValue(vtkIdType(i + j * cellsA),
                              float(values[offset + p * normal.stride + i * first.stride + j * second.stride]));
    }
    // Values at cells give each face one flat colour; at points they would be blended across
    // faces.
    grid->GetCellData()->SetScalars(scalars);

    auto geometry = vtkSmartPointer<vtkRectilinearGridGeometryFilter>::New();
    geometry->SetInputData(grid);
    geometry->Update();

    auto colouredMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    colouredMapper->SetInputConnection(geometry->GetOutputPort());
    // The limits come from the caller, so a colour means the same value on whichever plane is
    // shown.
    colouredMapper->SetScalarRange(lower, upper);
    colouredMapper->ScalarVisibilityOn();
    colouredMapper->SetScalarModeToUseCellData();
    colouredMapper->CreateDefaultLookupTable();
    auto coloured = vtkSmartPointer<vtkActor>::New();
    coloured->SetMapper(colouredMapper);

    auto meshMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    // Takes the finished data rather than a connection, which is why the geometry filter must have
    // been updated above.
    meshMapper->SetInputData(geometry->GetOutput());
    // With the scalars off, the wires take the actor's own colour instead of the face colours.
    meshMapper->ScalarVisibilityOff();
    auto mesh = vtkSmartPointer<vtkActor>::New();
    mesh->SetMapper(meshMapper);
    mesh->GetProperty()->SetRepresentationToWireframe();
    mesh->GetProperty()->EdgeVisibilityOn();
    mesh->GetProperty()->SetEdgeColor(1, 1, 1);
    mesh->GetProperty()->SetLineWidth(1.5);

    addActor(root, coloured);
    addActor(root, mesh);
}

} // namespace bv::visual
