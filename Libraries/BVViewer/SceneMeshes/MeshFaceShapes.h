#pragma once

#include "BVDataStorage/Bson/View.h"

#include <osg/Array>

#include <array>
#include <vector>

namespace bv::viewer {

using MeshNodes = std::vector<std::array<double, 3>>;
using GridLines = std::array<std::vector<double>, 3>;

/// The polygons of one stored mesh face. The readers throw for a document whose arrays are missing or do not agree.
struct MeshFaceShapes {
    /// Triangles of order 1 to 3 as flat ones, with each of their sides once among the edges.
    static MeshFaceShapes readTriangles(bson::View face, const MeshNodes& nodes);
    /// The lower sides of grid cells as quads.
    static MeshFaceShapes readCellFaces(bson::View face, const GridLines& lines);
    /// Quads over mesh nodes. A triangle repeats its last corner.
    static MeshFaceShapes readQuads(bson::View face, const MeshNodes& nodes);

    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
    osg::ref_ptr<osg::Vec3Array> edges = new osg::Vec3Array;
    /// Elements that were left out, because they name nodes or cells that do not exist.
    size_t skipped = 0;
};

inline osg::Vec3d getMeshNode(const MeshNodes& nodes, size_t number)
{
    return {nodes[number][0], nodes[number][1], nodes[number][2]};
}

} // namespace bv::viewer
