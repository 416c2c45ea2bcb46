/*
 * Turns the points of a finished rubberband, or the properties stored with an entity, into box,
 * cylinder, sphere, torus, cone and pyramid solids. Both paths meet in a plain vector of doubles
 * whose order is fixed by the kind's description: points become parameters through
 * parametersFromPoints, stored values are read by name and normalised, and makeShape builds the
 * solid from either. Before calling the kernel, makeShape asks describeNoSolid whether the numbers
 * enclose a volume, and updateShape hands the same reason back as text. PrimitiveShapes owns one
 * builder per kind and picks it by shape type or by rubberband note.
 */
#include "GeometryModelerService/Primitives/PrimitiveBuilders.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVRubberband/Builder/RubberbandConfiguration.h"
#include "BVSystem/Text/NumberText.h"
#include "GeometryModelerService/Primitives/PrimitiveShapes.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepPrimAPI_MakeWedge.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>

#include <algorithm>
#include <set>

namespace bv::geometry {

namespace {

using Configuration = rbeCore::RubberbandConfiguration;

// The parameter names are positional: entry n names element n of the vector that the builder's
// methods index as p[n]. With a "#" in front they are also the property keys updateShape reads, so
// renaming one stops stored entities from being rebuilt. The "%" in the coordinate message is
// replaced by U, V or W.
const PrimitiveDescription cuboid{"Cuboid",
                                  "GeometryModelerService.Cuboid",
                                  &Configuration::setToDefaultCuboid,
                                  {4, 8},
                                  {1, 2, 3, 4, 5},
                                  {"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"},
                                  "Invalid number of points received for create cuboid from rubberband",
                                  "Cuboid json document is broken: Entry is not an object",
                                  "Cuboid json document is broken: Member \"ID\" is missing",
                                  "Cuboid json document is broken: Member \"%\" is missing",
                                  "Modeling: Not all required points were provided for create cuboid from json"};

// Nine or fourteen points may arrive, but only IDs 1 to 6 must be among them. The parameters
// themselves come from points 1, 2 and 6.
const PrimitiveDescription cylinder{"Cylinder",
                                    "GeometryModelerService.Cylinder",
                                    &Configuration::setToDefaultCylinder,
                                    {9, 14},
                                    {1, 2, 3, 4, 5, 6},
                                    {"XCenter", "YCenter", "ZMin", "ZMax", "Radius"},
                                    "Invalid number of points received for create cylinder from rubberband",
                                    "Cylinder json document is broken: Entry is not an object",
                                    "Cylinder json document is broken: Member \"ID\" is missing",
                                    "Cylinder json document is broken: Member \"%\" is missing",
                                    "Modeling: Not all required points were provided for create cylinder from json"};

const PrimitiveDescription sphere{"Sphere",
                                  "GeometryModelerService.Sphere",
                                  &Configuration::setToDefaultSphere,
                                  {7},
                                  {1, 2, 3, 4, 5, 6, 7},
                                  {"XCenter", "YCenter", "ZCenter", "Radius"},
                                  "Invalid number of points received for creating a sphere from json.",
                                  "Sphere json document is broke: Entry is not an object.",
                                  "Sphere json document is broken : Member \"ID\" is missing",
                                  "Sphere json document is broken : Member \"%\" is missing",
                                  "Modeling: Not all points were provided for creating a sphere from json."};

// All thirteen points must carry these exact IDs. The dimensions use just 1, 6 and 206, so the
// rest serve as a completeness check.
const PrimitiveDescription torus{"Torus",
                                 "GeometryModelerService.Torus",
                                 &Configuration::setToDefaultTorus,
                                 {13},
                                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 206, 307, 408, 509},
                                 {"XCenter", "YCenter", "ZCenter", "Distance center to pipe center", "Pipe radius"},
                                 "Invalid number of points received from json.",
                                 "Torus entry document is broke: Entry is not a object.",
                                 "Torus json document is brooken: Member \"ID\" is missing.",
                                 "Torus json document is broken: Member \"%\" is missing.",
                                 "Modeling: Not all points were provided for creating a torus from json."};

// Ten of the eighteen points are required, and the parameters are taken from 1, 2, 6 and 11. The
// other eight still have to be well-formed entries, or the whole document is rejected.
const PrimitiveDescription cone{"Cone",
                                "GeometryModelerService.Cone",
                                &Configuration::setToDefaultCone,
                                {18},
                                {1, 2, 3, 4, 5, 6, 11, 12, 13, 14},
                                {"XCenter", "YCenter", "ZMin", "ZMax", "BottomRadius", "TopRadius"},
                                "Invalid number of points were received from json",
                                "Cone entry document is broke: Entry is not a object.",
                                "Cone member json is broke: Member \"ID\" is missing.",
                                "Cone member json is broke: Member \"%\" is missing.",
                                "Modeling: Not all points were provided for creating a cone from json."};

const PrimitiveDescription pyramid{"Pyramid",
                                   "GeometryModelerService.Pyramid",
                                   &Configuration::setToDefaultPyramid,
                                   {6},
                                   {1, 2, 3, 4, 5, 6},
                                   {"XMin", "XMax", "YMin", "YMax", "ZMin", "ZMax"},
                                   "Invalid number of points received from json.",
                                   "Pyramid entry document in broken. Entry is not a object.",
                                   "Pyramid obejct is broke: Member \"ID\" is missing",
                                   "Pyramid obejct is broke: Member \"%\" is missing",
                                   "Modeling: Not all points were provided to create a pyramid from json;"};

/// The axes of a cylinder or cone: upwards from its base, or downwards when it was drawn so.
gp_Ax2 verticalAxes(double x, double y, double zMin, double zMax)
{
    // The origin stays at zMin in both cases and only the direction flips, so callers pass the
    // height as a positive number. With zMin 10 and zMax 4 the axis starts at 10 and points down,
    // and a height of 6 ends at 4.
    return gp_Ax2(gp_Pnt(x, y, zMin), zMax > zMin ? gp_Dir(0, 0, 1) : gp_Dir(0, 0, -1));
}

// Lets the cone builder see how many faces the kernel really made, since a cone ending in a point
// has one cap fewer.
size_t countFaces(const TopoDS_Shape& shape)
{
    size_t count = 0;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next())
        ++count;
    return count;
}

