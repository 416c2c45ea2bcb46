/*
 * Repairs the topology of bodies in a fixed sequence of steps and reports what was done.
 * healSelectedShapes reads the editable bodies of the selection, gives a copy of each shape to
 * healShape and stores the result with its face names carried over. healShape passes the shape
 * from one repair function to the next and then compares its soundness with that of the input,
 * which it may restore. Several repairs record their replacements in a context while they walk the
 * unchanged shape, and apply them all at the end. Texts for the report gather in a set, so each
 * appears once per body.
 */
#include "GeometryModelerService/Healing/ShapeHealing.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Healing/ShapeSoundness.h"
#include "GeometryModelerService/Shapes/FaceNaming.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeExtend.hxx>
#include <ShapeExtend_WireData.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_FixSmallFace.hxx>
#include <ShapeFix_Shape.hxx>
#include <ShapeFix_Wire.hxx>
#include <ShapeFix_Wireframe.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>

#include <chrono>
#include <set>

namespace bv::geometry {

namespace {

using Messages = std::set<std::string>;

constexpr char rule[] = "____________________________________________________________\n\n";

// A null shape counts as invalid and never reaches the analyzer. The analyzer checks the geometry
// as well as the topology.
bool isValid(const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        return false;
    BRepCheck_Analyzer analyzer(shape, true);
    return analyzer.IsValid();
}

// Returns a context for the shape with no replacement recorded yet. The result of this first Apply
// is not needed; the caller records its changes and applies the context again to get the new
// shape.
Handle(ShapeBuild_ReShape) newContext(const TopoDS_Shape& shape)
{
    Handle(ShapeBuild_ReShape) context = new ShapeBuild_ReShape;
    context->Apply(shape);
    return context;
}

/// Degenerated edges close the faces at a pole or an apex, so those of a valid shape stay.
TopoDS_Shape removeDegeneratedEdges(const TopoDS_Shape& shape, Messages& messages)
{
    if (isValid(shape))
        return shape;
    Handle(ShapeBuild_ReShape) context = newContext(shape);
    bool removed = false;
    for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
        if (BRep_Tool::Degenerated(TopoDS::Edge(edges.Current()))) {
            context->Remove(edges.Current());
            removed = true;
        }
    }
    // Without a removal the very same shape goes back, and the report gets no entry.
    if (!removed)
        return shape;
    messages.insert("removed degenerated edges");
    return context->Apply(shape);
}

// Repairs each face on its own and replaces those for which the fixer reports one of the five
// results. The other faces stay the same objects as before.
TopoDS_Shape fixFaces(const TopoDS_Shape& shape, Messages& messages)
{
    constexpr std::pair<ShapeExtend_Status, const char*> statuses[] = {
        {ShapeExtend_DONE1, "fixed some wires"},
        {ShapeExtend_DONE2, "fixed orientation of some wires"},
        {ShapeExtend_DONE3, "added missing seam to face"},
        {ShapeExtend_DONE4, "removed small area wire removed from face"},
        {ShapeExtend_DONE5, "added natural bounds to face"}};
    Handle(ShapeBuild_ReShape) context = newContext(shape);
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        ShapeFix_Face fixer(TopoDS::Face(faces.Current()));
        fixer.FixAddNaturalBoundMode() = 1;
        fixer.FixSmallAreaWireMode() = 1;
        fixer.FixPeriodicDegeneratedMode() = 1;
        fixer.FixMissingSeamMode() = 1;
        fixer.Perform();
        bool changed = false;
        // One face can have several of these results, so the loop does not stop at the first.
        for (const auto& [status, message] : statuses) {
            if (fixer.Status(status)) {
                messages.insert(message);
                changed = true;
            }
        }
        if (changed)
            context->Replace(faces.Current(), fixer.Face());
    }
    return context->Apply(shape);
}

