#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <osg/Node>
#include <osg/Vec3>
#include <osg/Vec4>
#include <osg/ref_ptr>

#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <functional>
#include <string>
#include <vector>

namespace bv::visual {

class DataSourceManagerItem;
class VtkDriver;

namespace test {

/// The unit cube cut into tetrahedra, with n points along each edge.
vtkSmartPointer<vtkUnstructuredGrid> tetrahedralCube(int n);
/// Its boundary as triangles.
vtkSmartPointer<vtkUnstructuredGrid> surfaceOf(vtkUnstructuredGrid* volume);
/// Point scalars, or point vectors, of a function of the position.
void setPointScalars(vtkUnstructuredGrid* grid, const std::function<double(const double*)>& value);
void setPointVectors(vtkUnstructuredGrid* grid, const std::array<double, 3>& vector);

/// What a scene holds, read back with the scene library's own reader: every vertex in world coordinates, with the
/// colour it is drawn in, and the number of geometries.
struct SceneContent {
    std::vector<osg::Vec3> vertices;
    std::vector<osg::Vec4> colours;
    size_t geometries = 0;
    size_t children = 0;
};

struct BuiltScene {
    std::string bytes;
    std::string colorRamp;
    SceneContent content;
};

osg::ref_ptr<osg::Node> readScene(const std::string& bytes);
SceneContent collect(osg::Node& root);
/// Gives the driver the entity's settings and builds the scene of the item.
BuiltScene buildScene(VtkDriver& driver, EntityBase& visualisation, DataSourceManagerItem* item);

/// Sets a property by its name in any group.
void setProperty(EntityBase& entity, const std::string& name, const char* value);
void setProperty(EntityBase& entity, const std::string& name, double value);
void setProperty(EntityBase& entity, const std::string& name, int value);
void setProperty(EntityBase& entity, const std::string& name, bool value);

/// The extent of the points along the direction, and the largest distance from the line through the first
/// point along it.
struct Extent {
    double along;
    double across;
};
Extent extentAlong(const std::vector<osg::Vec3>& points, osg::Vec3 direction);

} // namespace test
} // namespace bv::visual
