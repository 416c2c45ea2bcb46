/*
 * Runs one tetrahedral meshing job for a mesh entity, from locking the client to replacing the old
 * mesh in the model. updateMesh prepares the session and calls build, which loads the shapes,
 * decides whether a run is needed, fills the gmsh model, meshes surfaces and then volumes, and
 * converts the result. Failures travel either as thrown text or in m_failure; updateMesh merges
 * them into one error and hands it to finish. finish then stores the new mesh or keeps the earlier
 * one. The flags m_built, m_storing and m_queueing tell these closing steps how far the run got.
 */
#include "VolumeMesherService/Pipeline/GmshMeshCreation.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCADEntities/Shapes/GeometryOperations.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVGui/Types/LockType.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Geometry/BoundingBox.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Entities/FaceAnnotationMap.h"
#include "VolumeMesherService/Entities/GmshMeshConverter.h"
#include "VolumeMesherService/Gmsh/Gmsh.h"
#include "VolumeMesherService/Gmsh/GmshLogMonitor.h"
#include "VolumeMesherService/Gmsh/GmshMeshRefinement.h"
#include "VolumeMesherService/Gmsh/GmshShapeMap.h"
#include "VolumeMesherService/Gmsh/MeshingProcess.h"
#include "VolumeMesherService/Pipeline/ElementEstimate.h"
#include "VolumeMesherService/Pipeline/MeshMaterialMap.h"
#include "VolumeMesherService/Pipeline/TetMeshSettings.h"
#include "VolumeMesherService/Proximity/ProximityMeshing.h"
#include "VolumeMesherService/Shapes/MeshShapePreparation.h"

#include <Standard_Failure.hxx>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>