// Repairs each wire together with the face it bounds, since the curves of its edges lie on that
// face's surface. A wire is replaced only if at least one fix reports a change.
TopoDS_Shape fixWires(const TopoDS_Shape& shape, double tolerance, Messages& messages)
{
    Handle(ShapeBuild_ReShape) context = newContext(shape);
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        const TopoDS_Face& face = TopoDS::Face(faces.Current());
        for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
            ShapeFix_Wire fixer(TopoDS::Wire(wires.Current()), face, tolerance);
            // Lets the fixer remove or add edges, which the fixes for small and lacking edges
            // below need.
            fixer.ModifyTopologyMode() = true;
            // Makes the fixer treat the last and the first edge as neighbours too, so the wire is
            // also joined where it closes.
            fixer.ClosedWireMode() = true;
            // The edges are put in order first, because the later fixes work on neighbouring
            // edges.
            bool replace = fixer.FixReorder();
            // The "|=" runs every fix whatever the earlier ones returned; a "||" would skip the
            // rest after the first success. The negative precision leaves the limit to the fixer
            // itself.
            replace |= fixer.FixConnected(-1.0);
            // Small edges count as fixed only if none of the three failure results is set.
            // Otherwise this fix alone does not cause a replacement.
            if (fixer.FixSmall(false, tolerance) != 0 && !fixer.StatusSmall(ShapeExtend_FAIL1) &&
                !fixer.StatusSmall(ShapeExtend_FAIL2) && !fixer.StatusSmall(ShapeExtend_FAIL3)) {
                replace = true;
                messages.insert("small edges fixed");
            }
            replace |= fixer.FixEdgeCurves();
            replace |= fixer.FixDegenerated();
            replace |= fixer.FixSelfIntersection();
            replace |= fixer.FixLacking(true);
            if (replace)
                context->Replace(wires.Current(), fixer.WireData()->Wire());
        }
    }
    return context->Apply(shape);
}

TopoDS_Shape removeShortEdges(const TopoDS_Shape& shape, double tolerance, Messages& messages)
{
    Handle(ShapeBuild_ReShape) context = newContext(shape);
    for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
        // A degenerated edge has no length, but the face needs it where it closes at a pole or an apex.
        if (BRep_Tool::Degenerated(TopoDS::Edge(edges.Current())))
            continue;
        GProp_GProps properties;
        BRepGProp::LinearProperties(edges.Current(), properties, false, false);
        if (properties.Mass() < tolerance) {
            context->Remove(edges.Current());
            messages.insert("removed degenerated edges");
        }
    }
    return context->Apply(shape);
}

// Closes gaps between the edges of the wires first and then handles small edges, on one fixer that
// carries its shape from the first operation to the second.
TopoDS_Shape fixWireframe(const TopoDS_Shape& shape, double tolerance, Messages& messages)
{
    ShapeFix_Wireframe fixer;
    fixer.SetPrecision(tolerance);
    fixer.Load(shape);
    // Allows the fixer to drop a small edge that it cannot merge with a neighbour.
    fixer.ModeDropSmallEdges() = true;
    // Gaps are closed within the user's tolerance only. A precision of the shape's size lets the fixer move edges of a
    // sound solid onto each other across the whole body, so that its tolerances grow and its volume moves.
    if (fixer.FixWireGaps()) {
        constexpr std::pair<ShapeExtend_Status, const char*> statuses[] = {
            {ShapeExtend_DONE1, "fixed some 2D gaps"},
            {ShapeExtend_DONE2, "fixed some 3D gaps"},
            {ShapeExtend_FAIL1, "some 2D gaps could not be fixed"},
            {ShapeExtend_FAIL2, "some 3D gaps could not be fixed"}};
        for (const auto& [status, message] : statuses) {
            if (fixer.StatusWireGaps(status))
                messages.insert(message);
        }
    }
    fixer.SetPrecision(tolerance);
    if (fixer.FixSmallEdges()) {
        if (fixer.StatusSmallEdges(ShapeExtend_DONE1))
            messages.insert("fixed some small edges");
        if (fixer.StatusSmallEdges(ShapeExtend_FAIL1))
            messages.insert("some small edges could not be fixed");
    }
    return fixer.Shape();
}

// Removes faces that have shrunk to a spot or a narrow strip within the tolerance. It gives no
// texts for the report.
TopoDS_Shape fixSmallFaces(const TopoDS_Shape& shape, double tolerance)
{
    ShapeFix_FixSmallFace fixer;
    fixer.Init(shape);
    fixer.SetPrecision(tolerance);
    fixer.Perform();
    return fixer.FixShape();
}

// Joins faces along edges that lie within the tolerance of each other. Only the faces go in, so
// solids of the input are not in the result; makeSolids builds them again from the shells.
TopoDS_Shape sew(const TopoDS_Shape& shape, double tolerance)
{
    // The last switch keeps the non-manifold mode off.
    BRepBuilderAPI_Sewing sewing(tolerance, true, true, true, false);
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next())
        sewing.Add(faces.Current());
    sewing.Perform();
    const TopoDS_Shape sewed = sewing.SewedShape();
    // Without a sewed result the input goes on to the next step.
    return sewed.IsNull() ? shape : sewed;
}

