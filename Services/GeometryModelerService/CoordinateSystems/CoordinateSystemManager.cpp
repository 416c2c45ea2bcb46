/*
 * Local coordinate systems are stored as model entities; this code adds them, switches the active
 * one and reorients it from two picks. An alignment spans three calls: alignCoordinateSystem asks
 * for a face, alignFaceSelected keeps its origin and normal and asks for an edge, and
 * alignEdgeSelected joins the edge direction to the kept values. The active name, the origin and
 * the normal are the state held between calls, guarded by m_mutex. An empty active name stands for
 * the global system. The static functions find the picked part in a brep and measure it with
 * OpenCASCADE.
 */
#include "GeometryModelerService/CoordinateSystems/CoordinateSystemManager.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Setup/EntityCoordinateSystem.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Shapes/FaceNaming.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <limits>

namespace bv::geometry {

namespace {

constexpr char globalMessage[] = "The currently active coordinate system is the global system and cannot be modified.";

// A computation that does not finish counts as infinitely far, so in the searches below a measured
// candidate replaces one that could not be measured.
double distanceTo(const TopoDS_Shape& vertex, const TopoDS_Shape& shape)
{
    BRepExtrema_DistShapeShape distance(vertex, shape);
    distance.Perform();
    return distance.IsDone() ? distance.Value() : std::numeric_limits<double>::infinity();
}

void sendToModel(const EntityBase& entity, const std::string& description)
{
    // The storage version is read at this point, so callers run storeToDataBase first; the model
    // is then told of the version holding their changes.
    ModelServiceAPI::addEntitiesToModel({entity.getEntityID()}, {entity.getEntityStorageVersion()}, {false}, {}, {}, {},
                                        description, true, true, true);
}

// Each coordinate is kept twice in its group, as a number under "#X" and as text under "X". Both
// come from one ShownNumber so that they agree; a property that does not exist is passed over.
void setOrientationValue(EntityCoordinateSystem& system, const char* group, const char* name, double value)
{
    // Six digits showed 1.23457e+06 for 1234567.125 while the system stood at the full value.
    const ShownNumber shown = toShownNumber(value);
    if (auto* number = system.getProperties().getProperty<EntityPropertiesDouble>(std::string("#") + name, group))
        number->setValue(shown.value);
    if (auto* text = system.getProperties().getProperty<EntityPropertiesString>(name, group))
        text->setValue(shown.text);
}

} // namespace

CoordinateSystemManager::CoordinateSystemManager(Application& application) : m_application(application)
{}

void CoordinateSystemManager::showError(const std::string& message) const
{
    if (components::UiComponent* ui = m_application.getUiComponent())
        ui->displayErrorPrompt(message, "");
}

std::string CoordinateSystemManager::createUniqueName(const std::string& baseName) const
{
    // "Coordinate Systems/LCS" gives the folder "Coordinate Systems". Without a slash, substr with
    // npos would return the whole name as the folder.
    const std::string folder = baseName.substr(0, baseName.rfind('/'));
    return makeUniqueName(baseName, ModelServiceAPI::getListOfFolderItems(folder, false));
}

void CoordinateSystemManager::createNewCoordinateSystem()
{
    components::ModelComponent* const model = m_application.getModelComponent();
    if (!model)
        return;
    const std::string name = createUniqueName("Coordinate Systems/LCS");
    EntityCoordinateSystem system(model->createEntityUID(), nullptr, nullptr, nullptr);
    system.setName(name);
    system.createProperties();
    system.setTreeItemEditable(true);
    system.registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application.getServiceName(), false);
    system.storeToDataBase();
    sendToModel(system, "create new local coordinate system: " + name);
}

std::string CoordinateSystemManager::getActiveCoordinateSystemName() const
{
    const std::lock_guard lock(m_mutex);
    return m_activeName;
}

void CoordinateSystemManager::setActiveCoordinateSystemName(const std::string& name)
{
    const std::lock_guard lock(m_mutex);
    m_activeName = name;
}

// The three lists grow together, so one index means the same entity in each of them. An entity
// that cannot be read as a coordinate system adds nothing to them.
void CoordinateSystemManager::setActiveFlag(const EntityInformation& entity, bool active, UIDList& ids,
                                            UIDList& versions, std::list<bool>& forceShow) const
{
    const auto system = EntityAPI::read<EntityCoordinateSystem>(entity);
    if (!system)
        return;
    system->setActive(active);
    system->storeToDataBase();
    ids.push_back(system->getEntityID());
    versions.push_back(system->getEntityStorageVersion());
    forceShow.push_back(false);
}