namespace bv::tetMesher {

namespace {

constexpr char separatorLine[] = "____________________________________________________________\n\n";
// Locking and unlocking pass this same set, so what the first lock takes is what the last unlock
// gives back.
constexpr LockTypes runLocks =
    LockType::ViewWrite | LockType::ModelWrite | LockType::Properties | LockType::NavigationWrite;

/// Nested locks of one process share one lock of the client.
int uiLockCount = 0;

// Gives six decimals, so 2 becomes "2.000000". A text longer than 63 characters would be cut by
// snprintf, not written past the buffer.
std::string formatFixed(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%f", value);
    return text;
}

/// What the run's statistics and the mesh data's properties show.
struct Counts {
    uint64_t nodes = 0;
    uint64_t triangles = 0;
    uint64_t tetrahedra = 0;
};

/// "ERROR: gmsh crashed (...) while generating the surface mesh; ...": the end of the copy is a clause of that
/// sentence.
std::string describeCrash(const gmsh::GmshCrash& crash, std::string_view stage, std::string_view loss)
{
    // The view points into the exception's own text, which lives as long as the handler that calls
    // this. Trailing full stops and spaces go because the sentence continues: "gmsh crashed." with
    // "surface mesh" and "no mesh was stored" becomes "ERROR: gmsh crashed while generating the
    // surface mesh; no mesh was stored."
    std::string_view clause = crash.what();
    while (clause.ends_with('.') || clause.ends_with(' '))
        clause.remove_suffix(1);
    return "ERROR: " + std::string(clause) + " while generating the " + std::string(stage) + "; " + std::string(loss) +
           ".\n";
}

} // namespace

// Turns a caught exception of unknown type into the text shown to the user, by throwing it again
// and sorting it by handler. `failure` must hold an exception, because rethrowing a null pointer
// is undefined.
std::string describeSurfaceFailure(const std::exception_ptr& failure)
{
    // GmshCrash derives from std::runtime_error, so its handler has to stand before the one for
    // std::exception; the other way round, a crash would lose its own wording.
    try {
        std::rethrow_exception(failure);
    } catch (const gmsh::GmshCrash& crash) {
        return describeCrash(crash, "surface mesh", "no mesh was stored");
    } catch (const std::exception& error) {
        return "ERROR: The surface mesh could not be generated: " + std::string(error.what()) + "\n";
    } catch (const std::string& text) {
        return "ERROR: The surface mesh could not be generated: " + text + "\n";
    } catch (...) {
        return "ERROR: The surface mesh could not be generated for an unknown reason.\n";
    }
}

GmshMeshCreation::~GmshMeshCreation() = default;

// This and the next three methods do nothing when no UI component is connected, so the meshing
// code calls them without checking.
void GmshMeshCreation::displayMessage(const std::string& text) const
{
    if (components::UiComponent* ui = m_application->getUiComponent())
        ui->displayMessage(text);
}

void GmshMeshCreation::setProgressInformation(const std::string& text, bool continuous) const
{
    if (components::UiComponent* ui = m_application->getUiComponent())
        ui->setProgressInformation(text, continuous);
}

void GmshMeshCreation::setProgress(int percentage) const
{
    if (components::UiComponent* ui = m_application->getUiComponent())
        ui->setProgress(percentage);
}

void GmshMeshCreation::closeProgressInformation() const
{
    if (components::UiComponent* ui = m_application->getUiComponent())
        ui->closeProgressInformation();
}

// Counts nested locks and tells the client only about the outermost pair: lock, lock, unlock,
// unlock takes the count through 1, 2, 1, 0 and sends one lock and one unlock. Each lock therefore
// needs exactly one unlock on every way out of a run.
void GmshMeshCreation::setUILock(bool lock) const
{
    components::UiComponent* const ui = m_application->getUiComponent();
    if (!ui)
        return;
    // Without a UI the count is left alone, so an unlock may arrive that has no counted lock; the
    // test for a count above 0 keeps it from going negative.
    if (lock) {
        if (uiLockCount++ == 0)
            ui->lockUI(runLocks);
    } else if (uiLockCount > 0 && --uiLockCount == 0) {
        ui->unlockUI(runLocks);
    }
}

// Reports the time since the previous call, not since the start of the run. The cast drops
// fractions, so 2.9 seconds show as 2. The console gets each line, the client only those with
// `show` set.
void GmshMeshCreation::reportTime(const std::string& text, bool show)
{
    const auto now = std::chrono::steady_clock::now();
    const double seconds = double(std::chrono::duration_cast<std::chrono::seconds>(now - m_lapStart).count());
    std::cout << text << ": " << seconds << " sec." << std::endl;
    if (show)
        displayMessage(text + ": " + formatFixed(seconds) + " sec.\n");
    // The lap restarts even when the client was shown nothing, so removing or adding a call
    // changes what the next line measures.
    m_lapStart = now;
}

// Brings the list of (ID, version) pairs into a form without duplicates. std::list::unique drops
// only equal neighbours, so the sort must come first: (5,1), (6,2), (5,1) becomes (5,1), (6,2).
void GmshMeshCreation::normalize(EntityVersions& dependencies)
{
    dependencies.sort();
    dependencies.unique();
}

// Asks the model component which shapes to mesh and waits for the answer in `response`. A missing
// component and a failed request end the run with the same text; an empty answer is refused later,
// by loadGeometryEntities.
std::list<UID> GmshMeshCreation::getEntitiesForMeshing() const
{
    JsonDocument request;
    request.add(keys::Action, actions::modelSession::GetEntitiesForMeshing);
    std::string response;
    components::ModelComponent* const model = m_application->getModelComponent();
    if (!model || !model->sendMessage(false, request, response))
        throw std::string("ERROR: The model does not answer which shapes to mesh.\n\n");
    JsonDocument answer;
    answer.fromJson(response);
    return json::getUInt64List(answer, keys::model::IDList);
}

// Loads the shapes and then their breps, in two prefetches, because the ID of a brep is known only
// once its shape has been read. The returned list owns the shapes. Each shape and each brep adds
// its ID and version to `inputs`, so a later change of either leads to a new run.
std::list<std::unique_ptr<EntityGeometry>> GmshMeshCreation::loadGeometryEntities(const std::list<UID>& ids,
                                                                                  EntityVersions& inputs) const
{
    if (ids.empty())
        throw std::string("ERROR: Mesh cannot be created, because no shapes are selected for meshing.\n\n");
    m_application->prefetchDocumentsFromStorage(UIDList(ids.begin(), ids.end()));
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    for (UID id : ids) {
        const UID version = m_application->getPrefetchedEntityVersion(id);
        std::unique_ptr<EntityGeometry> shape = EntityAPI::read<EntityGeometry>(id, version);
        inputs.emplace_back(id, version);
        if (!shape)
            throw "ERROR: Unable to load geometry entity (" + std::to_string(id) + ", " + std::to_string(version) +
                ")\n\n";
        shapes.push_back(std::move(shape));
    }

    UIDList breps;
    for (const auto& shape : shapes)
        shape->addPrefetchingRequirementsForBrep(breps);
    m_application->prefetchDocumentsFromStorage(breps);
    for (const auto& shape : shapes) {
        const UID id = shape->getBrepStorageObjectID();
        const UID version = m_application->getPrefetchedEntityVersion(id);
        std::unique_ptr<EntityBrep> brep = EntityAPI::read<EntityBrep>(id, version);
        inputs.emplace_back(id, version);
        if (!brep)
            throw "ERROR: Unable to load geometry entity (" + std::to_string(id) + ", " + std::to_string(version) +
                ")\n\n";
        // From here the shape owns its brep, and later steps reach the geometry through the shape
        // alone.
        shape->setBrepEntity(std::move(brep));
    }
    return shapes;
}

// Compares what the last good run recorded on the mesh with the present state: first the inputs,
// then the outputs. Returns true at the first difference. `inputs` must be complete and normalized
// before the call.
bool GmshMeshCreation::isUpdateNeeded(const EntityMeshTet& mesh, const EntityVersions& inputs)
{
    EntityVersions stored;
    mesh.getInputDependency(stored);
    // With equal lengths and no duplicates, finding each stored pair in `inputs` proves both lists
    // equal. Stored (5,1), (6,2) against (5,1), (6,3) has the same length, but (6,2) is not found,
    // so the mesh is built again.
    if (stored.size() != inputs.size())
        return true;
    for (const auto& pair : stored)
        if (std::ranges::find(inputs, pair) == inputs.end())
            return true;

    EntityVersions outputs;
    mesh.getOutputDependency(outputs);
    // A mesh that never finished a build has no outputs, and needs one.
    if (outputs.empty())
        return true;
    // Maps each recorded output ID to its version, so that the model's answer may come back in
    // another order.
    std::map<UID, UID> recorded(outputs.begin(), outputs.end());
    UIDList ids;
    for (const auto& [id, version] : outputs)
        ids.push_back(id);
    std::list<EntityInformation> current;
    ModelServiceAPI::getEntityInformation(ids, current);
    // An output that the model no longer knows, or answers for with the none ID, has been deleted.
    if (current.size() != outputs.size())
        return true;
    for (const EntityInformation& information : current) {
        if (information.getEntityID() == invalidUID)
            return true;
        // An output that was changed after the run also calls for a new one: recorded as (7,3) and
        // now at version 4, it no longer matches.
        const auto found = recorded.find(information.getEntityID());
        if (found == recorded.end() || found->second != information.getEntityVersion())
            return true;
    }
    return false;
}

// Hides the geometry and the other meshes in the navigation and then shows this mesh. The order
// matters if the mesh lies below "Meshes", since hiding that branch last would hide it again.
void GmshMeshCreation::showMeshBranch()
{
    components::UiComponent* const ui = m_application->getUiComponent();
    if (!ui)
        return;
    const UID view = ModelServiceAPI::getCurrentVisualizationModelID();
    const std::pair<const char*, std::string> branches[] = {{actions::ui::HideBranch, "Geometry"},
                                                            {actions::ui::HideBranch, "Meshes"},
                                                            {actions::ui::ShowBranch, m_mesh->getName()}};
    for (const auto& [action, branch] : branches) {
        JsonDocument request;
        request.add(keys::Action, action).add(keys::ui::ModelID, view).add(keys::ui::ItemBranch, branch);
        std::string ignored;
        ui->sendMessage(true, request, ignored);
    }
}

// Does the whole run except the final storing in the model. It returns with m_built false when the
// mesh is up to date, with m_failure set when the fault should still be shown through annotations,
// and throws for errors that end the run at once. `inputs` is filled for the caller, which records
// it on the stored mesh.
void GmshMeshCreation::build(EntityVersions& inputs)
{
    components::ModelComponent* const model = m_application->getModelComponent();
    // The mesh is an input of itself because it holds the settings: a new version of it, as after
    // a changed setting, makes the stored inputs differ.
    inputs.emplace_back(m_mesh->getEntityID(), m_mesh->getEntityStorageVersion());
    const std::list<UID> ids = getEntitiesForMeshing();
    std::list<std::unique_ptr<EntityGeometry>> loaded = loadGeometryEntities(ids, inputs);
    // These pointers are borrowed from `loaded`, which has to outlive their last use in this
    // method.
    std::list<EntityGeometry*> shapes;
    // A body whose "Consider for meshing" is off stays an input, so that switching it on meshes again.
    for (const auto& shape : loaded) {
        // A shape without this property counts as considered; only an explicit "off" leaves it
        // out.
        const auto* considered = shape->getProperties().getProperty<EntityPropertiesBoolean>("Consider for meshing");
        if (!considered || considered->getValue())
            shapes.push_back(shape.get());
    }
    if (shapes.empty())
        throw std::string("ERROR: Mesh cannot be created, because no shapes are selected for meshing.\n\n");

    const TetMeshSettings settings = TetMeshSettings::read(*m_mesh);
    MeshShapePreparation::refuseShapesWithoutVolume(shapes);
    MeshShapePreparation preparation(m_application);
    preparation.setStoreGeometry(settings.storeGeometry);
    MeshMaterialMap materials(m_application);
    materials.loadMaterials(shapes, settings, inputs);
    FaceAnnotationMap annotations(m_application);
    annotations.loadAnnotations(inputs);
    // isUpdateNeeded compares list lengths, so a pair that several loaders added must count once.
    // Anything that adds to `inputs` belongs above this line.
    normalize(inputs);

    if (!isUpdateNeeded(*m_mesh, inputs)) {
        displayMessage(std::string(separatorLine) + "The mesh is already up-to-date.\n\n");
        return;
    }
    // Set only once a run is really needed. updateMesh reads it to skip the storing, and
    // keepEarlierMesh to decide whether this run has warnings to show.
    m_built = true;

    GmshMeshRefinement refinement(m_application);
    GmshShapeMap shapeMap(m_application);
    GmshMeshConverter converter(m_application, m_mesh);
    ProximityMeshing proximity(m_application);

    const BoundingBox box = GeometryOperations::getBoundingBox(shapes);
    // The global sizes come first because shape preparation, curvature sizes and the element
    // estimate all use `refinement`.
    refinement.computeGlobalSizes(box, settings);

    gmsh::addModel("model");
    gmsh::setNumber("Mesh.Optimize", settings.optimize ? 1 : 0);
    gmsh::setNumber("Mesh.Algorithm", settings.algorithm2D);
    gmsh::setNumber("Mesh.Algorithm3D", settings.algorithm3D);
    // Keeps gmsh from carrying the boundary's element sizes into the interior, so that the sizes
    // inside come from the size fields and global bounds set here.
    gmsh::setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
    gmsh::setNumber("Mesh.MinimumCircleNodes", 3);

    displayMessage(std::string(separatorLine) +
                   "Tetrahedral mesh generation started.\n\n1/3: Building mesh geometry model\n");
    reportTime("\tTime: Meshing preparation completed", settings.verbose);
    setProgressInformation("Step 1/3 : Building mesh model", true);

    preparation.prepareShapes(m_mesh->getName(), shapes, settings, refinement, materials);
    reportTime("\tTime: Meshing geometry model build completed", settings.verbose);

    annotations.indexByGeometryName();
    // Lets a prepared shape find the input it came from, by the input's name.
    std::map<std::string, EntityGeometry*> inputsByName;
    for (EntityGeometry* shape : shapes)
        inputsByName[shape->getName()] = shape;
    // Length of the mesh name and the slash after it. For a mesh "Meshes/M" it is 9, and
    // "Meshes/M/Body" cut there leaves "Body".
    const size_t prefixLength = m_mesh->getName().size() + 1;
    ElementEstimate estimate(m_mesh->getName());
    for (EntityGeometry* shape : preparation.getMeshShapes()) {
        // The name must go on after the prefix and start with exactly that prefix; otherwise the
        // cut below would give a wrong source name.
        if (shape->getName().size() <= prefixLength ||
            shape->getName().compare(0, prefixLength, m_mesh->getName() + "/"))
            throw "ERROR: The prepared shape " + shape->getName() + " does not lie below the mesh.\n";
        const TopoDS_Shape& brep = shape->getBrep();
        // Annotations name the input shapes; a piece of a split shape carries those of its source.
        const std::string source = preparation.getSourceName(shape->getName()).substr(prefixLength);
        if (const auto found = inputsByName.find(source); found != inputsByName.end() && found->second->getBrepEntity())
            annotations.collectFaces(source, *found->second->getBrepEntity(),
                                     [&](const TopoDS_Shape& face) { return preparation.getFaceImages(face); });
        else
            annotations.collectFaces(source, EntityBrep(),
                                     [](const TopoDS_Shape&) { return std::list<TopoDS_Shape>(); });
        annotations.listShapeFaces(brep);
        // The curvature sizes are those of the shape at hand, and addShape reads them by face
        // index, so this call must come right before it for the same shape.
        refinement.collectFaceCurvatureSizes(*shape, brep, settings);
        estimate.addShape(*shape, brep, source, refinement, settings);
        // The tags exist only after the import. The faces and curvature sizes gathered above are
        // then tied to these tags, so gathering, importing and assigning have to stay together in
        // one pass of the loop.
        const gmsh::DimTags imported = gmsh::importShape(brep);
        annotations.assignSurfaces(imported);
        refinement.assignFaceCurvatureSizes(imported);
        shapeMap.registerShape(*shape, imported);
    }
    if (shapeMap.getVolumeToSurfaces().empty())
        throw std::string("\nERROR: Topology error - no volumes coud be built for the model. Meshing failed.\n");
    if (settings.verbose)
        displayMessage("\tInfo: Mesh geometry model successfully built.\n");

    // Shapes imported into gmsh's CAD kernel become entities of its model only through this call,
    // so physical groups, masses, size fields and meshing have to follow it.
    gmsh::synchronize();
    shapeMap.createPhysicalGroups(*m_mesh, preparation.getMeshShapes(), annotations);
    reportTime("\tTime: Gmsh model build completed", settings.verbose);

    for (EntityGeometry* shape : preparation.getMeshShapes())
        refinement.addShapeRefinement(*shape, shapeMap);
    refinement.addCurvatureRefinements();
    // Parsing comes before the estimate, which counts the listed surfaces and points that it
    // finds.
    refinement.parseRefinementList(settings.maxEdgeLengthForRefinements, settings.refinementList);
    // gmsh would drop a size that it cannot use, or mesh until memory runs out: both are refused before it starts.
    estimate.addRefinementList(refinement, settings);
    // Throws while nothing has been meshed yet, so a refused run costs no meshing time.
    estimate.refuseAboveLimit();
    // A refinement around a point replaces the surface algorithm that the settings chose above.
    if (!refinement.getPointRefinements().empty())
        gmsh::setNumber("Mesh.Algorithm", 1);
    // Only the fields needed for the surface mesh are added here; those for the volume follow
    // after the surfaces have been checked.
    refinement.addSurfaceRefinementFields(settings.maxEdgeLengthForRefinements, settings.pointRefinementRadius);
    reportTime("\tTime: Gmsh mesh refinement settings completed", settings.verbose);

    displayMessage("2/3: Generating surface mesh\n");
    setProgressInformation("Step 2/3: Generating surface mesh", false);
    setProgress(0);
    GmshLogMonitor log(m_application);
    log.startGmshLogger(settings.verbose);
    try {
        gmsh::generate(2);
    } catch (...) {
        // The logger must be stopped on the failing path too, before the exception leaves. The
        // thrown text reaches updateMesh as a std::string and is shown unchanged.
        log.stopSurfaceLogger();
        throw describeSurfaceFailure(std::current_exception());
    }
    log.stopSurfaceLogger();
    reportTime("\tTime: Gmsh surface meshing completed", settings.verbose);

    // Stays true when the proximity mode is None, so the volume step then runs without a check for
    // self-intersections.
    bool surfacesSound = true;
    if (settings.proximityMode != ProximityMode::None) {
        surfacesSound = proximity.checkSelfIntersections(m_mesh->getName(), settings.proximityMode, log, refinement,
                                                         settings.verbose);
        reportTime("\tProximits meshing completed", settings.verbose);
    }
    if (surfacesSound) {
        // The proximity step receives `refinement` as well, so the fields for the volume mesh are
        // built after it and before gmsh starts on the volumes.
        refinement.addRefinementFields(settings.distanceBasedRefinement, settings.maxEdgeLengthForRefinements,
                                       settings.pointRefinementRadius);
        generateVolumeMesh(settings, log);
    } else {
        // The step has shown where the surfaces cross, and its annotations show it in the view.
        m_failure = "ERROR: Self-intersections remain in the surface mesh, so no volume mesh was created.\n";
    }

    setProgressInformation("Checking and storing mesh", true);
    // The surfaces that gmsh could not mesh are shown whatever else failed; a failure of the volume meshing has
    // said why every shape lacks tetrahedra.
    const std::string faults = shapeMap.findFaults(converter, log, *m_mesh);
    // The first failure keeps its text; faults found here become the failure only when nothing
    // went wrong before.
    if (!m_failure && !faults.empty())
        m_failure = faults;
    converter.reportIntersectionPoints();
    if (m_failure) {
        // Only what shows the user the fault is kept; the mesh stays as the last good run left it.
        proximity.storeAnnotations();
        return;
    }

    // Set before the first change to the mesh data. If a later step throws, keepEarlierMesh sees
    // it and discards the entities collected so far.
    m_storing = true;
    m_mesh->deleteMeshData();
    m_mesh->setModified();
    EntityMeshTetData* const data = m_mesh->getMeshData();
    data->setName(m_mesh->getName() + "/Mesh");
    // The data gets an ID of its own, so the earlier mesh data stays a separate entity until the
    // model swaps them.
    data->setEntityID(model->createEntityUID());
    preparation.storeGeometry();
    converter.convertNodes();
    converter.convertFaces();
    reportTime("\tTime: Mesh nodes and faces converted", settings.verbose);
    shapeMap.storeVolumes(converter, annotations, *m_mesh, "Materials", m_materialsFolderID);
    converter.storeFaces();
    reportTime("\tTime: Entity mesh information converted (face lists and volume meshes)", settings.verbose);
    converter.storeGmshMeshFile();
    proximity.storeAnnotations();

    // The converter ends with this method, while storeMesh runs later and writes these numbers as
    // properties, so they are kept in members.
    m_nodeCount = converter.getNodeCount();
    m_triangleCount = converter.getTriangleCount();
    m_tetrahedronCount = converter.getTetrahedronCount();
    displayMessage("\nTetrahedral mesh generation completed.\n\nMesh statistics:\n  Number of nodes       :\t" +
                   std::to_string(m_nodeCount) + "\n  Number of triangles   :\t" + std::to_string(m_triangleCount) +
                   "\n  Number of tetrahedrons:\t" + std::to_string(m_tetrahedronCount) + "\n\n");
    showMeshBranch();
}

// Meshes the volumes from the surface mesh that gmsh already holds. Unlike a surface failure, a
// failure here is not thrown but put in m_failure, so that build can still look for faults and
// store annotations that show them.
void GmshMeshCreation::generateVolumeMesh(const TetMeshSettings& settings, GmshLogMonitor& log)
{
    displayMessage("3/3: Generating volume mesh\n");
    setProgressInformation("Step 3/3: Generating volume mesh", settings.algorithm3D == 10);
    if (settings.algorithm3D != 10)
        setProgress(0);
    log.startVolumeLogger(settings.verbose);
    try {
        gmsh::generate(3, settings.elementOrder);
    } catch (const gmsh::GmshCrash& crash) {
        m_failure = describeCrash(crash, "volume mesh", "no volume mesh was stored");
    } catch (const std::exception& failure) {
        std::string text = failure.what();
        // The advice is added only for the algorithm that it tells the user to switch away from.
        if (settings.algorithm3D == 10)
            text += " - please consider refining the mesh or switching to the Delauney type volume mesher.";
        m_failure = "ERROR: The volume mesh could not be generated: " + text + "\n";
    } catch (...) {
        m_failure = "ERROR: The volume mesh could not be generated for an unknown reason.\n";
    }
    // The failure is shown when the run ends, as its last word.
    if (m_failure)
        log.showSummary = false;
    // Reached on success and failure alike, because the handlers above let no exception of
    // gmsh::generate through.
    log.stopVolumeLogger();
    reportTime("\tTime: Gmsh volume meshing completed", settings.verbose);
}

// Closes a run, with or without an error: ends gmsh, stores or keeps the mesh, shows the reason,
// and gives the client back. It returns the final error, which may be a new one if the model
// refused the mesh. Exceptions from the storing are left to updateMesh.
std::optional<std::string> GmshMeshCreation::finish(const EntityVersions& inputs, std::optional<std::string> error)
{
    // A failure to shut gmsh down must not stop a finished mesh from being stored.
    try {
        gmsh::finalize();
    } catch (...) {
    }
    if (error)
        keepEarlierMesh();
    else if (!storeMesh(inputs))
        error = "ERROR: The model did not take the new mesh of " + m_mesh->getName() + "; the mesh is as it was.\n";
    if (error)
        displayMessage(*error);
    closeProgressInformation();
    setUILock(false);
    return error;
}

void GmshMeshCreation::keepEarlierMesh()
{
    components::ModelComponent* const model = m_application->getModelComponent();
    // A solver reads the mesh that the last good run left, or is refused by the mesher: the mesh entity, its data
    // and its items stay as they are, and nothing of this run joins them. A run that failed while it stored its mesh
    // leaves the model wholly as it was.
    if (m_storing)
        model->clearNewEntityList();
    endQueueing();
    if (!m_built || m_storing)
        return;
    // The warnings and errors of this run, which name what to mend, take the place of those of the run before;
    // they are annotations, which no solver reads as a mesh.
    const std::string& name = m_mesh->getName();
    // Only these two branches are replaced. The geometry and mesh branches, which storeMesh
    // replaces as well, are left out here so that the earlier mesh stays whole.
    if (!model->storeNewEntitiesInPlaceOf({name + "/Mesh Errors", name + "/Mesh Warnings"},
                                          "update tetrahedral mesh: " + name, false, true))
        displayMessage("ERROR: The model did not take the warnings and errors of the run.\n");
}

// Completes the mesh data, hands all new entities to the model in one change, and then records
// inputs and outputs for the next isUpdateNeeded. Returns false, before any dependency is
// recorded, if the model refuses the change.
bool GmshMeshCreation::storeMesh(const EntityVersions& inputs)
{
    components::ModelComponent* const model = m_application->getModelComponent();
    m_mesh->setMeshValid(true);
    EntityMeshTetData& data = *m_mesh->getMeshData();
    EntityProperties& properties = data.getProperties();
    EntityPropertiesBoolean::createProperty("Mesh Visualization", EntityMeshTetData::showVolumeMeshProperty, false, "",
                                            properties);
    const std::pair<const char*, uint64_t> counts[] = {{"Number of nodes", m_nodeCount},
                                                       {"Number of triangles", m_triangleCount},
                                                       {"Number of tetrahedrons", m_tetrahedronCount}};
    for (const auto& [name, count] : counts)
        EntityPropertiesString::createProperty("Mesh Dimensions", name, std::to_string(count), "", properties)
            ->setReadOnly(true);
    // The data is stored before it is announced, so that the version passed to the model is the
    // stored one.
    m_mesh->storeMeshData();
    model->addNewTopologyEntity(data.getEntityID(), data.getEntityStorageVersion(), false);
    // The outputs are listed before the mesh entity joins the new entities. The mesh is stored
    // once more below, and as its own output it could then look changed to the next run.
    EntityVersions outputs;
    model->getListOfNewEntities(outputs);
    m_mesh->storeToDataBase();
    model->addNewTopologyEntity(m_mesh->getEntityID(), m_mesh->getEntityStorageVersion(), false);
    // `data` refers to what is released here and must not be used after this line.
    m_mesh->releaseMeshData();

    endQueueing();
    reportTime("\tTime: Mesh items stored to data base", false);

    // The new mesh takes the place of the last one in one change, so that the model never holds half of either.
    const std::string& name = m_mesh->getName();
    if (!model->storeNewEntitiesInPlaceOf(
            {name + "/Geometry", name + "/Mesh", name + "/Mesh Errors", name + "/Mesh Warnings"}, "", false, false))
        return false;
    ModelServiceAPI::storeAllEntitiesToDataBase();

    // `inputs` holds the versions from the start of the run, and the mesh among them has since
    // been stored anew. The copy is brought up to the model's versions; otherwise the next run
    // could see a change that this run made itself.
    EntityVersions currentInputs = inputs;
    model->updateEntityVersions(currentInputs);
    model->updateEntityVersions(outputs);

    const std::string description = "update tetrahedral mesh: " + name;
    EntityInformation information;
    std::unique_ptr<EntityMesh> stored;
    // The mesh is read again by name, so that the dependencies are written onto the entity as the
    // model now has it.
    if (ModelServiceAPI::getEntityInformation(name, information))
        stored = EntityAPI::read<EntityMesh>(information.getEntityID(), information.getEntityVersion());
    if (stored) {
        stored->setInputDependency(currentInputs);
        stored->setOutputDependency(outputs);
        stored->storeToDataBase();
        ModelServiceAPI::updateTopologyEntities({stored->getEntityID()}, {stored->getEntityStorageVersion()},
                                                description, false, true);
    } else {
        // Without an entity to carry the dependencies, the change still has to be reported as
        // complete.
        ModelServiceAPI::modelChangeOperationCompleted(description);
    }
    return true;
}

// Entry point of a run. Returns nothing on success or when the mesh is up to date, and otherwise
// the error text, already shown to the user. Throws if no model is connected or if the closing
// steps fail. `mesh` is borrowed and must stay alive throughout.
std::optional<std::string> GmshMeshCreation::updateMesh(EntityMeshTet* mesh)
{
    setUILock(true);
    m_mesh = mesh;
    components::ModelComponent* const model = m_application->getModelComponent();
    if (!model) {
        // finish is not reached on this path, so the lock taken above is released here.
        setUILock(false);
        throw std::runtime_error("Model is not connected");
    }
    // Entities left from earlier work would otherwise be stored together with this mesh.
    model->clearNewEntityList();
    {
        std::list<EntityInformation> materials;
        ModelServiceAPI::getEntityInformation(std::list<std::string>{"Materials"}, materials);
        // Without a "Materials" entity the run goes on with the invalid ID, which storeVolumes
        // receives.
        m_materialsFolderID = materials.empty() ? invalidUID : materials.front().getEntityID();
    }
    m_lapStart = std::chrono::steady_clock::now();
    reportTime("Time: Meshing started", false);

    gmsh::initialize();
    DataBase::instance().setWritingQueueEnabled(true);
    ModelServiceAPI::enableMessageQueueing(true);
    m_queueing = true;

    EntityVersions inputs;
    std::optional<std::string> error;
    try {
        build(inputs);
        if (!m_built) {
            // Up to date: nothing is stored and the model is not touched.
            gmsh::finalize();
            closeProgressInformation();
            endQueueing();
            setUILock(false);
            return std::nullopt;
        }
    } catch (const std::string& text) {
        // Texts thrown as std::string are complete messages and are taken as they are; the other
        // handlers put "ERROR:" in front.
        error = text;
    } catch (const std::exception& failure) {
        error = std::string("ERROR: ") + failure.what() + "\n";
    } catch (const Standard_Failure& failure) {
        error = std::string("ERROR: The geometry kernel failed: ") + failure.GetMessageString() + "\n";
    } catch (...) {
        error = "ERROR: Unknown error occurred\n";
    }
    // A thrown error comes later than a recorded failure and wins over it, since it is what ended
    // the run.
    if (m_failure && !error)
        error = m_failure;
    // Solvers that asked for the mesh rely on the mesher to have shown why it failed. The reason comes after the
    // timing lines and the closing steps, so that it is the last word of the run.
    try {
        return finish(inputs, error);
    } catch (...) {
        // Whatever stopped the closing steps, neither the client nor the database is left waiting for the run.
        try {
            endQueueing();
        } catch (...) {
        }
        try {
            if (error)
                displayMessage(*error);
            closeProgressInformation();
            setUILock(false);
        } catch (...) {
        }
        // The caller learns of the failed closing steps by the original exception; errors of the
        // clean-up above are swallowed so that they cannot replace it.
        throw;
    }
}

// Switches both queues off, once per run. A second call does nothing, which updateMesh relies on
// when finish throws after the queues were already ended.
void GmshMeshCreation::endQueueing()
{
    if (!m_queueing)
        return;
    m_queueing = false;
    DataBase::instance().setWritingQueueEnabled(false);
    ModelServiceAPI::enableMessageQueueing(false);
}

} // namespace bv::tetMesher
