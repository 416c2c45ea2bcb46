/*
 * Builds the mesh of one mesh entity: it reads the settings, loads the shapes and their materials,
 * places the lines, has the cells filled, and swaps the result into the model in one change.
 * `updateMesh` is the way in; it locks the window, calls `run`, turns its exceptions into an error
 * text, and cleans up. Shapes, material records and mesh data live in members until `cleanUp`, and
 * what passes between the steps are mostly plain pointers to them. Materials must be attached to
 * the shapes before the lines are placed, and the background body gets its box only after that,
 * from the outermost lines.
 */
#include "OrthoGridService/Pipeline/CartesianMeshCreation.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVModelAPI/EntityReplacement.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesian.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianItem.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"
#include "BVModelEntities/Visualisations/EntityVis2D3D.h"
#include "BVModelEntities/Visualisations/EntityVisCartesianFaceScalar.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Text/NumberText.h"
#include "OrthoGridService/Lines/CartesianMeshLineDistribution.h"
#include "OrthoGridService/Lines/ProblemType.h"
#include "OrthoGridService/Pipeline/Settings.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>

#include <algorithm>
#include <charconv>
#include <mutex>
#include <set>

namespace bv::orthogrid {

namespace {

const std::string rule(60, '_');
// One constant for both calls, so that the end of a run releases the same kinds of lock that its
// start took.
constexpr LockTypes runLocks =
    LockType::ViewWrite | LockType::ModelWrite | LockType::Properties | LockType::NavigationWrite;

/// One lock count for the whole process: runs share the client's lock.
std::mutex lockMutex;
// Guarded by `lockMutex`. Two overlapping runs take it through 0, 1, 2, 1, 0, so the window is
// locked once and stays locked until the second of them ends.
int lockCount = 0;

/// Six decimals, whatever the locale.
std::string formatFixed(double value)
{
    // In fixed form a double needs at most 317 characters: a sign, 309 digits, the point and 6
    // decimals.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return error == std::errc() ? std::string(text, end) : std::string("nan");
}

} // namespace

CartesianMeshCreation::CartesianMeshCreation() = default;

CartesianMeshCreation::~CartesianMeshCreation()
{
    cleanUp();
}

void CartesianMeshCreation::setMeshEntity(EntityMeshCartesian* mesh)
{
    // Ownership passes to `m_mesh`, so the pointer that the caller gave must not be used once
    // `cleanUp` has run, which is before `updateMesh` returns.
    m_mesh.reset(mesh);
    m_meshName = mesh ? mesh->getName() : "";
}

void CartesianMeshCreation::lockUI(ApplicationBase* application, bool lock)
{
    // Without a user interface nothing is counted, so a lock and its unlock have to be called with
    // the same application.
    components::UiComponent* const ui = application ? application->getUiComponent() : nullptr;
    if (!ui)
        return;
    const std::lock_guard guard(lockMutex);
    if (lock) {
        if (lockCount++ == 0)
            ui->lockUI(runLocks);
    } else if (lockCount > 0 && --lockCount == 0) {
        // Reached only by the unlock that takes the count from 1 to 0. A surplus unlock finds 0
        // and leaves it there, so the next run still locks the window.
        ui->unlockUI(runLocks);
    }
}

void CartesianMeshCreation::displayMessage(const std::string& text) const
{
    // Without an application or its user interface the text is dropped, so callers need not test
    // for one; the two progress methods do the same.
    if (components::UiComponent* ui = m_application ? m_application->getUiComponent() : nullptr)
        ui->displayMessage(text);
}

void CartesianMeshCreation::setProgressInformation(const std::string& text, bool continuous) const
{
    if (components::UiComponent* ui = m_application ? m_application->getUiComponent() : nullptr)
        ui->setProgressInformation(text, continuous);
}

void CartesianMeshCreation::setProgress(int percentage) const
{
    if (components::UiComponent* ui = m_application ? m_application->getUiComponent() : nullptr)
        ui->setProgress(percentage);
}

void CartesianMeshCreation::reportTime(const std::string& text)
{
    // Gives the time since the last mark and then moves the mark, so that successive calls time
    // successive parts of a run.
    const auto now = std::chrono::steady_clock::now();
    displayMessage(text + ": " + formatFixed(std::chrono::duration<double>(now - m_timeMark).count()) + " sec.\n");
    m_timeMark = now;
}

// Runs one update and returns its error text, which is empty after a success and also when the
// mesh was already up to date. `run` fails in two ways, by returning a text or by throwing, and
// both end up in the same string.
std::string CartesianMeshCreation::updateMesh(ApplicationBase* application, EntityMeshCartesian* mesh,
                                              const EntityUnits& units)
{
    m_application = application;
    setMeshEntity(mesh);
    lockUI(m_application, true);
    m_timeMark = std::chrono::steady_clock::now();
    // Kept apart from `m_timeMark`, which `reportTime` moves; the total at the end is measured
    // from here.
    const auto start = m_timeMark;
    std::string error;
    // Reset for each run, because the member outlives it: a value left by an earlier run that
    // found the mesh up to date would suppress both the error message and the total time.
    m_upToDate = false;
    try {
        error = run(mesh, units);
    } catch (const std::exception&) {
        // The standard library's own texts, such as "std::bad_alloc", are told in words.
        error = "ERROR: " + describeCurrentException() + "\n\n";
    } catch (const Standard_Failure& failure) {
        error = std::string("ERROR: ") + failure.GetMessageString() + "\n\n";
    } catch (...) {
        error = "ERROR: The mesh could not be created because of an unexpected failure.\n\n";
    }
    // Whatever happens from here on, the window is unlocked.
    try {
        if (!m_upToDate && !error.empty()) {
            // The error stays the last line of a failed run, with nothing after it that says the mesh was made.
            displayMessage(error);
            keepEarlierMesh();
        } else if (!m_upToDate) {
            // Puts the mark back to the start, so that `reportTime` gives the duration of the
            // whole run and not of its last part.
            m_timeMark = start;
            reportTime("Cartesian meshing completed, total time");
        }
        if (components::UiComponent* ui = m_application ? m_application->getUiComponent() : nullptr)
            ui->closeProgressInformation();
    } catch (...) {
        BV_LOG_ERROR("The end of the run for the Cartesian mesh " << m_meshName << " failed");
    }
    cleanUp();
    lockUI(m_application, false);
    return error;
}

void CartesianMeshCreation::cleanUp()
{
    // The shapes hold plain pointers to material records that `m_materials` owns. They are cut
    // first, so that no shape is left pointing to a freed record.
    for (const std::unique_ptr<EntityGeometry>& shape : m_shapes) {
        if (shape)
            shape->setData(nullptr);
    }
    for (auto& matrix : m_matrices)
        matrix.reset();
    // These lists refer to entities owned elsewhere, such as the mesh data in `m_meshData`, so
    // they are emptied before the owners let go. A second call finds the members empty and does
    // nothing more, which lets the destructor call this again.
    m_secondary.clear();
    m_primary.clear();
    m_owned.clear();
    m_meshData.reset();
    m_materials.clear();
    m_shapes.clear();
    m_cells.clear();
    m_priorities.clear();
    m_mesh.reset();
}

// Returns an empty text on success and the error otherwise. The order of the steps matters: the
// inputs are collected completely before the test for an up-to-date mesh, and the new entities are
// handed to the model only after they have been stored.
std::string CartesianMeshCreation::run(EntityMeshCartesian* mesh, const EntityUnits& units)
{
    // A model implies an application, so `m_application` is used without a test from here on.
    components::ModelComponent* const model = m_application ? m_application->getModelComponent() : nullptr;
    if (!model)
        throw std::runtime_error("Model not connected");

    // The id and version of what the mesh is built from. `isUpdateRequired` compares this list
    // with the recorded one, so an input that is not entered here could change without the mesh
    // being built again.
    EntityVersions dependencies{{mesh->getEntityID(), mesh->getEntityStorageVersion()},
                                {units.getEntityID(), units.getEntityStorageVersion()}};

    // Settings.
    std::unique_ptr<ProblemType> problemType;
    // Another problem type, or none, leaves the pointer null, and the line distribution then gets
    // no problem type. Building it before the settings are checked does no harm, since the
    // constructor only stores the numbers and the divisions come later. A frequency of 0 passes
    // the check and means no limit by wavelength.
    if (findSelection(*mesh, "Problem type") == "Electromagnetics (HF)") {
        problemType = std::make_unique<ProblemTypeElectromagneticHF>(
            readDouble(*mesh, "Maximum frequency", 0) * units.getScaleToSIFrequency(),
            readDouble(*mesh, "Steps per wavelength", 15), units.getScaleToSIDimension());
    }
    const double maximumEdgeLength = readDouble(*mesh, "Maximum edge length", 1e22);
    const double stepsAlongDiagonal = readDouble(*mesh, "Number of steps along diagonal", 10);
    const double smallestStepRatio = readDouble(*mesh, "Smallest mesh step ratio", 10);
    const double equilibrationRatio = readDouble(*mesh, "Mesh equilibration ratio", 2);
    // A mesh stored before these settings had their ranges may hold any number. A step width of 0 or below would
    // never end the placing of lines, a growth ratio below 1 can never be met (and 0 would drop the limit), and a
    // ratio or count of steps of 0 divides by zero; each is refused by its name.
    struct Bound {
        const char* name;
        double value;
        double least;
        // Whether `least` itself is refused too: 0 is refused for "Maximum edge length" but
        // accepted for "Number of steps along diagonal".
        bool isExcluded;
    };
    // Frequency and steps per wavelength are read again because the problem type keeps them to
    // itself, the frequency already scaled. They are checked for other problem types as well.
    const Bound bounds[] = {
        {"Maximum edge length", maximumEdgeLength, 0, true},
        {"Number of steps along diagonal", stepsAlongDiagonal, 0, false},
        {"Smallest mesh step ratio", smallestStepRatio, 0, true},
        {"Mesh equilibration ratio", equilibrationRatio, 1, false},
        {"Maximum frequency", readDouble(*mesh, "Maximum frequency", 0), 0, false},
        {"Steps per wavelength", readDouble(*mesh, "Steps per wavelength", 15), 0, true},
        {"Edge refinement factor", readDouble(*mesh, "Edge refinement factor", 1), 0, true}};
    for (const Bound& bound : bounds) {
        // Phrased as what passes, so that a NaN, for which both comparisons are false, is refused
        // like a number out of range. An equilibration ratio of 1 passes, 0.5 does not.
        if (bound.isExcluded ? bound.value > bound.least : bound.value >= bound.least)
            continue;
        // The factor is held to its bound only while the refinement is on, so a bad number stored
        // with it off does not stop the run. The `string_view` makes this a comparison of
        // characters; two `const char*` would compare addresses.
        if (std::string_view(bound.name) == "Edge refinement factor" &&
            !readBool(*mesh, "Edge singularity refinement", false))
            continue;
        return "ERROR: \"" + std::string(bound.name) + "\" of " + mesh->getName() + " is " +
               NumberText::toText(bound.value) + "; it must be " + (bound.isExcluded ? "above " : "at least ") +
               NumberText::toText(bound.least) + ".\n\n";
    }
    const bool conformal = readBool(*mesh, "Conformal meshing", false);
    const bool visualizeMatrices = readBool(*mesh, "Visualize matrices", false);

    // Shapes, in the order of the model service, which decides between equal priorities.
    const std::list<UID> ids = getShapesForMeshing();
    // The loop asks for the prefetched versions, so the prefetch has to come first.
    m_application->prefetchDocumentsFromStorage(UIDList(ids.begin(), ids.end()));
    Shapes shapes;
    for (const UID id : ids) {
        const UID version = m_application->getPrefetchedEntityVersion(id);
        auto shape = EntityAPI::read<EntityGeometry>(id, version);
        if (!shape) {
            return "ERROR: Unable to load geometry entity (" + std::to_string(id) + ", " + std::to_string(version) +
                   ")\n\n";
        }
        dependencies.emplace_back(id, version);
        // A body whose "Consider for meshing" is off stays an input, so that switching it on meshes again.
        if (!readBool(*shape, "Consider for meshing", true))
            continue;
        // `shapes` keeps the order and plain pointers, `m_shapes` the ownership. The pointer is
        // taken first because the move empties `shape`.
        shapes.push_back(shape.get());
        m_shapes.push_back(std::move(shape));
    }
    // Counted before the background joins the list, so that a background alone does not pass for
    // something to mesh.
    const size_t loadedShapes = shapes.size();

    EntityGeometry* background = nullptr;
    // The background is added last and must stay without a name until `loadMaterials` has run,
    // which recognises it by the empty name when it words its errors.
    if (std::unique_ptr<EntityGeometry> created = createBackgroundEntity()) {
        background = created.get();
        shapes.push_back(background);
        m_shapes.push_back(std::move(created));
    }

    // Has to come before the up-to-date test, because it adds the materials to the dependencies.
    if (std::string error = loadMaterials(shapes, dependencies); !error.empty()) {
        return error;
    }

    UIDList prefetch;
    for (EntityGeometry* shape : shapes) {
        // The background has no stored facets or shape to load; `setupBackgroundEntity` makes both
        // later.
        if (shape == background)
            continue;
        shape->addPrefetchingRequirementsForBrep(prefetch);
        shape->addPrefetchingRequirementsForFacets(prefetch);
    }
    // A second prefetch is needed because the ids of facets and shapes are known only from the
    // geometry entities loaded above.
    m_application->prefetchDocumentsFromStorage(prefetch);
    for (EntityGeometry* shape : shapes) {
        if (shape == background)
            continue;
        const UID facetsID = shape->getFacetsStorageObjectID();
        const UID brepID = shape->getBrepStorageObjectID();
        const UID facetsVersion = m_application->getPrefetchedEntityVersion(facetsID);
        const UID brepVersion = m_application->getPrefetchedEntityVersion(brepID);
        auto facets = EntityAPI::read<EntityFacetData>(facetsID, facetsVersion);
        auto brep = EntityAPI::read<EntityBrep>(brepID, brepVersion);
        if (!facets || !brep) {
            return "ERROR: Unable to load the facets or the shape of " + shape->getName() + "\n\n";
        }
        dependencies.emplace_back(facetsID, facetsVersion);
        dependencies.emplace_back(brepID, brepVersion);
        shape->setFacetEntity(std::move(facets));
        shape->setBrepEntity(std::move(brep));
        // A body that an edit or a drawing left empty would fill no cell and vanish from the mesh without a word. A
        // sheet without volume has faces, and stays.
        const TopoDS_Shape& body = shape->getBrep();
        if (body.IsNull() || !TopExp_Explorer(body, TopAbs_FACE).More()) {
            return "ERROR: " + shape->getName() +
                   " has no shape (two of its bounds are equal or a size is 0) and cannot be meshed. Give it an "
                   "extent, or turn its \"Consider for meshing\" off.\n\n";
        }
    }

    // `unique` drops only equal neighbours, so the sort must come first: (5,2), (3,1), (5,2)
    // becomes (3,1), (5,2). `isUpdateRequired` compares the lengths of the lists, so an input
    // entered twice must count once.
    dependencies.sort();
    dependencies.unique();
    if (!isUpdateRequired(*mesh, dependencies)) {
        displayMessage(rule + "\n\nThe mesh is already up-to-date.\n\n");
        DataBase::instance().setWritingQueueEnabled(false);
        ModelServiceAPI::enableMessageQueueing(false);
        // Tells `updateMesh` to announce neither an error nor a total time.
        m_upToDate = true;
        return {};
    }

    displayMessage(rule + "\n\nCartesian mesh generation started.\n\n");
    // The count is also zero when shapes were selected but each has "Consider for meshing" off.
    if (loadedShapes == 0)
        return "ERROR: Mesh cannot be created, because no shapes are selected for meshing.\n\n";

    setProgressInformation("Determine mesh line distribution", true);
    m_meshData = determineMeshLines(shapes, maximumEdgeLength, stepsAlongDiagonal, smallestStepRatio,
                                    equilibrationRatio, problemType.get());
    EntityMeshCartesianData& meshData = *m_meshData;
    // Listed by pointer only; `m_meshData` stays the owner.
    m_primary.push_back(&meshData);
    meshData.setName(m_meshName + "/Mesh");
    meshData.setInitiallyHidden(true);

    // The corners of the background are the outermost mesh lines, so it gets its box only now, and
    // it needs it before `fillVolume` receives it among the shapes. The 1000 becomes the body's
    // own maximum edge length and cannot move the lines, which are already placed.
    if (background) {
        setupBackgroundEntity(*background, meshData, 1000);
        m_backgroundName = background->getName();
    }

    displayMessage("Number of mesh lines:\n  x: " + std::to_string(meshData.getNumberLinesX()) +
                   "\n  y: " + std::to_string(meshData.getNumberLinesY()) +
                   "\n  z: " + std::to_string(meshData.getNumberLinesZ()) + "\n\n");
    // Plain digits: a separator between thousands would read as a decimal point, whatever the locale.
    displayMessage("Number of mesh cells: " + std::to_string(meshData.getNumberCells()) + "\n\n");
    displayMessage("Smallest mesh step width: " + formatFixed(meshData.getSmallestStepWidth()) + "\n" +
                   "Largest mesh step width: " + formatFixed(meshData.getLargestStepWidth()) + "\n" +
                   "Mesh step ratio: " + formatFixed(meshData.getStepRatio()) + "\n\n");

    setProgressInformation("Cartesian meshing", false);
    fillVolume(shapes, meshData, conformal);

    std::list<EntityBase*> storing;
    ShowMap show;
    for (EntityBase* entity : m_secondary)
        storing.push_back(entity);
    for (EntityBase* entity : m_primary)
        storing.push_back(entity);
    // The iterator is advanced in the body, because `erase` already returns the next element. An
    // entity that is neither topology nor data gets an id but leaves the list, so the steps below
    // neither store it nor add it to the model.
    for (auto entity = storing.begin(); entity != storing.end();) {
        (*entity)->setEntityID(model->createEntityUID());
        const auto kind = (*entity)->getEntityType();
        if (kind == EntityBase::Topology) {
            // Becomes the forced visibility when the item is added to the model: true, except for
            // the item named `m_backgroundItemName`. The key is the id assigned just above.
            show[(*entity)->getEntityID()] = (*entity)->getName() != m_backgroundItemName;
            ++entity;
        } else if (kind == EntityBase::Data) {
            ++entity;
        } else {
            entity = storing.erase(entity);
        }
    }

    setProgressInformation("Storing mesh", true);
    DataBase::instance().setWritingQueueEnabled(true);
    EntityCartesianVector* stored[7] = {};
    // Only the first matrix is tested, so the seven must be filled together or not at all. The
    // mesh data takes them over, and `stored` keeps plain pointers for the visualisations below.
    if (m_matrices[0]) {
        stored[0] = meshData.setDsMatrix(std::move(m_matrices[0]));
        stored[1] = meshData.setDualDsMatrix(std::move(m_matrices[1]));
        stored[2] = meshData.setDaMatrix(std::move(m_matrices[2]));
        stored[3] = meshData.setDualDaMatrix(std::move(m_matrices[3]));
        stored[4] = meshData.setDepsMatrix(std::move(m_matrices[4]));
        stored[5] = meshData.setDmuMatrix(std::move(m_matrices[5]));
        stored[6] = meshData.setDsigmaMatrix(std::move(m_matrices[6]));
    }
    // Needs the id that the loop above gave to the mesh data; setting it earlier would record a
    // stale one.
    mesh->setMeshDataID(meshData.getEntityID());
    mesh->setMeshValid(true);
    mesh->storeToDataBase();
    meshData.storeToDataBase();

    storeMeshedShapes(shapes, storing, m_meshName);

    if (visualizeMatrices && stored[0]) {
        // `names` and `types` follow the order of `stored`, so that `which` picks a matrix, its
        // name and its type together. Reordering one means reordering the others.
        static constexpr const char* names[] = {"Ds", "DualDs", "Da", "DualDa", "Deps", "Dmu", "Dsigma"};
        static constexpr int types[] = {1, 3, 2, 4, 4, 2, 4};
        for (int which = 0; which < 7; ++which) {
            std::unique_ptr<EntityVis2D3D> visualisation;
            if (types[which] == 1 || types[which] == 3)
                visualisation = std::make_unique<EntityVis2D3D>(model->createEntityUID());
            else
                visualisation = std::make_unique<EntityVisCartesianFaceScalar>(model->createEntityUID());
            visualisation->setResultType(static_cast<EntityResultBase::tResultType>(types[which]));
            visualisation->setName(m_meshName + "/Matrices/" + names[which]);
            visualisation->setTreeItemEditable(true);
            visualisation->setInitiallyHidden(true);
            visualisation->registerCallbacks(EntityCallbackBase::ownerCallbacks, "VisualDataService");
            visualisation->createProperties();
            visualisation->setSource(stored[which]->getEntityID(), stored[which]->getEntityStorageVersion());
            visualisation->setMesh(meshData.getEntityID(), meshData.getEntityStorageVersion());
            // The id is read while the pointer still holds the object; the move into `own` below
            // empties it.
            show[visualisation->getEntityID()] = false;
            storing.push_back(own(std::move(visualisation)));
        }
    }

    for (EntityBase* entity : storing)
        entity->storeToDataBase();
    DataBase::instance().setWritingQueueEnabled(false);

    // The storage versions are collected after the loop above has stored the entities. The ids,
    // versions and `forceVisible` run in parallel, with the mesh entity first in each, so an
    // addition to one needs an addition to the other two.
    UIDList topologyIDs{mesh->getEntityID()}, topologyVersions{mesh->getEntityStorageVersion()};
    std::list<bool> forceVisible{false};
    UIDList dataIDs, dataVersions, dataParents;
    EntityVersions outputs, dataOutputs;
    for (EntityBase* entity : storing) {
        if (entity->getEntityType() == EntityBase::Topology) {
            topologyIDs.push_back(entity->getEntityID());
            topologyVersions.push_back(entity->getEntityStorageVersion());
            const auto flag = show.find(entity->getEntityID());
            // The bodies that `storeMeshedShapes` added have no entry in `show` and count as
            // false, like the visualisations.
            forceVisible.push_back(flag != show.end() && flag->second);
            outputs.emplace_back(entity->getEntityID(), entity->getEntityStorageVersion());
        } else {
            dataIDs.push_back(entity->getEntityID());
            dataVersions.push_back(entity->getEntityStorageVersion());
            // Data without a parent is filed under the mesh entity. The facets of a meshed body go
            // under that body, which `storeMeshedShapes` made their parent.
            dataParents.push_back(entity->getParent() ? entity->getParent()->getEntityID() : mesh->getEntityID());
            dataOutputs.emplace_back(entity->getEntityID(), entity->getEntityStorageVersion());
        }
    }
    // Topology first, then data. The mesh entity is in `topologyIDs` but not among the outputs, as
    // it is stored once more at the end, after this list is complete.
    outputs.splice(outputs.end(), dataOutputs);
    // The new mesh takes the place of the last one in one change, so that the model never holds half of either.
    NewModelStateInfo added;
    auto visible = forceVisible.begin();
    for (auto id = topologyIDs.begin(), version = topologyVersions.begin(); id != topologyIDs.end();
         ++id, ++version, ++visible)
        added.addTopologyEntity(*id, *version, *visible);
    for (auto id = dataIDs.begin(), version = dataVersions.begin(), parent = dataParents.begin(); id != dataIDs.end();
         ++id, ++version, ++parent)
        added.addDataEntity(*parent, *id, *version);
    // The three names are the branches below the mesh that the new entities replace. When the
    // model declines, the run ends before new dependencies are recorded, so the next update does
    // not take this result for a finished mesh.
    if (!addEntitiesInPlaceOf({m_meshName + "/Mesh", m_meshName + "/Geometry", m_meshName + "/Matrices"}, {added}, "",
                              false, false))
        return "ERROR: The model did not take the new mesh of " + m_meshName + "; the mesh is as it was.\n\n";
    ModelServiceAPI::storeAllEntitiesToDataBase();

    model->updateEntityVersions(dependencies);
    model->updateEntityVersions(outputs);

    const std::string description = "update cartesian mesh: " + m_meshName;
    EntityInformation information;
    std::unique_ptr<EntityMesh> current;
    // The dependencies are written to the mesh entity as the model now holds it, and they come
    // last: a run that stops earlier leaves no record with which `isUpdateRequired` could call it
    // up to date.
    if (ModelServiceAPI::getEntityInformation(m_meshName, information))
        current = EntityAPI::read<EntityMesh>(information);
    if (current) {
        current->setInputDependency(dependencies);
        current->setOutputDependency(outputs);
        current->storeToDataBase();
        ModelServiceAPI::updateTopologyEntities({current->getEntityID()}, {current->getEntityStorageVersion()},
                                                description, false, true);
    } else {
        // Without a mesh entity to read back there is nowhere to record the dependencies, so only
        // the end of the change is announced.
        ModelServiceAPI::modelChangeOperationCompleted(description);
    }
    return {};
}

void CartesianMeshCreation::keepEarlierMesh()
{
    // A solver reads the mesh that the last good run left, or is refused by the mesher: the mesh entity, its data and
    // its items stay as they are, and nothing of this run joins them. Its recorded inputs, which this run's no longer
    // match, make the next update build again; a mesh that never succeeded stays invalid and empty.
    DataBase::instance().setWritingQueueEnabled(false);
}

std::list<UID> CartesianMeshCreation::getShapesForMeshing() const
{
    std::string response;
    const JsonDocument request = makeRequest(actions::modelSession::GetEntitiesForMeshing);
    if (!m_application->getModelComponent()->sendMessage(false, request, response))
        throw std::runtime_error("The model service did not name the shapes to mesh");
    JsonDocument answer;
    // An answer that cannot be parsed counts as an empty selection, which leaves `run` without
    // shapes to mesh; a request that fails throws instead.
    if (!answer.fromJson(response))
        return {};
    return json::getUInt64List(answer, keys::model::IDList, {});
}

// False only when the recorded inputs equal the present ones, the mesh is valid, and the model
// still holds each recorded output in its recorded version. The model is asked last, after the
// tests that need no request.
bool CartesianMeshCreation::isUpdateRequired(EntityMeshCartesian& mesh, const EntityVersions& dependencies) const
{
    EntityVersions stored;
    mesh.getInputDependency(stored);
    // With equal lengths and no duplicates, finding each stored pair among the current ones proves
    // the two sets equal. If (7,1), (8,1) is stored and (7,2), (8,1) is current, the lengths agree
    // but (7,1) is missing, so the mesh is built again.
    if (stored.size() != dependencies.size())
        return true;
    const std::set<std::pair<UID, UID>> current(dependencies.begin(), dependencies.end());
    for (const auto& pair : stored) {
        if (!current.contains(pair))
            return true;
    }
    EntityVersions outputs;
    mesh.getOutputDependency(outputs);
    // A mesh without outputs has never been built, or its build failed.
    if (outputs.empty() || !mesh.getMeshValid())
        return true;
    UIDList ids;
    std::map<UID, UID> versions;
    for (const auto& [id, version] : outputs) {
        ids.push_back(id);
        versions[id] = version;
    }
    ModelServiceAPI::Entities answer;
    ModelServiceAPI::getEntityInformation(ids, answer);
    // An output that the model no longer holds, or holds in another version, was deleted or changed.
    if (answer.size() != outputs.size())
        return true;
    for (const EntityInformation& entity : answer) {
        // `found` may be the end of the map, so the condition tests for that before it reads the
        // version.
        const auto found = versions.find(entity.getEntityID());
        if (entity.getEntityID() == bv::invalidUID || found == versions.end() ||
            found->second != entity.getEntityVersion())
            return true;
    }
    return false;
}

// Returns a body without name or shape that carries only its material, or null when the mesh has
// no background settings or is "Field free".
std::unique_ptr<EntityGeometry> CartesianMeshCreation::createBackgroundEntity() const
{
    const auto mode = findSelection(*m_mesh, "Background mode");
    const auto* material = findSetting<EntityPropertiesEntityList>(*m_mesh, "Background material");
    if (!mode || !material || *mode == "Field free")
        return nullptr;
    auto background = std::make_unique<EntityGeometry>(0);
    std::unique_ptr<EntityPropertiesBase> copy = material->createCopy();
    // `loadMaterials` looks for a property called "Material" on each shape, so the copy is
    // renamed; the property of the mesh keeps its own name.
    copy->setName("Material");
    background->getProperties().createProperty(std::move(copy), material->getGroup());
    return background;
}

void CartesianMeshCreation::setupBackgroundEntity(EntityGeometry& background, const EntityMeshCartesianData& meshData,
                                                  double maximumEdgeLength) const
{
    // `front` and `back` need lines to exist; `determineMeshLines` has made sure of at least two
    // per axis. Lines at 0, 2 and 5 along x give a box from 0 to 5.
    const auto& x = meshData.getMeshLines(0);
    const auto& y = meshData.getMeshLines(1);
    const auto& z = meshData.getMeshLines(2);
    background.setBrep(
        BRepPrimAPI_MakeBox(gp_Pnt(x.front(), y.front(), z.front()), gp_Pnt(x.back(), y.back(), z.back())).Shape());
    background.setName("Geometry/Background");
    const PropertyDefiner mesh(background.getProperties(), "Mesh");
    // Far below ordinary priorities, so that the background ranks behind the shapes.
    mesh.addDouble("Mesh priority", -1e30);
    mesh.addDouble("Maximum edge length", maximumEdgeLength);
    mesh.addSelection("Mesh refinement", {"Global setting", "Local setting"}, "Local setting");
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getTemplateDefaultManager();
    PropertyDefiner(background.getProperties(), "Material")
        .addColor("Color", {defaults.getDefaultColor("Model", "Background cube color", 0, 204),
                            defaults.getDefaultColor("Model", "Background cube color", 1, 204),
                            defaults.getDefaultColor("Model", "Background cube color", 2, 204)});
    // Made from the box, so the shape has to be set before this.
    background.facetEntity(false);
}

// Turns the bodies of the run into the mesh's own copies. They get new ids before they are stored,
// so the bodies in the model that they were read from are not overwritten.
void CartesianMeshCreation::storeMeshedShapes(const Shapes& shapes, std::list<EntityBase*>& storing,
                                              const std::string& meshName)
{
    components::ModelComponent* const model = m_application->getModelComponent();
    for (EntityGeometry* shape : shapes) {
        // For a mesh named "M", "Geometry/Background" becomes "M/Geometry/Background" and so lies
        // in the branch that `run` replaces as a whole.
        shape->setName(meshName + "/" + shape->getName());
        shape->setEntityID(model->createEntityUID());
        EntityFacetData* facets = shape->getFacets();
        // The copies keep their facets but not their exact shape, so nothing after this step may
        // ask them for it.
        shape->removeBrep();
        if (facets) {
            facets->setEntityID(model->createEntityUID());
            facets->setParent(shape);
        }
        shape->setInitiallyHidden(true);
        shape->getProperties().setAllPropertiesReadOnly();
        shape->setVisibleTreeItemIcon("Default/ModelVisible");
        shape->setHiddenTreeItemIcon("Default/ModelHidden");
        shape->removeNonStandardProperties();
        shape->removeGroupProperties();
        shape->removeTransformationProperties();
        shape->storeToDataBase();
        storing.push_back(shape);
        if (facets)
            storing.push_back(facets);
    }
}

// Works by name in three steps: it collects the material names of the shapes, reads each material
// once into a record, and attaches the records. Shapes of the same material share one record. It
// returns an empty text on success.
std::string CartesianMeshCreation::loadMaterials(const Shapes& shapes, EntityVersions& dependencies)
{
    components::ModelComponent* const model = m_application->getModelComponent();
    model->loadMaterialInformation();
    std::map<EntityGeometry*, std::string> shapeMaterials;
    std::map<std::string, CartesianMeshMaterial*> records;
    for (EntityGeometry* shape : shapes) {
        const bool isBackground = shape->getName().empty();
        const auto* property = shape->getProperties().getProperty<EntityPropertiesEntityList>("Material");
        if (!property) {
            return isBackground ? "ERROR: The background does not have a material assigned to it.\n\n"
                                : "ERROR: Object " + shape->getName() + " does not have a material assigned to it.\n\n";
        }
        const std::string name = model->getCurrentMaterialName(property);
        if (name.empty()) {
            return isBackground
                       ? "ERROR: The background does not have a valid material assigned to it.\n\n"
                       : "ERROR: Object " + shape->getName() + " does not have a valid material assigned to it.\n\n";
        }
        shapeMaterials[shape] = name;
        // Null marks a name that is still to be resolved. The map also drops repeats, so two
        // bodies of one material ask for it once.
        records[name] = nullptr;
    }
    ModelServiceAPI::Names names;
    for (const auto& [name, record] : records)
        names.push_back(name);
    ModelServiceAPI::Entities materials;
    ModelServiceAPI::getEntityInformation(names, materials);
    EntityAPI::prefetchEntities(materials);
    for (const EntityInformation& information : materials) {
        auto material = EntityAPI::read<EntityBase>(information);
        // An entity that cannot be read or is no material is passed over; its name keeps the null
        // record, and the last loop then refuses the shape that uses it.
        if (!material || material->getClassName() != "EntityMaterial")
            continue;
        dependencies.emplace_back(information.getEntityID(), information.getEntityVersion());
        auto record = std::make_unique<CartesianMeshMaterial>();
        if (const auto type = findSelection(*material, "Material type"))
            record->isPEC = *type == "PEC";
        record->permittivity = readDouble(*material, "Permittivity (relative)", 1);
        record->permeability = readDouble(*material, "Permeability (relative)", 1);
        record->conductivity = readDouble(*material, "Conductivity", 0);
        record->meshPriority = readDouble(*material, "Mesh priority", 0);
        // The plain pointer is taken before the move. The record itself stays at its address in
        // `m_materials` until `cleanUp`, which is why the shapes can hold it.
        records[information.getEntityName()] = record.get();
        m_materials.push_back(std::move(record));
    }
    // In the order of the shapes, so that the first shape without a usable material is the one named.
    for (EntityGeometry* shape : shapes) {
        CartesianMeshMaterial* record = records[shapeMaterials.at(shape)];
        // The later steps need the material's values; a name that the model cannot answer is no valid material.
        if (!record) {
            return shape->getName().empty()
                       ? "ERROR: The background does not have a valid material assigned to it.\n\n"
                       : "ERROR: Object " + shape->getName() + " does not have a valid material assigned to it.\n\n";
        }
        shape->setData(record);
    }
    return {};
}

// Lays the lines with `CartesianMeshLineDistribution` and puts them into new mesh data together
// with the figures shown to the user. A refusal of too many cells is thrown there and reaches the
// user through `updateMesh`.
std::unique_ptr<EntityMeshCartesianData>
CartesianMeshCreation::determineMeshLines(const Shapes& shapes, double maximumEdgeLength, double stepsAlongDiagonal,
                                          double smallestStepRatio, double equilibrationRatio,
                                          const ProblemType* problemType)
{
    CartesianMeshLineDistribution distribution(m_mesh.get(), maximumEdgeLength, stepsAlongDiagonal, smallestStepRatio,
                                               equilibrationRatio, shapes, problemType);
    distribution.distribute();
    for (int axis = 0; axis < 3; ++axis) {
        // One line bounds no cell, and the background box needs a first and a last line that
        // differ.
        if (distribution.getLines(axis).size() < 2)
            throw std::runtime_error("The shapes selected for meshing have no extent along every axis");
    }
    auto data = std::make_unique<EntityMeshCartesianData>(0);
    // The lines go in first, because the counts and step widths below are computed from them.
    data->getMeshLinesX() = distribution.getLines(0);
    data->getMeshLinesY() = distribution.getLines(1);
    data->getMeshLinesZ() = distribution.getLines(2);

    EntityProperties& properties = data->getProperties();
    PropertyDefiner(properties, "Mesh Visualization").addBool(EntityMeshCartesianData::showMeshLinesProperty, false);
    const PropertyDefiner dimensions(properties, "Mesh Dimensions");
    dimensions.addInteger("Number of mesh lines X", static_cast<int32_t>(data->getNumberLinesX()));
    dimensions.addInteger("Number of mesh lines Y", static_cast<int32_t>(data->getNumberLinesY()));
    dimensions.addInteger("Number of mesh lines Z", static_cast<int32_t>(data->getNumberLinesZ()));
    // Kept as text because the product over three axes can exceed the `int32_t` of the entries
    // above: 1300 cells along each axis already make 2197000000, more than 2147483647.
    dimensions.addString("Number of mesh cells", std::to_string(data->getNumberCells()));
    const PropertyDefiner statistics(properties, "Mesh Statistics");
    statistics.addDouble("Smallest mesh step width", data->getSmallestStepWidth());
    statistics.addDouble("Largest mesh step width", data->getLargestStepWidth());
    statistics.addDouble("Mesh step ratio", data->getStepRatio());
    properties.setAllPropertiesReadOnly();
    // Comes after the general lock, which would otherwise close this switch again; it is the one
    // entry here that the user may change.
    if (auto* show = properties.getProperty(EntityMeshCartesianData::showMeshLinesProperty))
        show->setReadOnly(false);
    return data;
}

} // namespace bv::orthogrid