/// The smallest and largest x and y of the points 1 to 4, which span the base of a cuboid or a pyramid.
std::vector<double> baseBounds(const std::map<int, gp_Pnt>& points)
{
    // Starting from point 1 avoids artificial limits. The order is x low, x high, y low, y high,
    // as the parameter lists expect: corners (4, 3), (0, 3), (0, 0) and (4, 0) give 0, 4, 0, 3
    // whichever corner was drawn first.
    std::vector<double> bounds{points.at(1).X(), points.at(1).X(), points.at(1).Y(), points.at(1).Y()};
    for (int id = 2; id <= 4; ++id) {
        bounds[0] = std::min(bounds[0], points.at(id).X());
        bounds[1] = std::max(bounds[1], points.at(id).X());
        bounds[2] = std::min(bounds[2], points.at(id).Y());
        bounds[3] = std::max(bounds[3], points.at(id).Y());
    }
    return bounds;
}

} // namespace

PrimitiveBuilder::PrimitiveBuilder(Application& application, PrimitiveShapes& dispatcher,
                                   const PrimitiveDescription& description)
    : ShapesBase(application, &dispatcher), m_description(description)
{}

// Names run from "f1" to "f" plus the count, so the count given by each makeShape has to match the
// faces of its solid.
std::list<std::string> PrimitiveBuilder::numberedNames(size_t count)
{
    std::list<std::string> names;
    for (size_t number = 1; number <= count; ++number)
        names.push_back("f" + std::to_string(number));
    return names;
}

void PrimitiveBuilder::warn(const std::string& text) const
{
    // Without a user interface the warning is dropped, and the caller still abandons the creation.
    if (components::UiComponent* ui = getUiComponent())
        ui->displayWarningPrompt(text, "");
}