void CoordinateSystemManager::activateCoordinateSystem(const std::string& name)
{
    const std::string previous = getActiveCoordinateSystemName();
    if (name == previous)
        return;
    std::list<EntityInformation> entities;
    ModelServiceAPI::getEntityInformation(std::list<std::string>{previous, name}, entities);
    DataBase::instance().prefetchDocumentsFromStorage(entities);

    UIDList ids, versions;
    std::list<bool> forceShow;
    // Entities are matched by name, not by their position in the list, and the old system is
    // handled before the new one. Going from "A" to "B" gives ids in the order A, B, and both
    // changes reach the model in one call.
    for (const EntityInformation& entity : entities) {
        if (entity.getEntityName() == previous)
            setActiveFlag(entity, false, ids, versions, forceShow);
    }
    for (const EntityInformation& entity : entities) {
        if (entity.getEntityName() == name)
            setActiveFlag(entity, true, ids, versions, forceShow);
    }
    ModelServiceAPI::addEntitiesToModel(ids, versions, forceShow, {}, {}, {},
                                        "activate coordinate system: " + (name.empty() ? "Global" : name), true, true,
                                        true);
    // The name changes last, so an exception from the calls above leaves the previous system
    // recorded as active.
    setActiveCoordinateSystemName(name);
}

// Asks for a face when true and for an edge when false. The action passed along matches the step,
// because alignFaceSelected and alignEdgeSelected read different name keys.
void CoordinateSystemManager::requestPick(bool face) const
{
    components::UiComponent* const ui = m_application.getUiComponent();
    if (!ui)
        return;
    using Action = components::UiComponent::entitySelectionAction;
    using Type = components::UiComponent::entitySelectionType;
    ui->enterEntitySelectionMode(ModelServiceAPI::getCurrentVisualizationModelID(), face ? Type::FACE : Type::EDGE,
                                 false, "", face ? Action::ALIGN_LCS_FACE : Action::ALIGN_LCS_EDGE,
                                 face ? "align the local coordinate system origin and normal direction"
                                      : "align the local coordinate system x-axis",
                                 {}, m_application.getServiceID());
}

// The global system is recognised by an empty active name or by the getGlobal flag of the named
// entity. Both are refused before the user is asked to pick anything.
void CoordinateSystemManager::alignCoordinateSystem()
{
    const std::string active = getActiveCoordinateSystemName();
    if (active.empty()) {
        showError(globalMessage);
        return;
    }
    EntityInformation info;
    if (ModelServiceAPI::getEntityInformation(active, info)) {
        const auto system = EntityAPI::read<EntityCoordinateSystem>(info);
        if (system && system->getGlobal()) {
            showError(globalMessage);
            return;
        }
    }
    requestPick(true);
}

std::optional<CoordinateSystemManager::Pick> CoordinateSystemManager::readPick(const std::string& selectionInfo,
                                                                               const char* nameKey)
{
    JsonDocument info;
    if (!info.fromJson(selectionInfo) || !info.IsObject())
        return std::nullopt;
    for (const char* key : {"modelID", nameKey, "intersectionPointX", "intersectionPointY", "intersectionPointZ"}) {
        if (!json::isArray(info, key) || info[key].Size() != 1)
            return std::nullopt;
    }
    const auto ids = json::getUInt64List(info, "modelID", {});
    const auto names = json::getStringList(info, nameKey, {});
    const auto x = readNumbers(info, "intersectionPointX");
    const auto y = readNumbers(info, "intersectionPointY");
    const auto z = readNumbers(info, "intersectionPointZ");
    // The loop above counts entries without looking at their type. The converted lists are counted
    // again because front() on an empty list is undefined.
    if (ids.size() != 1 || names.size() != 1 || x.size() != 1 || y.size() != 1 || z.size() != 1)
        return std::nullopt;

    // The pick refers to the geometry entity, while the shape sits in a separate brep entity. Two
    // lookups are therefore chained: model ID to EntityGeometry, then its storage ID to
    // EntityBrep.
    EntityInformation geometryInfo, brepInfo;
    if (!ModelServiceAPI::getEntityInformation(ids.front(), geometryInfo))
        return std::nullopt;
    const auto geometry = EntityAPI::read<EntityGeometry>(geometryInfo);
    if (!geometry || !ModelServiceAPI::getEntityInformation(geometry->getBrepStorageObjectID(), brepInfo))
        return std::nullopt;
    auto brep = EntityAPI::read<EntityBrep>(brepInfo);
    if (!brep)
        return std::nullopt;
    return Pick{std::move(brep), names.front(), gp_Pnt(x.front(), y.front(), z.front())};
}

