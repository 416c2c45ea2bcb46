#include "BVCADEntities/Ports/EntityLumpedFDTDPort.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>

BV_REGISTER_ENTITY(EntityLumpedFDTDPort);

namespace {

gp_Pnt toPortPoint(const std::array<double, 3>& coordinates)
{
    return {coordinates[0], coordinates[1], coordinates[2]};
}

} // namespace

EntityLumpedFDTDPort::EntityLumpedFDTDPort(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                           ModelState* modelState)
    : EntityRangePort(id, parent, observer, modelState)
{
    const PropertyDefiner general(getProperties(), "General", "Lumped Ports");
    general.addString("Impedance", "50");
    general.addDouble("#Impedance", 50.0).setVisible(false);
    general.addColor("Color", {255, 171, 0});
    general.addSelection("Current direction", {"X", "Y", "Z"}, "Z");
    createRangeProperties(general.inGroup("Port range"));
    for (const char* name : {"Text normal", "Text direction"})
        general.inGroup("Label").addSelection(name, getDirectionTexts(), "+Y");
}

TopoDS_Shape EntityLumpedFDTDPort::createShape(double radius, double tolerance)
{
    getProperties().forceResetUpdateForAllProperties();
    const Range range = getRange();
    placeLabel(range, getDirection("Text normal"), getDirection("Text direction"), 0.001);

    std::vector<size_t> flat, extended;
    for (size_t axis = 0; axis < 3; ++axis)
        (range.getExtent(axis) <= tolerance ? flat : extended).push_back(axis);
    switch (extended.size()) {
    case 3: return BRepPrimAPI_MakeBox(toPortPoint(range.min), toPortPoint(range.max)).Shape();
    case 2: return createRectangle(range, flat.front());
    case 1: return createWire(range, extended.front(), radius, tolerance);
    default: return {};
    }
}

TopoDS_Shape EntityLumpedFDTDPort::createRectangle(const Range& range, size_t flatAxis)
{
    // Counter-clockwise about the flat axis, which is thus the face's normal.
    const size_t u = (flatAxis + 1) % 3;
    const size_t v = (flatAxis + 2) % 3;
    const auto corner = [&](const Vector& alongU, const Vector& alongV) {
        Vector point = range.getCentre();
        point[u] = alongU[u];
        point[v] = alongV[v];
        return toPortPoint(point);
    };
    BRepBuilderAPI_MakePolygon outline(corner(range.min, range.min), corner(range.max, range.min),
                                       corner(range.max, range.max), corner(range.min, range.max), /*close*/ true);
    if (!outline.IsDone())
        throw std::runtime_error("Could not create the rectangular wire.");
    BRepBuilderAPI_MakeFace face(outline.Wire(), /*onlyPlane*/ true);
    if (!face.IsDone())
        throw std::runtime_error("Could not create the rectangular face.");
    return face.Shape();
}

TopoDS_Shape EntityLumpedFDTDPort::createWire(const Range& range, size_t axis, double radius, double tolerance)
{
    Vector start = range.getCentre();
    start[axis] = range.min[axis];
    const gp_Ax2 placement(toPortPoint(start), gp_Dir(axis == 0, axis == 1, axis == 2));
    const double length = range.getExtent(axis);
    return BRepPrimAPI_MakeCylinder(placement, radius > tolerance ? radius : std::max(10 * tolerance, 0.005 * length),
                                    length)
        .Shape();
}