// Puts all shells of the shape into a single solid, and returns the shape unchanged if there is no
// shell or if that solid is not valid. The valid solid is then repaired and oriented.
TopoDS_Shape makeSolids(const TopoDS_Shape& shape, double tolerance)
{
    BRepBuilderAPI_MakeSolid maker;
    int shells = 0;
    for (TopExp_Explorer explorer(shape, TopAbs_SHELL); explorer.More(); explorer.Next(), ++shells)
        maker.Add(TopoDS::Shell(explorer.Current()));
    if (shells == 0 || !isValid(maker.Shape()))
        return shape;
    ShapeFix_Shape fixer;
    fixer.Init(maker.Shape());
    fixer.SetPrecision(tolerance);
    // Caps the tolerances that the fixer may set, so that it cannot close the solid by making its
    // edges and vertices coarser than the user allowed.
    fixer.SetMaxTolerance(tolerance);
    fixer.Perform();
    TopoDS_Shape result = fixer.Shape();
    // The explorer keeps walking the shape it was started with, although the loop assigns a new
    // result each time.
    for (TopExp_Explorer solids(result, TopAbs_SOLID); solids.More(); solids.Next()) {
        TopoDS_Solid oriented = TopoDS::Solid(solids.Current());
        // Turns the shells so that the material lies inside. A closed shell with its faces inward
        // would bound the infinite space around the body.
        BRepLib::OrientClosedSolid(oriented);
        Handle(ShapeBuild_ReShape) context = newContext(result);
        context->Replace(solids.Current(), oriented);
        result = context->Apply(result, TopAbs_COMPSOLID);
    }
    return result;
}

} // namespace

// Heals the shape in place and appends a heading and at least one line to the report. A failing
// repair step does not end the healing, so the caller learns of the outcome only from the shape
// and the report.
void ShapeHealing::healShape(const std::string& name, TopoDS_Shape& shape, const HealingSettings& settings,
                             std::string& report)
{
    report += "Healing shape: " + name + "\n";
    Messages messages;
    // The steps assign new shapes to the reference and do not edit this one, so it can be restored
    // at the end.
    const TopoDS_Shape input = shape;
    const double tolerance = settings.tolerance;
    const ShapeSoundness before = ShapeSoundness::of(input);

    // Each step works on the shape as it was; one that throws leaves it so, and the next one runs.
    const auto step = [&](bool enabled, const std::function<TopoDS_Shape(Messages&)>& work) {
        if (!enabled)
            return;
        // Texts go into a set of their own, which is merged whether the step returns or throws.
        Messages added;
        try {
            TopoDS_Shape result = work(added);
            // A step without a result is ignored, so the next one never starts from a null shape
            // that a step produced.
            if (!result.IsNull())
                shape = result;
            messages.merge(added);
        } catch (...) {
            messages.merge(added);
        }
    };
    // The order matters. Degenerated edges are removed again after the steps that can leave new
    // ones, and the sewing comes before the solids because makeSolids needs the shells that it
    // forms. The steps for small edges and small faces, the sewing and the solids depend on the
    // user's switches.
    step(true, [&](Messages& m) { return removeDegeneratedEdges(shape, m); });
    step(true, [&](Messages& m) { return fixFaces(shape, m); });
    step(true, [&](Messages& m) { return removeDegeneratedEdges(shape, m); });
    step(settings.fixSmallEdges, [&](Messages& m) { return fixWires(shape, tolerance, m); });
    step(settings.fixSmallEdges, [&](Messages& m) { return removeShortEdges(shape, tolerance, m); });
    step(settings.fixSmallEdges, [&](Messages& m) { return removeDegeneratedEdges(shape, m); });
    step(settings.fixSmallEdges, [&](Messages& m) { return fixWireframe(shape, tolerance, m); });
    step(settings.fixSmallFaces, [&](Messages&) { return fixSmallFaces(shape, tolerance); });
    step(settings.sewFaces, [&](Messages&) { return sew(shape, tolerance); });
    step(true, [&](Messages& m) { return removeDegeneratedEdges(shape, m); });
    step(settings.makeSolids, [&](Messages&) { return makeSolids(shape, tolerance); });

    // A sound solid needs no repair, and stays as it was unless the repairs keep it sound within the tolerance.
    if (findWorsening(before, ShapeSoundness::of(shape), tolerance)) {
        shape = input;
        // The texts describe repairs that have just been undone.
        messages.clear();
    }
    if (!isClosed(shape))
        messages.insert("the shape is not a solid, try healing with a larger tolerance");
    // Has to come after the test above: an open shape already has its message there and must not
    // be reported as valid.
    if (messages.empty())
        messages.insert("shape is valid");
    // The set is sorted, so the lines come in alphabetical order and not in that of the steps.
    for (const std::string& message : messages)
        report += "\t-" + message + "\n";
}

