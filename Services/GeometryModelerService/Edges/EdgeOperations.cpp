/*
 * Rounds or bevels picked edges by placing an operation entity over the base shape.
 * performOperation turns the selection into that entity, with the edge names kept as properties
 * and a starting value of zero. On an update, updateShape finds the base shape beneath the
 * operation and buildShape looks the edges up again by name, runs the algorithm of the derived
 * class and carries the face names over to the result. Edges are identified by name because the
 * base shape may be rebuilt, so the names given here are what later operations depend on.
 */
#include "GeometryModelerService/Edges/EdgeOperations.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Shapes/EntityCache.h"
#include "GeometryModelerService/Shapes/FaceNaming.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"

#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepTools_History.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <set>

namespace bv::geometry {

namespace {

// Reading and writing both build the property name here, so they agree; index 1 gives "Edge name
// (1)".
std::string edgePropertyName(size_t index)
{
    return "Edge name (" + std::to_string(index) + ")";
}

void refreshSelection(components::UiComponent* ui)
{
    if (ui)
        ui->refreshSelection(ModelServiceAPI::getCurrentVisualizationModelID());
}

} // namespace

EdgesOperationBase::EdgesOperationBase(Application& application) : ShapesBase(application)
{}

void EdgesOperationBase::enterSelectionMode()
{
    if (components::UiComponent* ui = getUiComponent()) {
        ui->enterEntitySelectionMode(ModelServiceAPI::getCurrentVisualizationModelID(),
                                     components::UiComponent::entitySelectionType::EDGE, true, "", getSelectionAction(),
                                     getOperationVerb(), {}, getServiceID());
    }
}

// Creates the operation without running the fillet or chamfer. Everything that can refuse the
// selection comes before the new entity IDs are requested, so a refusal leaves nothing behind in
// the model.
void EdgesOperationBase::performOperation(const std::string& selectionInfo)
{
    components::UiComponent* const ui = getUiComponent();
    const UILockWrapper lock(ui, Application::OperationLocks);

    JsonDocument info;
    info.fromJson(selectionInfo);
    std::list<EdgesData> edges;
    std::set<UID> entityIDs;
    if (info.IsObject()) {
        const auto ids = json::getUInt64List(info, "modelID", {});
        const auto names = json::getStringList(info, "edgeName", {});
        auto name = names.begin();
        for (const UID id : ids) {
            // IDs set the length of the list, and a missing name becomes an empty string. IDs 7,
            // 7, 7 with names a, b give three entries, the last without a name, and one distinct
            // entity.
            edges.push_back({id, name == names.end() ? std::string() : *name});
            entityIDs.insert(id);
            if (name != names.end())
                ++name;
        }
    }
    // The set holds distinct IDs, so this also catches an empty selection, where its size is 0.
    if (entityIDs.size() != 1) {
        showError("All selected edges must belong to the same shape.");
        refreshSelection(ui);
        return;
    }

    std::list<EntityInformation> baseInfo;
    ModelServiceAPI::getEntityInformation(UIDList{*entityIDs.begin()}, baseInfo);
    if (baseInfo.empty())
        return;
    if (ModelServiceAPI::anySubshapeOfGeometryOperation(baseInfo)) {
        showError("Construction sub-shapes of geometric operations must not be modified by operations on edges.");
        refreshSelection(ui);
        return;
    }

    EntityCache& cache = getEntityCache();
    cache.prefetch(baseInfo);
    auto* base = cache.get<EntityGeometry>(baseInfo.front().getEntityID(), baseInfo.front().getEntityVersion());
    if (!base) {
        showError("The picked shape is no geometry entity.");
        return;
    }
    std::list<EntityInformation> brepInfo;
    ModelServiceAPI::getEntityInformation(UIDList{base->getBrepStorageObjectID()}, brepInfo);
    cache.prefetch(brepInfo);
    auto* baseBrep = brepInfo.empty()
                         ? nullptr
                         : cache.get<EntityBrep>(brepInfo.front().getEntityID(), brepInfo.front().getEntityVersion());
    if (!baseBrep) {
        showError("The shape of " + base->getName() + " cannot be read.");
        return;
    }

    components::ModelComponent& model = requireModel();
    const UID operationID = model.createEntityUID();
    const UID brepID = model.createEntityUID();
    const UID facetsID = model.createEntityUID();
    auto operation = std::make_unique<EntityGeometry>(operationID, nullptr, nullptr, nullptr);
    operation->setName(base->getName());
    operation->setTreeItemEditable(true);
    operation->setTreeItemSelectChildren(false);
    operation->setManageChildVisibility(false);
    operation->setBrep(baseBrep->getBrep());
    operation->setVisibleTreeItemIcon(getVisibleTreeIcon());
    operation->setHiddenTreeItemIcon(getHiddenTreeIcon());
    operation->registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName(), false);

