/*
 * Provides the test grids, property setters and scene measurements that the driver tests share. A
 * scene takes the path of a real one: the driver gets the entity, builds serialised bytes, and
 * these are read back with the osgb plugin and walked by a visitor that gathers vertices and
 * colours in world coordinates. Failures to read a scene or to find an option are thrown, so a
 * mistyped setting cannot quietly leave a test with a default.
 */
#include "SceneFixtures.h"

#include "VisualDataService/Drivers/VtkDriver.h"

#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/NodeVisitor>
#include <osg/Transform>
#include <osgDB/Registry>

#include <vtkAppendFilter.h>
#include <vtkDataSetTriangleFilter.h>
#include <vtkDoubleArray.h>
#include <vtkGeometryFilter.h>
#include <vtkImageData.h>
#include <vtkPointData.h>

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace bv::visual::test {
namespace {

class Collector : public osg::NodeVisitor {
public:
    // Visiting all children also reaches those that a switch has turned off, which a visitor of
    // active children would skip.
    Collector() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

    void apply(osg::Geode& geode) override
    {
        // The node path runs from the root to this geode, so the matrix combines every transform
        // above it. OSG multiplies the vertex from the left of the matrix.
        const osg::Matrix toWorld = osg::computeLocalToWorld(getNodePath());
        for (unsigned i = 0; i < geode.getNumDrawables(); ++i) {
            auto* geometry = geode.getDrawable(i)->asGeometry();
            if (!geometry)
                continue;
            // Counted before the vertex check, so a geometry whose vertices are not a Vec3Array
            // still adds to the number.
            ++content.geometries;
            const auto* vertices = dynamic_cast<const osg::Vec3Array*>(geometry->getVertexArray());
            const auto* colours = dynamic_cast<const osg::Vec4Array*>(geometry->getColorArray());
            if (!vertices)
                continue;
            for (size_t v = 0; v < vertices->size(); ++v) {
                content.vertices.push_back((*vertices)[v] * toWorld);
                // With one colour per vertex each takes its own; otherwise the first colour stands
                // for the whole geometry. A geometry without colours adds none, so the two lists
                // match by index only if every geometry has them.
                if (colours && !colours->empty())
                    content.colours.push_back(colours->size() == vertices->size() ? (*colours)[v] : (*colours)[0]);
            }
        }
    }

    SceneContent content;
};

} // namespace

vtkSmartPointer<vtkUnstructuredGrid> tetrahedralCube(int n)
{
    auto image = vtkSmartPointer<vtkImageData>::New();
    image->SetDimensions(n, n, n);
    // n points make n - 1 intervals: n = 3 gives a spacing of 0.5. At least two points are needed,
    // as n = 1 would divide by zero.
    image->SetSpacing(1.0 / (n - 1), 1.0 / (n - 1), 1.0 / (n - 1));
    auto tetrahedra = vtkSmartPointer<vtkDataSetTriangleFilter>::New();
    tetrahedra->SetInputData(image);
    tetrahedra->Update();
    return tetrahedra->GetOutput();
}

vtkSmartPointer<vtkUnstructuredGrid> surfaceOf(vtkUnstructuredGrid* volume)
{
    auto surface = vtkSmartPointer<vtkGeometryFilter>::New();
    surface->SetInputData(volume);
    // The geometry filter gives polygonal data; appending this single input turns it into the
    // unstructured grid that callers expect.
    auto grid = vtkSmartPointer<vtkAppendFilter>::New();
    grid->SetInputConnection(surface->GetOutputPort());
    grid->Update();
    return grid->GetOutput();
}

void setPointScalars(vtkUnstructuredGrid* grid, const std::function<double(const double*)>& value)
{
    auto scalars = vtkSmartPointer<vtkDoubleArray>::New();
    scalars->SetName("PointScalar");
    // VTK may reuse the buffer behind GetPoint at the next call, so the function must use the
    // position at once and not keep the pointer.
    for (vtkIdType p = 0; p < grid->GetNumberOfPoints(); ++p)
        scalars->InsertNextValue(value(grid->GetPoint(p)));
    grid->GetPointData()->SetScalars(scalars);
}

void setPointVectors(vtkUnstructuredGrid* grid, const std::array<double, 3>& vector)
{
    auto vectors = vtkSmartPointer<vtkDoubleArray>::New();
    vectors->SetName("PointVector");
    // Has to precede the first InsertNextTuple, which takes as many numbers from the vector as
    // there are components.
    vectors->SetNumberOfComponents(3);
    for (vtkIdType p = 0; p < grid->GetNumberOfPoints(); ++p)
        vectors->InsertNextTuple(vector.data());
    grid->GetPointData()->SetVectors(vectors);
}

osg::ref_ptr<osg::Node> readScene(const std::string& bytes)
{
    osgDB::ReaderWriter* reader = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
    if (!reader)
        throw std::runtime_error("No reader for osgb");
    std::istringstream stream(bytes);
    // The ref_ptr takes its reference while the temporary read result still holds the node, so the
    // node outlives that result.
    osg::ref_ptr<osg::Node> node = reader->readNode(stream).getNode();
    if (!node)
        throw std::runtime_error("The scene cannot be read");
    return node;
}

SceneContent collect(osg::Node& root)
{
    Collector collector;
    root.accept(collector);
    SceneContent content = std::move(collector.content);
    // Counts the direct children of the root, not deeper nodes. A root that is no group keeps the
    // count of 0.
    if (osg::Group* group = root.asGroup())
        content.children = group->getNumChildren();
    return content;
}

BuiltScene buildScene(VtkDriver& driver, EntityBase& visualisation, DataSourceManagerItem* item)
{
    BuiltScene scene;
    // The settings must be in place before buildNode, which receives just the item and the string
    // for the ramp.
    driver.setProperties(&visualisation);
    scene.bytes = driver.buildNode(item, scene.colorRamp);
    scene.content = collect(*readScene(scene.bytes));
    return scene;
}

// Keep const char* here: with a std::string parameter, a literal would convert to bool first and
// end up in the boolean overload.
void setProperty(EntityBase& entity, const std::string& name, const char* value)
{
    auto* property = entity.getProperties().getProperty<EntityPropertiesSelection>(name);
    // An unknown name and an unknown option both end in the exception.
    if (!property || !property->setValue(value))
        throw std::invalid_argument("No option " + std::string(value) + " of " + name);
}

void setProperty(EntityBase& entity, const std::string& name, double value)
{
    entity.getProperties().require<EntityPropertiesDouble>(name).setValue(value);
}

void setProperty(EntityBase& entity, const std::string& name, int value)
{
    entity.getProperties().require<EntityPropertiesInteger>(name).setValue(value);
}

void setProperty(EntityBase& entity, const std::string& name, bool value)
{
    entity.getProperties().require<EntityPropertiesBoolean>(name).setValue(value);
}

// The direction is a copy, so normalising it does not touch the caller's vector, and its length
// does not matter. At least one point is needed: without any, the loop is skipped and the starting
// values give a meaningless negative extent.
Extent extentAlong(const std::vector<osg::Vec3>& points, osg::Vec3 direction)
{
    direction.normalize();
    double low = 1e300, high = -1e300, across = 0;
    for (const osg::Vec3& point : points) {
        const osg::Vec3 offset = point - points.front();
        // Between two Vec3 the operator is the dot product, here the signed length along the
        // direction. With a first point (0, 0, 0), a second (3, 4, 0) and direction x, along is 3
        // and the remainder (0, 4, 0) gives 4 across.
        const double along = offset * direction;
        low = std::min(low, along);
        high = std::max(high, along);
        across = std::max(across, double((offset - direction * float(along)).length()));
    }
    return {high - low, across};
}

} // namespace bv::visual::test
