#pragma once

#include "BVCADEntities/Export.h"

#include <string>

class TopoDS_Face;

namespace GeometryChecker {

/// Tells the user why the face is degenerate; empty when nothing is found. Only tori are examined.
BV_CAD_ENTITIES_EXPORT std::string CheckFace(const TopoDS_Face& face);

} // namespace GeometryChecker
