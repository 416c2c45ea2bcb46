#pragma once

#include "BVCADEntities/Export.h"

#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>

class TopoDS_Shape;

namespace bv {

/// Every edge of the shape, with the faces whose boundary it is: a face once for each time that one of its wires
/// passes the edge, so that a seam counts twice. An edge that lies in a face only as an internal or external one, as
/// where the general fuse leaves the line along which another shape touches the face, bounds nothing and counts for
/// none; an edge outside any face has no face.
BV_CAD_ENTITIES_EXPORT TopTools_IndexedDataMapOfShapeListOfShape mapBoundaryFaces(const TopoDS_Shape& shape);

} // namespace bv