    EntityProperties& properties = operation->getProperties();
    properties = base->getProperties();
    // Both calls work on the properties just copied from the base, so they follow the assignment.
    // They precede the new properties below, which the removal therefore cannot touch.
    operation->resetTransformation();
    operation->removeNonStandardProperties();
    // The value starts at zero, which isOperationActive treats as inactive. The operation can
    // therefore begin with the unchanged brep and face names of the base; the algorithm first runs
    // once a nonzero value is set.
    auto value = std::make_unique<EntityPropertiesDouble>(std::string("#") + getValueName(), 0.0);
    value->setVisible(false);
    properties.createProperty(std::move(value), "Shape properties", false, "Transformation");
    properties.createProperty(std::make_unique<EntityPropertiesString>(getValueName(), formatFixed(0.0)),
                              "Shape properties", false, "Transformation");
    properties.createProperty(std::make_unique<EntityPropertiesBoolean>("Active", true), "Shape properties", false,
                              "Transformation");
    writeEdgeList(edges, properties);
    // updateShape appends this value to the operation's name to find the base. An operation
    // "A/Box" with baseShape "Box" leads to "A/Box/Box".
    auto baseShape = std::make_unique<EntityPropertiesString>("baseShape", lastNameComponent(base->getName()));
    baseShape->setVisible(false);
    properties.createProperty(std::move(baseShape), "Internal");
    // The copied properties may already carry the shapeType of the base, which must be replaced by
    // that of the operation.
    if (auto* type = properties.getProperty<EntityPropertiesString>("shapeType")) {
        type->setValue(getShapeType());
    } else {
        auto created = std::make_unique<EntityPropertiesString>("shapeType", getShapeType());
        created->setVisible(false);
        properties.createProperty(std::move(created), "Internal");
    }

    // The IDs reserved above are assigned before storing, and the versions are read after it, so
    // the pairs passed to addGeometryOperation describe the stored entities.
    operation->getBrepEntity()->setEntityID(brepID);
    operation->getFacets()->setEntityID(facetsID);
    operation->getBrepEntity()->setFaceNameMap(baseBrep->getFaceNameMap());
    operation->facetEntity(false);
    operation->storeToDataBase();
    const UID operationVersion = operation->getEntityStorageVersion();
    const UID brepVersion = operation->getBrepEntity()->getEntityStorageVersion();
    const UID facetsVersion = operation->getFacets()->getEntityStorageVersion();
    // Hands the brep over to the cache. This comes after the last use of getBrepEntity, as the
    // operation gives the brep up here.
    cache.cacheEntity(operation->detachBrep());

    ModelServiceAPI::addGeometryOperation(operationID, operationVersion, base->getName(), {brepID, facetsID},
                                          {brepVersion, facetsVersion}, {operationID, operationID}, {base->getName()},
                                          std::string(getOperationVerb()) + " edges: " + operation->getName());
    refreshSelection(ui);
}

void EdgesOperationBase::updateShape(EntityBase* entity, TopoDS_Shape& shape, EntityBrep::FaceNameMap& faceNames)
{
    auto* geometry = dynamic_cast<EntityGeometry*>(entity);
    const auto* baseShape =
        geometry ? geometry->getProperties().getProperty<EntityPropertiesString>("baseShape") : nullptr;
    // One test covers two cases: an entity that is no EntityGeometry also leaves baseShape null.
    if (!baseShape)
        throw std::runtime_error("The operation has no base shape");

    EntityInformation child;
    if (!ModelServiceAPI::getEntityInformation(geometry->getName() + "/" + baseShape->getValue(), child))
        throw std::runtime_error("The base shape of " + geometry->getName() + " is missing");
    EntityCache& cache = getEntityCache();
    auto* base = cache.get<EntityGeometry>(child.getEntityID(), child.getEntityVersion());
    EntityInformation brepInfo;
    if (!base || !ModelServiceAPI::getEntityInformation(base->getBrepStorageObjectID(), brepInfo))
        throw std::runtime_error("The base shape of " + geometry->getName() + " cannot be read");
    auto* brep = cache.get<EntityBrep>(brepInfo.getEntityID(), brepInfo.getEntityVersion());
    if (!brep)
        throw std::runtime_error("The base shape of " + geometry->getName() + " cannot be read");
    buildShape(*geometry, *brep, shape, faceNames);
}

