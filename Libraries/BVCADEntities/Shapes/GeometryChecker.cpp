/*
 * Reports a torus whose minor radius reaches its major radius, or comes within 1e-7 of it: radii
 * of 5 and 3 give a text, while 3 and 5 give an empty one.
 */
#include "BVCADEntities/Shapes/GeometryChecker.h"

#include "BVSystem/Text/NumberText.h"

#include <BRepAdaptor_Surface.hxx>
#include <gp_Torus.hxx>

std::string GeometryChecker::CheckFace(const TopoDS_Face& face)
{
    const BRepAdaptor_Surface surface(face, /*restriction*/ false);
    if (surface.GetType() != GeomAbs_Torus)
        return {};
    const gp_Torus torus = surface.Torus();
    if (torus.MajorRadius() - torus.MinorRadius() >= 1e-7)
        return {};
    return "degenerated torodial face (minor radius (" + bv::NumberText::toFixed(torus.MinorRadius()) +
           ") >= major radius (" + bv::NumberText::toFixed(torus.MajorRadius()) + ") )";
}
