/*
 * Turns a 3D result entity into a rectilinear grid with one vector per mesh node. The mesh comes
 * from the result itself; the mesh argument is ignored. The load has a fixed order: the result
 * type is set first because setUpGrid checks it, and the grid comes before setVectors, which takes
 * the expected number of vectors from it. An unsupported type, an axis without lines or a wrong
 * vector count ends in std::invalid_argument, not in false.
 */
#include "VisualDataService/DataSources/DataSourceResult3D.h"

#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Results/EntityResult3DData.h"

#include <vtkDoubleArray.h>
#include <vtkPointData.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bv::visual {
namespace {

vtkSmartPointer<vtkDoubleArray> coordinates(const std::vector<double>& lines)
{
    auto array = vtkSmartPointer<vtkDoubleArray>::New();
    array->SetNumberOfTuples(vtkIdType(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        array->SetValue(vtkIdType(i), lines[i]);
    return array;
}

// The lines must ascend, or a step turns negative. For 0, 2, 3, 7 the steps are 2, 1, 4 and the
// result is 1. A single line gives 0, which leaves the near corner on that line.
double smallestStep(const std::vector<double>& lines)
{
    if (lines.size() < 2)
        return 0.0;
    double step = lines[1] - lines[0];
    for (size_t i = 2; i < lines.size(); ++i)
        step = std::min(step, lines[i] - lines[i - 1]);
    return step;
}

} // namespace

DataSourceResult3D::DataSourceResult3D() : m_grid(vtkSmartPointer<vtkRectilinearGrid>::New())
{}

bool DataSourceResult3D::loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase>)
{
    auto* result = dynamic_cast<EntityResult3DData*>(data.get());
    if (!result)
        return false;
    result->LoadAllData();
    const std::unique_ptr<EntityMeshCartesianData> mesh = result->GetMeshData();
    if (!mesh)
        return false;
    setResultType(result->getResultType());
    setUpGrid(mesh->getMeshLinesX(), mesh->getMeshLinesY(), mesh->getMeshLinesZ());
    setVectors(result->GetXComponentData(), result->GetYComponentData(), result->GetZComponentData());
    return true;
}

void DataSourceResult3D::setUpGrid(const std::vector<double>& x, const std::vector<double>& y,
                                   const std::vector<double>& z)
{
    if (getResultType() != CartesianNode && getResultType() != CartesianCell)
        throw std::invalid_argument("Not supported result type");
    // front() and back() below need at least one line per axis. Both checks come before the grid
    // is replaced, so a throw here keeps the old one.
    if (x.empty() || y.empty() || z.empty())
        throw std::invalid_argument("The mesh has an axis without lines");
    m_grid = vtkSmartPointer<vtkRectilinearGrid>::New();
    m_grid->SetDimensions(int(x.size()), int(y.size()), int(z.size()));
    m_grid->SetXCoordinates(coordinates(x));
    m_grid->SetYCoordinates(coordinates(y));
    m_grid->SetZCoordinates(coordinates(z));
    const std::vector<double>* axes[] = {&x, &y, &z};
    for (int axis = 0; axis < 3; ++axis) {
        m_near[axis] = axes[axis]->front() + smallestStep(*axes[axis]) / 1000;
        m_far[axis] = axes[axis]->back();
    }
}

void DataSourceResult3D::setVectors(const std::vector<double>& x, const std::vector<double>& y,
                                    const std::vector<double>& z)
{
    // Axes of 4, 3 and 2 lines give 4 * 3 * 2 = 24 points. Cell results are held to this node
    // count too.
    const size_t count = size_t(m_grid->GetNumberOfPoints());
    if (x.size() != count || y.size() != count || z.size() != count)
        throw std::invalid_argument("The field has not one vector for each of the " + std::to_string(count) +
                                    " mesh nodes");
    auto vectors = vtkSmartPointer<vtkDoubleArray>::New();
    vectors->SetNumberOfComponents(3);
    vectors->SetNumberOfTuples(vtkIdType(count));
    // The index is VTK's point ID, so the components must be ordered with x running fastest, then
    // y, then z.
    for (size_t i = 0; i < count; ++i)
        vectors->SetTuple3(vtkIdType(i), x[i], y[i], z[i]);
    m_grid->GetPointData()->SetVectors(vectors);
}

} // namespace bv::visual