void PrimitiveBuilder::startRubberband()
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    // The description holds a pointer to the member function that presets this kind, which lets
    // one method start every rubberband. The note sent along is the same string PrimitiveShapes
    // compares to find the builder for the returned points.
    rbeCore::RubberbandConfiguration configuration;
    (configuration.*m_description.setDefault)();
    ui->createRubberband(m_description.note, configuration.toJson());
}

void PrimitiveBuilder::createFromRubberbandJson(const std::string& pointDocument, const std::vector<double>& transform)
{
    JsonDocument document;
    // Text that does not parse, or is not an array, ends the creation without a warning. The
    // messages below are for documents that at least have the right outer form.
    if (!document.fromJson(pointDocument) || !document.IsArray())
        return;
    if (std::ranges::count(m_description.pointCounts, document.Size()) == 0) {
        warn(m_description.wrongCount);
        return;
    }

    // As a set, the required IDs serve both the membership test in the loop and the comparison of
    // sizes after it.
    const std::set<int> required(m_description.requiredIDs.begin(), m_description.requiredIDs.end());
    std::map<int, gp_Pnt> points;
    for (const JsonValue& entry : document.GetArray()) {
        if (!entry.IsObject()) {
            warn(m_description.notAnObject);
            return;
        }
        // Each entry is checked completely before its ID is compared with the required ones, so a
        // malformed entry stops the creation even if its point would not be used.
        if (!entry.HasMember("ID") || !entry["ID"].IsNumber()) {
            warn(m_description.idMissing);
            return;
        }
        for (const char* coordinate : {"U", "V", "W"}) {
            if (!entry.HasMember(coordinate) || !entry[coordinate].IsNumber()) {
                // A fresh copy is filled in, leaving the description's template intact. The
                // template must contain a "%": otherwise find returns npos and replace throws
                // std::out_of_range.
                std::string text = m_description.coordinateMissing;
                text.replace(text.find('%'), 1, coordinate);
                warn(text);
                return;
            }
        }
        // IDs may be written as floating-point numbers, and the cast drops the fraction, so 206.0
        // is read as 206. When an ID occurs twice, the later point replaces the earlier one.
        const int id = entry["ID"].IsInt() ? entry["ID"].GetInt() : static_cast<int>(entry["ID"].GetDouble());
        if (required.contains(id))
            points[id] = gp_Pnt(entry["U"].GetDouble(), entry["V"].GetDouble(), entry["W"].GetDouble());
    }
    // The map holds required IDs only, each once, so equal sizes prove that none is missing. The
    // points.at calls in parametersFromPoints rely on this, as they throw for an absent ID.
    if (points.size() != required.size()) {
        warn(m_description.pointMissing);
        return;
    }

    const std::vector<double> parameters = parametersFromPoints(points);
    std::list<std::string> faceNames;
    const TopoDS_Shape shape = makeShape(parameters, faceNames);

    ShapeParameters texts;
    // Pairs each value with its name by position, so parametersFromPoints must return no more
    // values than the description has names.
    for (size_t index = 0; index < parameters.size(); ++index)
        texts.emplace_back(m_description.parameters[index], doubleToString(parameters[index]));
    storeShapeInModel(shape, transform, getGeometryFolder() + "/" + m_description.shapeType, m_description.shapeType,
                      texts, std::move(faceNames));
}

// Rebuilds the solid from the stored properties. A missing property or a kernel failure returns an
// empty text and leaves the shape as it was; numbers that enclose no volume set it to a null shape
// and return the reason. An empty text therefore does not by itself tell that the shape was
// rebuilt.
std::string PrimitiveBuilder::updateShape(EntityGeometry& geometry, TopoDS_Shape& shape)
{
    std::vector<double> parameters;
    for (const std::string& name : m_description.parameters) {
        const auto* value = geometry.getProperties().getProperty<EntityPropertiesDouble>("#" + name);
        if (!value)
            return {};
        parameters.push_back(value->getValue());
    }
    // Must come before makeShape, which would reject bounds stored the wrong way round. It works
    // on the local copy, so the entity's properties keep their values.
    normaliseStored(parameters);

    std::list<std::string> faceNames;
    // The assignment happens only after makeShape has returned, so an exception from the kernel
    // cannot leave a half-built shape behind.
    try {
        shape = makeShape(parameters, faceNames);
    } catch (const Standard_Failure&) {
        return {};
    }
    setFaceNames(geometry, shape, std::move(faceNames));
    return describeNoSolid(parameters);
}