void CoordinateSystemManager::alignFaceSelected(const std::string& selectionInfo)
{
    const std::optional<Pick> pick = readPick(selectionInfo, "faceName");
    if (!pick)
        return;
    const std::optional<TopoDS_Shape> face = findFaceFromName(*pick->brep, pick->name, pick->point);
    if (!face)
        return;
    const auto centre = getFaceCentreAndNormal(*face);
    if (!centre) {
        showError("The origin and face normal cannot be determined from the selected face.");
        return;
    }
    {
        // Both values are stored under one lock, so the edge step cannot combine the origin of one
        // pick with the normal of another. The block ends before requestPick, which keeps the
        // mutex free during the UI call.
        const std::lock_guard lock(m_mutex);
        m_alignmentOrigin = centre->first;
        m_alignmentNormal = centre->second;
    }
    requestPick(false);
}

void CoordinateSystemManager::alignEdgeSelected(const std::string& selectionInfo)
{
    const std::optional<Pick> pick = readPick(selectionInfo, "edgeName");
    if (!pick)
        return;
    const std::optional<TopoDS_Shape> edge = findEdgeFromName(*pick->brep, pick->name, pick->point);
    if (!edge)
        return;
    const auto direction = getEdgeCentreDirection(*edge);
    if (!direction) {
        showError("The center edge direction cannot be determine from the selected edge.");
        return;
    }
    gp_Pnt origin;
    gp_Dir normal;
    {
        const std::lock_guard lock(m_mutex);
        origin = m_alignmentOrigin;
        normal = m_alignmentNormal;
    }
    // An edge against the normal is as degenerate an x-axis as one along it.
    if (std::abs(direction->second.Dot(normal)) > std::cos(0.001)) {
        // Both directions are unit vectors, so the dot product is the cosine of their angle. The
        // limit cos(0.001) is about 0.9999995: an edge within 0.001 radian, about 0.057 degrees,
        // of the normal or its opposite is refused, while a perpendicular one gives 0 and passes.
        showError("The selected edge direction is parallel to the selected face normal.");
        return;
    }
    updateActiveCoordinateSystem(origin, normal, direction->second);
}

void CoordinateSystemManager::updateActiveCoordinateSystem(const gp_Pnt& origin, const gp_Dir& zAxis,
                                                           const gp_Dir& xAxis)
{
    EntityInformation info;
    if (ModelServiceAPI::getEntityInformation(getActiveCoordinateSystemName(), info)) {
        if (const auto system = EntityAPI::read<EntityCoordinateSystem>(info)) {
            // Three groups of three coordinates make nine calls, each setting a number and its
            // text. Storing after the loop puts the whole alignment into one stored version.
            const std::pair<const char*, gp_XYZ> groups[] = {
                {"Origin", origin.XYZ()}, {"x-Axis", xAxis.XYZ()}, {"z-Axis", zAxis.XYZ()}};
            for (const auto& [group, vector] : groups) {
                setOrientationValue(*system, group, "X", vector.X());
                setOrientationValue(*system, group, "Y", vector.Y());
                setOrientationValue(*system, group, "Z", vector.Z());
            }
            system->storeToDataBase();
            sendToModel(*system, "align local coordinate system: " + system->getName());
        }
    }
    if (components::UiComponent* ui = m_application.getUiComponent())
        ui->refreshSelection(ModelServiceAPI::getCurrentVisualizationModelID());
}

// Several faces can carry the same name, so the picked point decides. With matches at distances
// 5.0 and 0.01 the second replaces the first; at equal distances the one met first stays.
std::optional<TopoDS_Shape> CoordinateSystemManager::findFaceFromName(const EntityBrep& brep, const std::string& name,
                                                                      const gp_Pnt& pick)
{
    const TopoDS_Shape vertex = BRepBuilderAPI_MakeVertex(pick).Shape();
    std::optional<TopoDS_Shape> best;
    double bestDistance = 0.0;
    for (TopExp_Explorer faces(brep.getBrep(), TopAbs_FACE); faces.More(); faces.Next()) {
        if (brep.getFaceName(faces.Current()) != name)
            continue;
        const double distance = distanceTo(vertex, faces.Current());
        if (!best || distance < bestDistance) {
            best = faces.Current();
            bestDistance = distance;
        }
    }
    return best;
}