// Meant for a worker thread. It works without a client, in which case the messages are dropped,
// but throws without a model. All reasons to stop early are checked before the client is locked.
void ShapeHealing::healSelectedShapes(const HealingSettings& settings)
{
    components::UiComponent* const ui = m_application.getUiComponent();
    components::ModelComponent* const model = m_application.getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected");
    const std::list<EntityInformation> selected = m_application.getSelectedGeometryEntities();
    // One such sub-shape in the selection refuses the whole operation, before anything is changed.
    if (ModelServiceAPI::anySubshapeOfGeometryOperation(selected)) {
        if (ui)
            ui->displayErrorPrompt("Construction sub-shapes of geometric operations must not be modified by healing "
                                   "operations.",
                                   "");
        return;
    }

    DataBase::instance().prefetchDocumentsFromStorage(selected);
    std::list<std::unique_ptr<EntityGeometry>> entities;
    UIDList brepIDs;
    for (const EntityInformation& entity : selected) {
        auto geometry = EntityAPI::read<EntityGeometry>(entity);
        // Keeps only bodies that may be edited and refer to a shape. Both lists get their entry
        // together, so each kept body has its shape's ID among those looked up below.
        if (geometry && geometry->getTreeItemEditable() && geometry->getBrepPrefetchID() != invalidUID) {
            brepIDs.push_back(geometry->getBrepPrefetchID());
            entities.push_back(std::move(geometry));
        }
    }
    if (entities.empty()) {
        if (ui)
            ui->displayMessage(std::string(rule) + "No valid editable shapes selected for healing.\n\n");
        return;
    }
    std::list<EntityInformation> breps;
    ModelServiceAPI::getEntityInformation(brepIDs, breps);
    DataBase::instance().prefetchDocumentsFromStorage(breps);
    // Maps each shape's ID to its version, so that the loop reads exactly that version. A body
    // whose shape is not in the map, or cannot be read, is skipped.
    std::map<UID, UID> brepVersions;
    for (const EntityInformation& brep : breps)
        brepVersions[brep.getEntityID()] = brep.getEntityVersion();

    const UILockWrapper lock(ui, Application::OperationLocks);
    std::string report = std::string(rule) + "Shape healing started.\n\n";
    auto lastReport = std::chrono::steady_clock::now();
    if (ui) {
        ui->setProgressInformation("Heal shapes", false);
        ui->setProgress(0);
    }
    ModelServiceAPI::enableMessageQueueing(true);
    // Ends the queueing and the progress display on every way out, also when a body throws. It is
    // declared after the lock and so destroyed before it: the client is still locked while its
    // selection is refreshed.
    struct Cleanup {
        components::UiComponent* ui;
        ~Cleanup()
        {
            ModelServiceAPI::enableMessageQueueing(false);
            if (ui) {
                ui->refreshSelection(ModelServiceAPI::getCurrentVisualizationModelID());
                ui->setProgress(100);
                ui->closeProgressInformation();
            }
        }
    } cleanup{ui};

    const size_t count = entities.size();
    int progress = 0;
    for (const std::unique_ptr<EntityGeometry>& geometry : entities) {
        const auto version = brepVersions.find(geometry->getBrepPrefetchID());
        const auto brep =
            version == brepVersions.end() ? nullptr : EntityAPI::read<EntityBrep>(version->first, version->second);
        if (!brep)
            continue;
        TopoDS_Shape shape = brep->getBrep();
        // Works on a local copy of the shape. The entity still returns the old one, which the next
        // statement needs to match the face names.
        healShape(geometry->getName(), shape, settings, report);
        const EntityBrep::FaceNameMap names =
            carryOverFaceNames(brep->getBrep(), brep->getFaceNameMap(), shape, settings.tolerance);
        const StoredGeometry stored =
            replaceGeometry(*geometry, shape, brep->getTransform(), names, *model, m_application.getEntityCache());
        sendGeometryUpdate(*model, *geometry, stored, false, true);

        // Counts in hundredths of a body, so the integer division keeps whole percents: three
        // bodies show 33, 66 and 100.
        progress += 100;
        if (ui)
            ui->setProgress(static_cast<int>(progress / static_cast<int>(count)));
        // Long runs show their report in portions, at least two seconds apart. The text is cleared
        // once shown, so no line appears twice, and what remains follows after the loop.
        if (std::chrono::steady_clock::now() - lastReport >= std::chrono::seconds(2)) {
            if (ui)
                ui->displayMessage(report);
            report.clear();
            lastReport = std::chrono::steady_clock::now();
        }
    }
    report += "Shape healing completed.\n\n";
    if (ui)
        ui->displayMessage(report);
    // Reached only when no body has thrown. The cleanup has not run yet, so the message queueing
    // is still on during this call.
    ModelServiceAPI::modelChangeOperationCompleted("heal shapes");
}

} // namespace bv::geometry