// Returns an empty text for a usable size, one above Tolerance. Otherwise the wording depends on
// the sign: a radius of -2 is called negative, 0 is simply quoted, and a positive value that is
// too small also names the least size.
std::string PrimitiveBuilder::describeSize(const std::vector<double>& parameters, size_t index) const
{
    const double size = parameters[index];
    if (size > Tolerance)
        return {};
    const std::string described = '"' + m_description.parameters[index] + "\" of " + NumberText::toText(size);
    if (size < 0)
        return "a negative " + described;
    return "a " + described + (size > 0 ? ", not above the least size of " + NumberText::toText(Tolerance) : "");
}

// Returns an empty text when the upper bound exceeds the lower by more than Tolerance. Otherwise
// it quotes both values and their relation: 3 against a lower bound of 5 is "below", 5 against 5
// is "equal to", and a tiny positive gap is given as less than Tolerance above.
std::string PrimitiveBuilder::describeBounds(const std::vector<double>& parameters, size_t lower, size_t upper) const
{
    if (parameters[upper] - parameters[lower] > Tolerance)
        return {};
    const std::string& low = m_description.parameters[lower];
    const std::string& high = m_description.parameters[upper];
    std::string relation = " less than " + NumberText::toText(Tolerance) + " above ";
    if (parameters[upper] < parameters[lower])
        relation = " below ";
    else if (parameters[upper] == parameters[lower])
        relation = " equal to ";
    return '"' + high + "\" " + NumberText::toText(parameters[upper]) + relation + '"' + low + "\" " +
           NumberText::toText(parameters[lower]);
}

namespace {

/// The first of the reasons that is not empty.
std::string firstReason(std::initializer_list<std::string> reasons)
{
    // The order of the arguments is the order of priority. All of them are evaluated before the
    // call, so each must be computable even when an earlier one already found a fault in the
    // numbers.
    for (const std::string& reason : reasons)
        if (!reason.empty())
            return reason;
    return {};
}

} // namespace

CuboidPrimitive::CuboidPrimitive(Application& application, PrimitiveShapes& dispatcher)
    : PrimitiveBuilder(application, dispatcher, cuboid)
{}

std::vector<double> CuboidPrimitive::parametersFromPoints(const std::map<int, gp_Pnt>& points) const
{
    std::vector<double> bounds = baseBounds(points);
    // Points 1 and 5 give the two levels, and taking the smaller first allows drawing downwards:
    // levels 0 and -3 become Zmin -3 and Zmax 0.
    bounds.push_back(std::min(points.at(1).Z(), points.at(5).Z()));
    bounds.push_back(std::max(points.at(1).Z(), points.at(5).Z()));
    return bounds;
}

void CuboidPrimitive::normaliseStored(std::vector<double>& parameters) const
{
    // Visits the pairs (0, 1), (2, 3) and (4, 5), one per axis. A stored Xmin of 5 with an Xmax of
    // 2 is thus built as the box from 2 to 5.
    for (size_t low = 0; low < 6; low += 2) {
        if (parameters[low] > parameters[low + 1])
            std::swap(parameters[low], parameters[low + 1]);
    }
}

std::string CuboidPrimitive::describeNoSolid(const std::vector<double>& p) const
{
    return firstReason({describeBounds(p, 0, 1), describeBounds(p, 2, 3), describeBounds(p, 4, 5)});
}

TopoDS_Shape CuboidPrimitive::makeShape(const std::vector<double>& p, std::list<std::string>& faceNames) const
{
    // The kernel raises an exception for a box without thickness, so such numbers end here with a
    // null shape and faceNames untouched.
    if (!describeNoSolid(p).empty())
        return {};
    faceNames = numberedNames(6);
    // Bounds are stored in pairs per axis, so the low corner takes the even indexes and the high
    // corner the odd ones.
    return BRepPrimAPI_MakeBox(gp_Pnt(p[0], p[2], p[4]), gp_Pnt(p[1], p[3], p[5])).Shape();
}