// On entry shape and faceNames are pure outputs. An inactive operation passes the base through
// unchanged. Otherwise shape holds the base until the end, since the naming passes still explore
// it, and a failed algorithm throws with faceNames untouched.
void EdgesOperationBase::buildShape(EntityGeometry& entity, const EntityBrep& base, TopoDS_Shape& shape,
                                    EntityBrep::FaceNameMap& faceNames)
{
    const std::list<EdgesData> edgeList = readEdgeList(entity.getProperties());
    shape = base.getBrep();
    const EntityBrep::FaceNameMap& baseNames = base.getFaceNameMap();
    if (!isOperationActive(entity)) {
        faceNames = baseNames;
        return;
    }

    const EdgeNames edgeNames = buildEdgeNames(shape, baseNames);
    std::set<std::string> wanted;
    // Empty names are left out, so an entry without a name selects no edge.
    for (const EdgesData& edge : edgeList) {
        if (!edge.edgeName.empty())
            wanted.insert(edge.edgeName);
    }
    std::list<TopoDS_Shape> selected;
    std::set<EdgeNames::Key> seen;
    // The explorer meets an edge once for each face that uses it: a box with 12 edges gives 24
    // visits. The seen set lets each one through once. Different edges sharing a wanted name are
    // all taken.
    for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
        if (wanted.contains(edgeNames.nameOf(edges.Current())) && seen.insert(edges.Current().TShape()).second)
            selected.push_back(edges.Current());
    }

    const double value =
        entity.getProperties().require<EntityPropertiesDouble>(std::string("#") + getValueName()).getValue();
    TopoDS_Shape result;
    TopTools_ListOfShape used;
    std::unique_ptr<BRepTools_History> history;
    // Success also guarantees a history, because build creates it before returning true; the
    // passes below dereference it without a test.
    if (!runAlgorithm(value, shape, selected, result, used, history)) {
        throw std::runtime_error("ERROR: The " + std::string(getOperationVerb()) +
                                 " edges operation has failed for shape: " + entity.getName());
    }

    EntityBrep::FaceNameMap names;
    std::set<EdgeNames::Key> baseFaces;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next())
        baseFaces.insert(faces.Current().TShape());
    // Faces the algorithm left alone keep their TShape and with it their name. The others have new
    // TShapes and are named from the history below.
    for (TopExp_Explorer faces(result, TopAbs_FACE); faces.More(); faces.Next()) {
        const auto name = baseNames.find(faces.Current().TShape());
        if (baseFaces.contains(faces.Current().TShape()) && name != baseNames.end())
            names[name->first] = name->second;
    }
    // A trimmed or split face passes its name to every piece, so several faces of the result can
    // share one name. An unnamed face passes on an empty one.
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const auto name = baseNames.find(faces.Current().TShape());
        for (const TopoDS_Shape& modified : history->Modified(faces.Current()))
            names[modified.TShape()] = name == baseNames.end() ? std::string() : name->second;
    }
    // The new face along an edge is named after the two faces that met there: between "left" and
    // "top" it becomes "left:top".
    for (const TopoDS_Shape& edge : used) {
        const auto lower = edgeNames.lower.find(edge.TShape());
        const auto higher = edgeNames.higher.find(edge.TShape());
        if (lower == edgeNames.lower.end())
            continue;
        for (const TopoDS_Shape& generated : history->Generated(edge)) {
            if (generated.ShapeType() == TopAbs_FACE)
                names[generated.TShape()] = lower->second + ":" + higher->second;
        }
    }
    // Where treated edges meet, a corner face can arise from the vertex. Its name joins the faces
    // beside those edges: edges between a and b, a and c, and b and c give "a:b:c". The set
    // removes repeats and sorts, so the order of the edges does not matter. A face named by an
    // earlier pass is kept.
    for (TopExp_Explorer vertices(shape, TopAbs_VERTEX); vertices.More(); vertices.Next()) {
        const TopoDS_Shape& vertex = vertices.Current();
        for (const TopoDS_Shape& generated : history->Generated(vertex)) {
            if (generated.ShapeType() != TopAbs_FACE || names.contains(generated.TShape()))
                continue;
            std::set<std::string> parts;
            for (const TopoDS_Shape& edge : used) {
                TopoDS_Vertex first, last;
                TopExp::Vertices(TopoDS::Edge(edge), first, last);
                // IsSame ignores orientation, which is needed because a vertex is stored with a
                // different orientation at each end of an edge.
                if (!first.IsSame(vertex) && !last.IsSame(vertex))
                    continue;
                for (const auto* side : {&edgeNames.lower, &edgeNames.higher}) {
                    if (const auto found = side->find(edge.TShape()); found != side->end() && !found->second.empty())
                        parts.insert(found->second);
                }
            }
            std::string name;
            for (const std::string& part : parts)
                name += (name.empty() ? "" : ":") + part;
            names[generated.TShape()] = name;
        }
    }
    shape = result;
    faceNames = std::move(names);
}

