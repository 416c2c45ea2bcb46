/*
 * Takes picked faces off bodies and stores the result as new geometry. The selection is grouped
 * into picks per body, the breps are fetched through the entity cache, and the kernel's
 * defeaturing runs on one body at a time. A success gives the body a new brep and facets, with
 * face names carried over from the old brep, and tells the model; a failure adds a line to a text
 * that is shown at the end. One body that fails does not undo or stop the others.
 */
#include "GeometryModelerService/Repair/SimplifyRemoveFaces.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Shapes/EntityCache.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"
#include "GeometryModelerService/Update/GeometryUpdater.h"

#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools_History.hxx>
#include <Message_Report.hxx>
#include <TopExp_Explorer.hxx>

#include <iostream>
#include <set>
#include <sstream>

namespace bv::geometry {

SimplifyRemoveFaces::SimplifyRemoveFaces(Application& application, GeometryUpdater& updater)
    : ShapesBase(application), m_updater(updater)
{}

void SimplifyRemoveFaces::enterRemoveFacesMode()
{
    if (components::UiComponent* ui = getUiComponent()) {
        ui->enterEntitySelectionMode(
            ModelServiceAPI::getCurrentVisualizationModelID(), components::UiComponent::entitySelectionType::FACE, true,
            "", components::UiComponent::entitySelectionAction::REMOVE_FACE, "remove", {}, getServiceID());
    }
}

void SimplifyRemoveFaces::performOperation(const std::string& selectionInfo)
{
    // The client is unlocked before it is told what failed.
    std::string failures;
    // The lock is a local of removeFaces and ends when that returns; showing the text from in
    // there would put the message up while the client is still locked.
    removeFaces(selectionInfo, failures);
    if (!failures.empty())
        showError(failures);
}

void SimplifyRemoveFaces::removeFaces(const std::string& selectionInfo, std::string& failures)
{
    components::UiComponent* const ui = getUiComponent();
    const UILockWrapper lock(ui, Application::OperationLocks);

    JsonDocument info;
    info.fromJson(selectionInfo);
    std::set<UID> ids;
    std::map<UID, std::list<SimplifyRemoveFaceData>> picked;
    if (info.IsObject()) {
        const auto entityIDs = json::getUInt64Vector(info, "modelID", {});
        const auto names = json::getStringVector(info, "faceName", {});
        const auto coordinate = [&](const char* key) { return readNumbers(info, key); };
        const std::vector<double> x = coordinate("intersectionPointX"), y = coordinate("intersectionPointY"),
                                  z = coordinate("intersectionPointZ");
        // The arrays run in parallel, one entry per pick. The shorter of IDs and names sets the
        // count, and a missing coordinate becomes 0: three IDs with two names give two picks. IDs
        // 7, 7, 9 give two entries in picked, with two faces under 7, so a body is defeatured once
        // for all its faces.
        for (size_t index = 0; index < entityIDs.size() && index < names.size(); ++index) {
            const gp_Pnt point(index < x.size() ? x[index] : 0.0, index < y.size() ? y[index] : 0.0,
                               index < z.size() ? z[index] : 0.0);
            ids.insert(entityIDs[index]);
            picked[entityIDs[index]].push_back({entityIDs[index], names[index], point});
        }
    }
    std::list<EntityInformation> records;
    ModelServiceAPI::getEntityInformation(UIDList(ids.begin(), ids.end()), records);
    // One such sub-shape among the picks refuses the whole request, before anything has been
    // changed.
    if (ModelServiceAPI::anySubshapeOfGeometryOperation(records)) {
        failures = "Construction sub-shapes of geometric operations must not be modified by remove face operations.";
        return;
    }

    EntityCache& cache = getEntityCache();
    cache.prefetch(records);
    // Holds the versions of the bodies and, further down, of their breps, because both are later
    // read by ID and version.
    std::map<UID, UID> versions;
    UIDList brepIDs;
    for (const EntityInformation& record : records) {
        versions[record.getEntityID()] = record.getEntityVersion();
        const auto* geometry = cache.get<EntityGeometry>(record.getEntityID(), record.getEntityVersion());
        if (geometry && geometry->getTreeItemEditable())
            brepIDs.push_back(geometry->getBrepStorageObjectID());
    }
    std::list<EntityInformation> breps;
    ModelServiceAPI::getEntityInformation(brepIDs, breps);
    cache.prefetch(breps);
    for (const EntityInformation& brep : breps)
        versions[brep.getEntityID()] = brep.getEntityVersion();

    ModelServiceAPI::enableMessageQueueing(true);
    bool changedAny = false;
    UIDList changed;
    {
        // Turns queueing off at the end of the block and also when an exception leaves it, so that
        // it does not stay on for later operations.
        struct QueueingOff {
            ~QueueingOff() { ModelServiceAPI::enableMessageQueueing(false); }
        } queueingOff;
        for (const auto& [id, faces] : picked) {
            const auto version = versions.find(id);
            // The body is read separately and not borrowed from the cache, because replaceGeometry
            // changes it in place.
            const auto geometry =
                version == versions.end() ? nullptr : EntityAPI::read<EntityGeometry>(id, version->second);
            if (!geometry || !geometry->getTreeItemEditable())
                continue;
            const UID brepID = geometry->getBrepStorageObjectID();
            const auto brepVersion = versions.find(brepID);
            std::string reason;
            // A brep without a known version counts as a failure too, but leaves the reason empty,
            // so the line then shows just the body's name.
            if (brepVersion != versions.end() &&
                removeFacesFromEntity(*geometry, brepID, brepVersion->second, faces, changed, reason)) {
                changedAny = true;
            } else {
                if (failures.empty())
                    failures = "Unable to remove the faces from the following shapes:\n";
                failures += geometry->getName() + (reason.empty() ? "" : " (" + reason + ")") + "\n";
            }
        }
        // Stays inside the block so that it runs while messages are still queued, and after the
        // loop so that it gets the IDs of all changed bodies together.
        m_updater.checkParentUpdates(changed);
    }
    if (ui)
        ui->refreshSelection(ModelServiceAPI::getCurrentVisualizationModelID());
    if (changedAny)
        ModelServiceAPI::modelChangeOperationCompleted("remove faces");
    if (ui)
        ui->refreshSelection(ModelServiceAPI::getCurrentVisualizationModelID());
}

// The steps that can fail on the geometry come first and leave the body as it was; storing begins
// only once defeaturing has succeeded.
bool SimplifyRemoveFaces::removeFacesFromEntity(EntityGeometry& geometry, UID brepID, UID brepVersion,
                                                const std::list<SimplifyRemoveFaceData>& faces, UIDList& changed,
                                                std::string& reason)
{
    const auto* brep = getEntityCache().get<EntityBrep>(brepID, brepVersion);
    if (!brep) {
        reason = "its shape cannot be read";
        return false;
    }
    BRepAlgoAPI_Defeaturing algorithm;
    algorithm.SetShape(brep->getBrep());
    algorithm.SetRunParallel(false);
    // updateFaceNames needs the history to find what became of a changed face.
    algorithm.SetToFillHistory(true);
    bool any = false;
    for (const SimplifyRemoveFaceData& face : faces) {
        bool ambiguous = false;
        // A name that no face has is skipped as long as another pick of the body is found. An
        // ambiguous pick gives up the whole body, since a guess could remove the wrong face.
        if (const std::optional<TopoDS_Shape> found = findFaceFromName(*brep, face.faceName, face.pick, ambiguous)) {
            algorithm.AddFaceToRemove(*found);
            any = true;
        } else if (ambiguous) {
            reason = "the pick of face " + face.faceName + " is ambiguous";
            return false;
        }
    }
    if (!any) {
        reason = "no picked face was found";
        return false;
    }
    try {
        algorithm.Build();
    } catch (...) {
        reason = describeCurrentException();
        return false;
    }
    // A warning counts as a failure even when the algorithm is done, because defeaturing can
    // finish with some faces left in place. The details go to the console and the reason stays
    // empty.
    if (!algorithm.IsDone() || algorithm.HasWarnings()) {
        std::ostringstream text;
        if (algorithm.IsDone())
            algorithm.DumpWarnings(text);
        else
            algorithm.DumpErrors(text);
        std::cout << text.str() << std::endl;
        return false;
    }

    components::ModelComponent& model = requireModel();
    const TopoDS_Shape result = algorithm.Shape();
    // The names are worked out against the old brep. That borrowed pointer stays valid through
    // replaceGeometry, which adds to the cache but does not shrink it.
    const EntityBrep::FaceNameMap names = updateFaceNames(*brep, result, algorithm);
    const StoredGeometry stored =
        replaceGeometry(geometry, result, brep->getTransform(), names, model, getEntityCache());
    changed.push_back(geometry.getEntityID());
    sendGeometryUpdate(model, geometry, stored, false, true);
    return true;
}

std::optional<TopoDS_Shape> SimplifyRemoveFaces::findFaceFromName(const EntityBrep& brep, const std::string& name,
                                                                  const gp_Pnt& pick, bool& ambiguous)
{
    const TopoDS_Shape vertex = BRepBuilderAPI_MakeVertex(pick).Shape();
    std::optional<TopoDS_Shape> best;
    double bestDistance = 0.0;
    ambiguous = false;
    std::set<EntityBrep::FaceNameMap::key_type> seen;
    for (TopExp_Explorer faces(brep.getBrep(), TopAbs_FACE); faces.More(); faces.Next()) {
        // The explorer can meet a face twice, for example one shared by two solids. Without the
        // set, the second visit would measure the same distance as the first and make the pick
        // ambiguous.
        if (brep.getFaceName(faces.Current()) != name || !seen.insert(faces.Current().TShape()).second)
            continue;
        BRepExtrema_DistShapeShape measure(vertex, faces.Current());
        measure.Perform();
        // A failed measurement ranks behind any real distance, but the face can still win when it
        // is the only one of its name.
        const double distance = measure.IsDone() ? measure.Value() : 1e300;
        constexpr double sameDistance = 1e-9;
        // Distances of 0.5, 0.5 and 0.2 set the flag at the second face and clear it at the third,
        // which wins. With 0.2, 0.5, 0.5 the flag is never set, as only a tie with the best
        // counts.
        if (!best || distance < bestDistance - sameDistance) {
            best = faces.Current();
            bestDistance = distance;
            ambiguous = false;
        } else if (std::abs(distance - bestDistance) <= sameDistance) {
            ambiguous = true;
        }
    }
    if (ambiguous)
        return std::nullopt;
    return best;
}

EntityBrep::FaceNameMap SimplifyRemoveFaces::updateFaceNames(const EntityBrep& old, const TopoDS_Shape& result,
                                                             BRepAlgoAPI_Defeaturing& algorithm)
{
    const EntityBrep::FaceNameMap& oldNames = old.getFaceNameMap();
    EntityBrep::FaceNameMap names;
    // Faces that defeaturing left alone keep their underlying shape, so the old map still finds
    // them.
    for (TopExp_Explorer faces(result, TopAbs_FACE); faces.More(); faces.Next()) {
        if (const auto found = oldNames.find(faces.Current().TShape()); found != oldNames.end())
            names[found->first] = found->second;
    }
    const Handle(BRepTools_History) history = algorithm.History();
    if (history.IsNull())
        return names;
    for (TopExp_Explorer faces(old.getBrep(), TopAbs_FACE); faces.More(); faces.Next()) {
        const auto found = oldNames.find(faces.Current().TShape());
        // A face that was changed has a new underlying shape, which takes the name of the face it
        // came from. If that one had no name, the entry is an empty text.
        for (const TopoDS_Shape& modified : history->Modified(faces.Current()))
            names[modified.TShape()] = found == oldNames.end() ? std::string() : found->second;
    }
    return names;
}

} // namespace bv::geometry