CylinderPrimitive::CylinderPrimitive(Application& application, PrimitiveShapes& dispatcher)
    : PrimitiveBuilder(application, dispatcher, cylinder)
{}

std::vector<double> CylinderPrimitive::parametersFromPoints(const std::map<int, gp_Pnt>& points) const
{
    const gp_Pnt& base = points.at(1);
    // The radius is the full distance in space between points 1 and 2, not just its horizontal
    // part: from (0, 0, 0) to (3, 4, 0) it is 5. ZMax may be smaller than ZMin, and that order is
    // kept because it carries the drawing direction.
    return {base.X(), base.Y(), base.Z(), points.at(6).Z(), base.Distance(points.at(2))};
}

std::string CylinderPrimitive::describeNoSolid(const std::vector<double>& p) const
{
    // Drawn downwards, the cylinder stands below "ZMin".
    const std::string height = std::abs(p[3] - p[2]) <= Tolerance ? describeBounds(p, 2, 3) : std::string();
    return firstReason({height, describeSize(p, 4)});
}

TopoDS_Shape CylinderPrimitive::makeShape(const std::vector<double>& p, std::list<std::string>& faceNames) const
{
    // The height loses its sign here, and verticalAxes recovers the direction from the order of
    // the two levels. The three names stand for the side and the two caps.
    const double height = std::abs(p[3] - p[2]);
    if (!describeNoSolid(p).empty())
        return {};
    faceNames = numberedNames(3);
    return BRepPrimAPI_MakeCylinder(verticalAxes(p[0], p[1], p[2], p[3]), p[4], height).Shape();
}

SpherePrimitive::SpherePrimitive(Application& application, PrimitiveShapes& dispatcher)
    : PrimitiveBuilder(application, dispatcher, sphere)
{}

std::vector<double> SpherePrimitive::parametersFromPoints(const std::map<int, gp_Pnt>& points) const
{
    const gp_Pnt& centre = points.at(1);
    // Any point on the surface would do as point 2, as only its distance from the centre counts.
    return {centre.X(), centre.Y(), centre.Z(), centre.Distance(points.at(2))};
}

std::string SpherePrimitive::describeNoSolid(const std::vector<double>& p) const
{
    return describeSize(p, 3);
}

TopoDS_Shape SpherePrimitive::makeShape(const std::vector<double>& p, std::list<std::string>& faceNames) const
{
    if (!describeNoSolid(p).empty())
        return {};
    faceNames = numberedNames(1);
    return BRepPrimAPI_MakeSphere(gp_Pnt(p[0], p[1], p[2]), p[3]).Shape();
}

TorusPrimitive::TorusPrimitive(Application& application, PrimitiveShapes& dispatcher)
    : PrimitiveBuilder(application, dispatcher, torus)
{}

std::vector<double> TorusPrimitive::parametersFromPoints(const std::map<int, gp_Pnt>& points) const
{
    const gp_Pnt& centre = points.at(1);
    // Point 206 acts as the centre of the pipe and point 6 as a point on it. With the centre at
    // (0, 0, 0), 206 at (10, 0, 0) and 6 at (12, 0, 0), the distance is 10 and the pipe radius 2.
    return {centre.X(), centre.Y(), centre.Z(), centre.Distance(points.at(206)), points.at(206).Distance(points.at(6))};
}

std::string TorusPrimitive::describeNoSolid(const std::vector<double>& p) const
{
    // A pipe thicker than its distance from the centre, such as radius 5 at distance 3, would pass
    // through itself. The sizes are reported first, so this reason appears only when both are
    // usable alone.
    const std::string crossing = p[3] < p[4] ? "a \"" + getDescription().parameters[4] + "\" above the \"" +
                                                   getDescription().parameters[3] + "\""
                                             : std::string();
    return firstReason({describeSize(p, 3), describeSize(p, 4), crossing});
}