// Edge names are derived from the shape and its face names on each call. The nearest match then
// wins, and the result is empty when no edge has the name.
std::optional<TopoDS_Shape> CoordinateSystemManager::findEdgeFromName(const EntityBrep& brep, const std::string& name,
                                                                      const gp_Pnt& pick)
{
    const TopoDS_Shape vertex = BRepBuilderAPI_MakeVertex(pick).Shape();
    const EdgeNames edgeNames = buildEdgeNames(brep.getBrep(), brep.getFaceNameMap());
    std::optional<TopoDS_Shape> best;
    double bestDistance = 0.0;
    for (const auto& [key, edgeName] : edgeNames.names) {
        if (edgeName != name)
            continue;
        const TopoDS_Shape& edge = edgeNames.edges.at(key);
        const double distance = distanceTo(vertex, edge);
        if (!best || distance < bestDistance) {
            best = edge;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<std::pair<gp_Pnt, gp_Dir>> CoordinateSystemManager::getFaceCentreAndNormal(const TopoDS_Shape& shape)
{
    const TopoDS_Face& face = TopoDS::Face(shape);
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face, properties, false, false);
    // The centre of a curved face generally lies off its surface. For half a cylinder wall of
    // radius 1 it is 2/pi, about 0.64, from the axis, and the projection below carries it out to
    // the radius.
    const gp_Pnt centre = properties.CentreOfMass();
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (surface.IsNull())
        return std::nullopt;
    // The projection works on the underlying surface, not on the face as trimmed by its edges. For
    // a flat ring the point found lies in the hole, though still in the plane.
    GeomAPI_ProjectPointOnSurf projection(centre, surface, Extrema_ExtAlgo_Grad);
    if (projection.NbPoints() == 0)
        return std::nullopt;
    double u = 0.0, v = 0.0;
    projection.LowerDistanceParameters(u, v);
    const BRepAdaptor_Surface adaptor(face, true);
    // First derivatives are enough for a normal. It is undefined where one of them vanishes, as at
    // the tip of a cone.
    BRepLProp_SLProps local(adaptor, u, v, 1, 1e-9);
    if (!local.IsNormalDefined())
        return std::nullopt;
    // The computed normal follows the surface's u and v directions and ignores the face
    // orientation. On a reversed face it points into the material, so it is turned round.
    gp_Dir normal = local.Normal();
    if (face.Orientation() == TopAbs_REVERSED)
        normal.Reverse();
    return std::make_pair(projection.NearestPoint(), normal);
}

// Halves the arc length instead of the parameter range, because the parameter need not advance
// evenly along a curve. On an edge of length 10 the point lies 5 along the curve from its first
// parameter.
std::optional<std::pair<gp_Pnt, gp_Dir>> CoordinateSystemManager::getEdgeCentreDirection(const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        return std::nullopt;
    const TopoDS_Edge& edge = TopoDS::Edge(shape);
    const BRepAdaptor_Curve curve(edge);
    const double first = curve.FirstParameter();
    const double last = curve.LastParameter();
    const double length = GCPnts_AbscissaPoint::Length(curve, first, last);
    // The negated comparison refuses NaN as well as zero, since NaN compares false with
    // everything.
    if (!(length > std::numeric_limits<double>::min()))
        return std::nullopt;
    GCPnts_AbscissaPoint middle(curve, length * 0.5, first);
    if (!middle.IsDone())
        return std::nullopt;
    gp_Pnt point;
    gp_Vec tangent;
    curve.D1(middle.Parameter(), point, tangent);
    // gp_Dir throws when built from a vector without length, so such a tangent ends here.
    if (!(tangent.Magnitude() > std::numeric_limits<double>::min()))
        return std::nullopt;
    // The curve adaptor ignores the edge orientation, so the tangent is turned here to follow the
    // edge.
    if (edge.Orientation() == TopAbs_REVERSED)
        tangent.Reverse();
    return std::make_pair(point, gp_Dir(tangent));
}

} // namespace bv::geometry