// A missing or zero value means inactive, whereas a missing "Active" property counts as switched
// on.
bool EdgesOperationBase::isOperationActive(const EntityGeometry& entity) const
{
    const auto* value = entity.getProperties().getProperty<EntityPropertiesDouble>(std::string("#") + getValueName());
    const auto* active = entity.getProperties().getProperty<EntityPropertiesBoolean>("Active");
    return value && value->getValue() != 0.0 && (!active || active->getValue());
}

// The inverse of writeEdgeList, with numbering from 1. A missing count gives an empty list and a
// missing name is skipped. The entity ID is set to 0 because buildShape uses just the names.
std::list<EdgesData> EdgesOperationBase::readEdgeList(const EntityProperties& properties)
{
    std::list<EdgesData> edges;
    const auto* count = properties.getProperty<EntityPropertiesInteger>("Number of edges");
    for (int32_t index = 1; count && index <= count->getValue(); ++index) {
        if (const auto* name = properties.getProperty<EntityPropertiesString>(edgePropertyName(index)))
            edges.push_back({0, name->getValue()});
    }
    return edges;
}

void EdgesOperationBase::writeEdgeList(const std::list<EdgesData>& edges, EntityProperties& properties)
{
    // The count includes entries with an empty name, so it matches the highest number used below.
    auto count = std::make_unique<EntityPropertiesInteger>("Number of edges", static_cast<int32_t>(edges.size()));
    count->setReadOnly(true);
    properties.createProperty(std::move(count), "Edges", false, "Transformation");
    size_t index = 0;
    for (const EdgesData& edge : edges) {
        auto name = std::make_unique<EntityPropertiesString>(edgePropertyName(++index), edge.edgeName);
        name->setGroupChanges(true);
        properties.createProperty(std::move(name), "Edges", false, "Transformation");
    }
}

namespace {

/// Runs the fillet or chamfer maker. A failure while building is reported as false; the history then stays empty.
template <typename Maker>
bool build(Maker& maker, const TopoDS_Shape& base, TopoDS_Shape& result, std::unique_ptr<BRepTools_History>& history)
{
    try {
        maker.Build();
        if (!maker.IsDone())
            return false;
        // Shape stays inside the try block because it can throw just as Build can.
        result = maker.Shape();
    } catch (const Standard_Failure&) {
        return false;
    }
    // The history copies what the maker knows about modified and generated sub-shapes of the base.
    // The maker is local to runAlgorithm and gone by the time buildShape asks, so the copy is
    // needed.
    TopTools_ListOfShape arguments;
    arguments.Append(base);
    history = std::make_unique<BRepTools_History>(arguments, maker);
    return !result.IsNull();
}

} // namespace

// The value is a constant radius along each edge. The outputs are cleared first so that a failure
// cannot leave results from an earlier run, and an edge is recorded after Add has accepted it.
bool BlendEdges::runAlgorithm(double value, const TopoDS_Shape& base, const std::list<TopoDS_Shape>& edges,
                              TopoDS_Shape& result, TopTools_ListOfShape& usedEdges,
                              std::unique_ptr<BRepTools_History>& history)
{
    usedEdges.Clear();
    history.reset();
    BRepFilletAPI_MakeFillet fillet(base, ChFi3d_Rational);
    try {
        for (const TopoDS_Shape& edge : edges) {
            fillet.Add(value, TopoDS::Edge(edge));
            usedEdges.Append(edge);
        }
    } catch (const Standard_Failure&) {
        // An edge refused by Add fails the whole operation, which buildShape reports with the
        // entity name.
        return false;
    }
    return build(fillet, base, result, history);
}

bool ChamferEdges::runAlgorithm(double value, const TopoDS_Shape& base, const std::list<TopoDS_Shape>& edges,
                                TopoDS_Shape& result, TopTools_ListOfShape& usedEdges,
                                std::unique_ptr<BRepTools_History>& history)
{
    usedEdges.Clear();
    history.reset();
    BRepFilletAPI_MakeChamfer chamfer(base);
    try {
        for (const TopoDS_Shape& edge : edges) {
            // A single distance makes a symmetric chamfer: a value of 2 sets it back by 2 on both
            // adjoining faces.
            chamfer.Add(value, TopoDS::Edge(edge));
            usedEdges.Append(edge);
        }
    } catch (const Standard_Failure&) {
        return false;
    }
    return build(chamfer, base, result, history);
}

} // namespace bv::geometry
