#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

class TopoDS_Shape;

/// The few calls of gmsh's C interface that the mesher makes, with vectors in place of gmsh's buffers. Every call
/// tests gmsh's error code and throws std::runtime_error with gmsh's last error text when it is not zero.
///
/// gmsh holds one model, one set of options and one logger per process: one run at a time.
namespace bv::tetMesher::gmsh {

/// (dimension, tag): 0 point, 1 curve, 2 surface, 3 volume.
using DimTag = std::pair<int, int>;
using DimTags = std::vector<DimTag>;

/// The elements of one type within an entity.
struct ElementBlock {
    int type = 0;
    std::vector<size_t> tags;
    std::vector<size_t> nodes;
};

struct Nodes {
    std::vector<size_t> tags;
    std::vector<double> coordinates;
};

/// gmsh's configuration files are not read, so that nobody's own gmsh options change the meshes.
void initialize();
void finalize();

void open(const std::string& path);
void write(const std::string& path);
void addModel(const std::string& name);
void setNumber(const std::string& option, double value);

DimTags importShape(const TopoDS_Shape& shape);
void synchronize();
DimTags getEntities(int dimension);
int addPhysicalGroup(int dimension, const std::vector<int>& tags);
void setPhysicalName(int dimension, int tag, const std::string& name);
std::vector<int> getPhysicalGroupsForEntity(int dimension, int tag);
std::string getPhysicalName(int dimension, int tag);
/// The entities of one dimension higher that touch the entity.
std::vector<int> getUpwardAdjacencies(int dimension, int tag);
DimTags getBoundary(const DimTags& entities);
std::array<double, 6> getBoundingBox(int dimension, int tag);
/// The length, area or volume of an entity of the imported shapes.
double getMass(int dimension, int tag);
/// The point of the entity nearest to the point, by orthogonal projection.
std::array<double, 3> getClosestPoint(int dimension, int tag, const std::array<double, 3>& point);
/// The parameters of the point on the entity: one for a curve, two for a surface.
std::vector<double> getParametrization(int dimension, int tag, const std::array<double, 3>& point);
/// The largest curvature of a curve or surface at the parameters.
double getCurvature(int dimension, int tag, const std::vector<double>& parameters);

/// Meshes up to the dimension, and raises the elements to the order when it is above 1, in a copy of this process
/// (see MeshingProcess.h). Throws GmshCrash when that copy ends without a mesh, and std::runtime_error with gmsh's
/// text when gmsh reports an error.
void generate(int dimension, int order = 1);
/// Removes the whole mesh, and keeps the geometry, the physical groups and the fields.
void clearMesh();
void setOrder(int order);
void renumber();
Nodes getNodes();
std::vector<ElementBlock> getElements(int dimension, int tag);
std::vector<size_t> getElementEdgeNodes(int elementType, int tag);

int addField(const std::string& kind);
void setFieldNumber(int field, const std::string& option, double value);
void setFieldNumbers(int field, const std::string& option, std::vector<double> values);
void setFieldString(int field, const std::string& option, const std::string& value);
void setBackgroundField(int field);

void startLogger();
/// Every line since the logger started, those of the copies that meshed meanwhile included.
std::vector<std::string> getLog();
void stopLogger();

/// The nodes of an element of the type, 0 for those that the mesher does not convert.
int getNodesPerElement(int elementType);

} // namespace bv::tetMesher::gmsh