TopoDS_Shape TorusPrimitive::makeShape(const std::vector<double>& p, std::list<std::string>& faceNames) const
{
    if (!describeNoSolid(p).empty())
        return {};
    faceNames = numberedNames(1);
    // The ring always lies flat, with its axis along z; the parameters hold no direction. Its
    // surface is a single face, hence the one name.
    return BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(p[0], p[1], p[2]), gp_Dir(0, 0, 1)), p[3], p[4]).Shape();
}

ConePrimitive::ConePrimitive(Application& application, PrimitiveShapes& dispatcher)
    : PrimitiveBuilder(application, dispatcher, cone)
{}

std::vector<double> ConePrimitive::parametersFromPoints(const std::map<int, gp_Pnt>& points) const
{
    const gp_Pnt& base = points.at(1);
    const gp_Pnt& top = points.at(6);
    // Each radius is measured at its own level: point 2 from the base centre, point 11 from the
    // top centre.
    return {base.X(), base.Y(), base.Z(), top.Z(), base.Distance(points.at(2)), top.Distance(points.at(11))};
}

std::string ConePrimitive::describeNoSolid(const std::vector<double>& p) const
{
    const std::string height = std::abs(p[3] - p[2]) <= Tolerance ? describeBounds(p, 2, 3) : std::string();
    // One radius may be 0: the cone then ends in a point.
    const auto negative = [&](size_t index) { return p[index] < 0 ? describeSize(p, index) : std::string(); };
    // Two radii of 0 would leave only a line, so both are named together. The negative checks come
    // earlier in the list: with -1 and 0 only the negative radius is reported, while 5 and 0 pass
    // as a pointed cone.
    const std::string bothNone =
        std::max(p[4], p[5]) < Tolerance ? describeSize(p, 4) + " and " + describeSize(p, 5) : std::string();
    return firstReason({height, negative(4), negative(5), bothNone});
}

TopoDS_Shape ConePrimitive::makeShape(const std::vector<double>& p, std::list<std::string>& faceNames) const
{
    const double height = std::abs(p[3] - p[2]);
    const double bottom = p[4];
    const double top = p[5];
    if (!describeNoSolid(p).empty())
        return {};
    const gp_Ax2 axes = verticalAxes(p[0], p[1], p[2], p[3]);
    // The kernel refuses a cone of equal radii, which is a cylinder.
    TopoDS_Shape shape = std::abs(bottom - top) <= Tolerance ? BRepPrimAPI_MakeCylinder(axes, bottom, height).Shape()
                                                             : BRepPrimAPI_MakeCone(axes, bottom, top, height).Shape();
    // Radii 5 and 0 give a side and one cap, so two names; 5 and 2, or the cylinder made from 5
    // and 5, have two caps and need three. Counting the built faces keeps the names in step with
    // what the kernel produced.
    faceNames = numberedNames(countFaces(shape) == 2 ? 2 : 3);
    return shape;
}

PyramidPrimitive::PyramidPrimitive(Application& application, PrimitiveShapes& dispatcher)
    : PrimitiveBuilder(application, dispatcher, pyramid)
{}

std::vector<double> PyramidPrimitive::parametersFromPoints(const std::map<int, gp_Pnt>& points) const
{
    std::vector<double> bounds = baseBounds(points);
    // Point 5 gives the level of the base and point 6 that of the apex. They are not sorted,
    // because a lower apex means a pyramid pointing down.
    bounds.push_back(points.at(5).Z());
    bounds.push_back(points.at(6).Z());
    return bounds;
}

void PyramidPrimitive::normaliseStored(std::vector<double>& parameters) const
{
    // Stops before the z pair on purpose. Swapping ZMin 0 and ZMax -5 would move the base to -5
    // and turn a hanging pyramid upright.
    for (size_t low = 0; low < 4; low += 2) {
        if (parameters[low] > parameters[low + 1])
            std::swap(parameters[low], parameters[low + 1]);
    }
}

