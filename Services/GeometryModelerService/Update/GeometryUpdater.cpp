/*
 * Rebuilds stored bodies from their properties and places them again, in two separate passes.
 * updateEntities handles the bodies that were edited and returns the IDs of those that got a new
 * shape, a list that checkParentUpdates can take to follow the operations built on them. Both
 * passes end alike: a shape is made or read, applyTransformProperties places it, replaceGeometry
 * stores it with its placement and face names, and sendGeometryUpdate announces it. A body whose
 * rebuild fails leaves before replaceGeometry and is missing from the returned list.
 */
#include "GeometryModelerService/Update/GeometryUpdater.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Text/String.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "GeometryModelerService/Booleans/ShapeBooleans.h"
#include "GeometryModelerService/Edges/EdgeOperations.h"
#include "GeometryModelerService/Primitives/PrimitiveShapes.h"
#include "GeometryModelerService/Shapes/EntityCache.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"
#include "GeometryModelerService/Transforms/ShapeTransforms.h"

#include <TopExp_Explorer.hxx>

namespace bv::geometry {

namespace {

// Joins two parallel lists and stops at the end of the shorter one, so an entry without a partner
// is dropped: IDs 5, 7, 9 with versions 1, 2 give (5, 1) and (7, 2).
EntityVersions pairs(const UIDList& ids, const UIDList& versions)
{
    EntityVersions result;
    for (auto id = ids.begin(), version = versions.begin(); id != ids.end() && version != versions.end();
         ++id, ++version)
        result.emplace_back(*id, *version);
    return result;
}

// Null when the entity has no string property of that name. Otherwise the pointer leads into the
// property itself, so it may be used only while the entity lives and keeps that property.
const std::string* stringValue(const EntityGeometry& entity, const char* name)
{
    const auto* property = entity.getProperties().getProperty<EntityPropertiesString>(name);
    return property ? &property->getValue() : nullptr;
}

} // namespace

// The four modelling helpers are kept as references and not owned, so they must outlive this
// object.
GeometryUpdater::GeometryUpdater(Application& application, PrimitiveShapes& primitives, ShapeBooleans& booleans,
                                 ChamferEdges& chamfer, BlendEdges& blend)
    : ShapesBase(application), m_primitives(primitives), m_booleans(booleans), m_chamfer(chamfer), m_blend(blend)
{}

void GeometryUpdater::report(const std::string& text) const
{
    showMessage(text);
}

UIDList GeometryUpdater::updateEntities(const UIDList& ids, const UIDList& versions, const UIDList& brepVersions)
{
    const EntityVersions entities = pairs(ids, versions);
    DataBase::instance().prefetchDocumentsFromStorage(entities);
    UIDList updated;
    auto brepVersion = brepVersions.begin();
    for (const auto& [id, version] : entities) {
        // The B-rep version is taken before the update is tried, so a body that is refused does
        // not shift the versions of those after it. When the list runs short, the remaining bodies
        // get 0.
        const UID brep = brepVersion == brepVersions.end() ? 0 : *brepVersion++;
        if (updateEntity(id, version, brep))
            updated.push_back(id);
    }
    return updated;
}

// False means that nothing was stored for the body. The geometry flag outweighs the transform
// flag: with both set, the shape is rebuilt and placed in one go, and with only the transform flag
// set, the stored B-rep is moved.
bool GeometryUpdater::updateEntity(UID id, UID version, UID brepVersion)
{
    const std::unique_ptr<EntityGeometry> entity = EntityAPI::read<EntityGeometry>(id, version);
    if (!entity)
        return false;
    components::ModelComponent& model = requireModel();
    const auto* geometryFlag = entity->getProperties().getProperty<EntityPropertiesBoolean>("geometryNeedsUpdate");
    const auto* transformFlag = entity->getProperties().getProperty<EntityPropertiesBoolean>("transformNeedsUpdate");

    // A body that lacks either flag is rebuilt in full, which also ensures that transformFlag is
    // not null where it is read further down.
    if (!geometryFlag || !transformFlag || geometryFlag->getValue()) {
        const std::string* type = stringValue(*entity, "shapeType");
        if (!type)
            return false;
        const bool isEdgeOperation = *type == "CHAMFER_EDGES" || *type == "BLEND_EDGES";
        // Results of Boolean operations are turned away here. Their shape depends on other bodies,
        // and updateParents rebuilds them with the versions of those bodies at hand.
        if (!m_primitives.isPrimitiveShape(*type) && !isEdgeOperation)
            return false;

        TopoDS_Shape shape;
        EntityBrep::FaceNameMap faceNames;
        if (isEdgeOperation) {
            EdgesOperationBase& operation = *type == "CHAMFER_EDGES" ? static_cast<EdgesOperationBase&>(m_chamfer)
                                                                     : static_cast<EdgesOperationBase&>(m_blend);
            try {
                operation.updateShape(entity.get(), shape, faceNames);
            } catch (...) {
                // The shape that there was stays: an impossible value changes no geometry.
                showError(describeCurrentException());
                return false;
            }
        } else {
            // The names are set on the B-rep that the rebuild is given.
            EntityGeometry names;
            names.getProperties() = entity->getProperties();
            // The empty shape gives the scratch entity a B-rep of its own, from which the face
            // names are read back after the rebuild.
            names.setBrep(TopoDS_Shape());
            const std::string noSolid = m_primitives.updateShape(*type, names, shape);
            faceNames = names.getBrepEntity()->getFaceNameMap();
            // The body is kept, as a flat drawing is; the mesher refuses it, so the user hears of it now.
            if (shape.IsNull() || !TopExp_Explorer(shape, TopAbs_FACE).More())
                showMessage("WARNING: " + entity->getName() + " has no volume with these values (" +
                            (noSolid.empty() ? std::string("the kernel made no solid of them") : noSolid) +
                            "), and is kept without a shape.\n");
        }
        // A rebuilt shape counts as not yet placed, so the stored placement is the identity and
        // T_new T_stored^-1 is simply T_new. With the old placement here, a body that stays at x =
        // 5 would get the difference 0 and end up at the origin.
        const gp_Trsf placement = ShapeTransforms::applyTransformProperties(*entity, shape, gp_Trsf());
        const StoredGeometry stored = replaceGeometry(*entity, shape, placement, faceNames, model, getEntityCache());
        sendGeometryUpdate(model, *entity, stored, true, false);
        return true;
    }
    if (!transformFlag->getValue())
        return false;

    // The given B-rep version matters on this path only; the full rebuild above makes its shape
    // without it.
    auto* brep = getEntityCache().get<EntityBrep>(entity->getBrepStorageObjectID(), brepVersion);
    if (!brep)
        return false;
    TopoDS_Shape shape = brep->getBrep();
    // The stored shape already carries its old placement, so only the difference is applied:
    // stored at x = 5 and now wanted at x = 8, it moves by 3.
    const gp_Trsf placement = ShapeTransforms::applyTransformProperties(*entity, shape, brep->getTransform());
    // Moving a body neither adds nor removes faces, so the names it had are passed on as they are.
    const StoredGeometry stored =
        replaceGeometry(*entity, shape, placement, brep->getFaceNameMap(), model, getEntityCache());
    sendGeometryUpdate(model, *entity, stored, true, false);
    return true;
}

void GeometryUpdater::checkParentUpdates(UIDList changed)
{
    components::ModelComponent* const model = getModelComponent();
    while (model && !changed.empty()) {
        JsonDocument request;
        request.add("action", actions::modelSession::CheckParentUpdates).add(keys::model::IDList, changed);
        std::string reply;
        if (!model->sendMessage(false, request, reply))
            return;
        changed.clear();
        JsonDocument answer;
        // An empty or unreadable answer ends the loop without a message. The levels rebuilt before
        // it keep their new shapes.
        if (reply.empty() || !answer.fromJson(reply) || !answer.IsObject())
            return;
        // Only the operations that were really rebuilt go into the next question. With A used in B
        // and B used in C, the first round asks about A and rebuilds B, the second asks about B
        // and rebuilds C, and the loop ends when a round rebuilds nothing. If B fails, C is not
        // asked for on its account.
        changed = updateParents(json::getUInt64List(answer, keys::model::IDList, {}),
                                json::getUInt64List(answer, keys::model::VersionList, {}),
                                json::getUInt64List(answer, keys::modelSession::InfoIDs, {}),
                                json::getUInt64List(answer, keys::modelSession::InfoVersions, {}));
    }
}

UIDList GeometryUpdater::updateParents(const UIDList& ids, const UIDList& versions, const UIDList& infoIDs,
                                       const UIDList& infoVersions)
{
    // Versions of the entities that the rebuilds may read, by ID. When an ID comes twice, the
    // later version wins.
    std::map<UID, UID> known;
    for (const auto& [id, version] : pairs(infoIDs, infoVersions))
        known[id] = version;
    const EntityVersions parents = pairs(ids, versions);
    DataBase::instance().prefetchDocumentsFromStorage(parents);
    UIDList rebuilt;
    for (const auto& [id, version] : parents) {
        if (updateParent(id, version, known))
            rebuilt.push_back(id);
    }
    return rebuilt;
}

// Returns false without a message when the entity cannot be read or has no shape type; any failure
// of the rebuild itself is reported. In both cases the stored shape stays.
bool GeometryUpdater::updateParent(UID id, UID version, const std::map<UID, UID>& versions)
{
    const std::unique_ptr<EntityGeometry> entity = EntityAPI::read<EntityGeometry>(id, version);
    const std::string* type = entity ? stringValue(*entity, "shapeType") : nullptr;
    if (!type)
        return false;

    TopoDS_Shape shape;
    EntityBrep::FaceNameMap faceNames;
    std::string failure;
    bool rebuilt = false;
    // A rebuild can fail by returning false with a reason or by throwing. Both end in the same
    // text, and the exception stops here, so one impossible operation does not keep updateParents
    // from the others.
    try {
        rebuilt = rebuildParentShape(*type, *entity, shape, versions, faceNames, failure);
    } catch (...) {
        failure = describeCurrentException();
    }
    if (!rebuilt) {
        report("ERROR: " + failure + "\n\n");
        return false;
    }
    components::ModelComponent& model = requireModel();
    const gp_Trsf placement = ShapeTransforms::applyTransformProperties(*entity, shape, gp_Trsf());
    const StoredGeometry stored = replaceGeometry(*entity, shape, placement, faceNames, model, getEntityCache());
    sendGeometryUpdate(model, *entity, stored, false, false);
    return true;
}

bool GeometryUpdater::rebuildParentShape(const std::string& shapeType, EntityGeometry& entity, TopoDS_Shape& shape,
                                         const std::map<UID, UID>& versions, EntityBrep::FaceNameMap& faceNames,
                                         std::string& failure)
{
    if (shapeType == "BOOLEAN_ADD" || shapeType == "BOOLEAN_SUBTRACT" || shapeType == "BOOLEAN_INTERSECT")
        return rebuildBooleanOperation(shapeType, entity, shape, versions, faceNames, failure);
    if (shapeType == "CHAMFER_EDGES" || shapeType == "BLEND_EDGES") {
        EdgesOperationBase& operation = shapeType == "CHAMFER_EDGES" ? static_cast<EdgesOperationBase&>(m_chamfer)
                                                                     : static_cast<EdgesOperationBase&>(m_blend);
        try {
            operation.updateShape(&entity, shape, faceNames);
        } catch (...) {
            failure = describeCurrentException();
            // updateParent puts its own "ERROR: " in front of the reason, so the seven characters
            // are cut off where the text already starts with them.
            if (failure.starts_with("ERROR: "))
                failure.erase(0, 7);
            return false;
        }
        return true;
    }
    failure = "Unable to update the parent shape: " + entity.getName() + " (unknown shape type: " + shapeType + ")";
    return false;
}

// Finds base and tools by their paths below the operation's name, and lets the given versions
// decide which of them are present. A missing base ends the rebuild, while a missing tool is only
// left out.
bool GeometryUpdater::rebuildBooleanOperation(const std::string& shapeType, EntityGeometry& entity, TopoDS_Shape& shape,
                                              const std::map<UID, UID>& versions, EntityBrep::FaceNameMap& faceNames,
                                              std::string& failure)
{
    const std::string* baseShape = stringValue(entity, "baseShape");
    const std::string* toolShapes = stringValue(entity, "toolShapes");
    const std::string baseName = entity.getName() + "/" + (baseShape ? *baseShape : std::string());
    EntityInformation baseInfo;
    ModelServiceAPI::getEntityInformation(baseName, baseInfo);
    if (!versions.contains(baseInfo.getEntityID())) {
        failure = "Unable to update the operation to build shape: " + entity.getName() + " (base shape is missing)";
        return false;
    }
    std::list<EntityInformation> toolInfos;
    ModelServiceAPI::getEntityInformation(getToolShapeNames(entity.getName(), toolShapes ? *toolShapes : ""),
                                          toolInfos);
    // With three tools named and one of them not in the versions, the operation goes on with the
    // other two. It fails only when none is left.
    std::erase_if(toolInfos, [&](const EntityInformation& tool) { return !versions.contains(tool.getEntityID()); });
    if (toolInfos.empty()) {
        failure = "Unable to update the operation to build shape: " + entity.getName() + " (no tool shape is present)";
        return false;
    }

    EntityCache& cache = getEntityCache();
    // The ID of a B-rep is known only from its geometry entity, so it is the geometries that are
    // fetched ahead together.
    EntityVersions geometries{{baseInfo.getEntityID(), versions.at(baseInfo.getEntityID())}};
    for (const EntityInformation& tool : toolInfos)
        geometries.emplace_back(tool.getEntityID(), versions.at(tool.getEntityID()));
    cache.prefetch(geometries);

    // Goes from the body to its geometry and from there to the B-rep, each at the version that the
    // map gives. It throws instead of returning null, so no tool or base without a shape reaches
    // the Boolean; updateParent catches the exception and reports it.
    const auto readBrep = [&](UID id, UID version, const std::string& name) -> const EntityBrep* {
        const auto* geometry = cache.get<EntityGeometry>(id, version);
        const auto brepVersion = geometry ? versions.find(geometry->getBrepStorageObjectID()) : versions.end();
        const EntityBrep* brep =
            brepVersion == versions.end() ? nullptr : cache.get<EntityBrep>(brepVersion->first, brepVersion->second);
        if (!brep)
            throw std::runtime_error("Unable to update the operation to build shape: " + entity.getName() +
                                     " (the shape of " + name + " cannot be read)");
        return brep;
    };
    const NamedShape base{readBrep(baseInfo.getEntityID(), versions.at(baseInfo.getEntityID()), baseName), baseName};
    std::vector<NamedShape> tools;
    for (const EntityInformation& tool : toolInfos) {
        tools.push_back({readBrep(tool.getEntityID(), versions.at(tool.getEntityID()), tool.getEntityName()),
                         tool.getEntityName()});
    }

    std::string visibleIcon, hiddenIcon;
    if (!m_booleans.applyOperation(shapeType, base, tools, shape, visibleIcon, hiddenIcon, faceNames, failure))
        return false;
    shape = solidFromShells(shape);
    return true;
}

// The tools are listed one per line, by names relative to the operation: "Cut" with the lines
// "Pin" and "Rod" gives "Cut/Pin" and "Cut/Rod", in that order. Each call of nextLine moves the
// position on, and the loop ends when it returns nothing.
std::list<std::string> GeometryUpdater::getToolShapeNames(const std::string& operationName,
                                                          const std::string& toolShapes)
{
    std::list<std::string> names;
    size_t position = 0;
    while (const std::optional<std::string_view> name = String::nextLine(toolShapes, position))
        names.push_back(operationName + "/" + std::string(*name));
    return names;
}

} // namespace bv::geometry