std::string PyramidPrimitive::describeNoSolid(const std::vector<double>& p) const
{
    // The apex may lie below the base.
    const std::string height = std::abs(p[5] - p[4]) <= Tolerance ? describeBounds(p, 4, 5) : std::string();
    return firstReason({describeBounds(p, 0, 1), describeBounds(p, 2, 3), height});
}

TopoDS_Shape PyramidPrimitive::makeShape(const std::vector<double>& p, std::list<std::string>& faceNames) const
{
    const double dx = p[1] - p[0];
    const double dy = p[3] - p[2];
    // Keeps its sign, which selects the orientation below. The x and y extents are positive once
    // describeNoSolid has accepted the numbers.
    const double dz = p[5] - p[4];
    if (!describeNoSolid(p).empty())
        return {};
    const gp_Pnt corner(p[0], p[2], p[4]);
    TopoDS_Shape shape;
    // A wedge rises along the local y axis, and its far face shrinks to a point when both its
    // limits are half the extent. Here local x, y and z are world y, z and x, hence the order dy,
    // dz, dx. A base of 4 by 2 from the origin with height 3 puts the apex at (2, 1, 3).
    if (dz > 0.0) {
        const gp_Ax2 axes(corner, gp_Dir(1, 0, 0), gp_Dir(0, 1, 0));
        shape = BRepPrimAPI_MakeWedge(axes, dy, dz, dx, dy / 2, dx / 2, dy / 2, dx / 2).Shape();
    } else {
        // Exchanging the two directions turns local y to world -z while the frame stays
        // right-handed. Local x and z are now world x and y, so the extents change places too, and
        // -dz makes the height positive.
        const gp_Ax2 axes(corner, gp_Dir(0, 1, 0), gp_Dir(1, 0, 0));
        shape = BRepPrimAPI_MakeWedge(axes, dx, -dz, dy, dx / 2, dy / 2, dx / 2, dy / 2).Shape();
    }
    // The base and four sides; the far face of the wedge has no area and is not a face.
    faceNames = numberedNames(5);
    return shape;
}

PrimitiveShapes::PrimitiveShapes(Application& application)
{
    // A new kind must be added here to be found. Types and notes are distinct, so the order does
    // not affect which builder a lookup returns.
    m_builders.push_back(std::make_unique<CuboidPrimitive>(application, *this));
    m_builders.push_back(std::make_unique<CylinderPrimitive>(application, *this));
    m_builders.push_back(std::make_unique<SpherePrimitive>(application, *this));
    m_builders.push_back(std::make_unique<TorusPrimitive>(application, *this));
    m_builders.push_back(std::make_unique<ConePrimitive>(application, *this));
    m_builders.push_back(std::make_unique<PyramidPrimitive>(application, *this));
}

PrimitiveShapes::~PrimitiveShapes() = default;

// The comparison is exact, including case. The returned pointer stays owned by this object, and an
// unknown type gives null, which the callers have to check.
PrimitiveBuilder* PrimitiveShapes::findByType(const std::string& shapeType) const
{
    for (const auto& builder : m_builders) {
        if (shapeType == builder->getDescription().shapeType)
            return builder.get();
    }
    return nullptr;
}

void PrimitiveShapes::startRubberband(const std::string& shapeType)
{
    if (PrimitiveBuilder* builder = findByType(shapeType))
        builder->startRubberband();
}

void PrimitiveShapes::createFromRubberbandJson(const std::string& note, const std::string& pointDocument,
                                               const std::vector<double>& transform)
{
    // Matches the note, such as "GeometryModelerService.Cuboid", not the shorter shape type.
    // Points with any other note are ignored without a warning.
    for (const auto& builder : m_builders) {
        if (note == builder->getDescription().note) {
            builder->createFromRubberbandJson(pointDocument, transform);
            return;
        }
    }
}

std::string PrimitiveShapes::updateShape(const std::string& shapeType, EntityGeometry& geometry, TopoDS_Shape& shape)
{
    PrimitiveBuilder* builder = findByType(shapeType);
    // An unknown type leaves the shape untouched and returns an empty text, just as a successful
    // rebuild does.
    return builder ? builder->updateShape(geometry, shape) : std::string();
}

} // namespace bv::geometry
