/*
 * Turns a finished Open CASCADE shape into a stored model entity and gives the shape tools their
 * access to the service. storeShapeInModel does the main work: it places the shape, finds a free
 * name, builds the body with its properties and facets, stores it, hands body and B-rep to the
 * entity cache and then adds them to the model. The connections are read from the Application at
 * each use and not kept here. The reported parent group and the folder IDs belong to the whole
 * process and share one mutex.
 */
#include "GeometryModelerService/Shapes/ShapesBase.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Application/GeometrySettings.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"

#include <TopExp_Explorer.hxx>

namespace bv::geometry {

namespace {

// The mutex guards all the other fields. An empty optional means that the folder was never looked
// up, and 0 that the last lookup did not find it; getFolderIDs treats both as a reason to look
// again.
struct ProcessFolders {
    std::mutex mutex;
    std::string latestParentGroup;
    std::optional<UID> geometryFolderID;
    std::optional<UID> materialsFolderID;
};

// One instance for the process, made on first use; the language makes that first call thread-safe,
// but access to the fields still needs the mutex.
ProcessFolders& folders()
{
    static ProcessFolders instance;
    return instance;
}

UID findFolderID(const std::string& name)
{
    EntityInformation folder;
    return ModelServiceAPI::getEntityInformation(name, folder) ? folder.getEntityID() : 0;
}

} // namespace

ShapesBase::ShapesBase(Application& application, PrimitiveShapes* primitiveShapes)
    : m_application(application), m_primitiveShapes(primitiveShapes)
{}

components::UiComponent* ShapesBase::getUiComponent() const
{
    return m_application.getUiComponent();
}

components::ModelComponent* ShapesBase::getModelComponent() const
{
    return m_application.getModelComponent();
}

components::ModelComponent& ShapesBase::requireModel() const
{
    // Fetched once into a local, so that the pointer tested is also the one returned.
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected");
    return *model;
}

ServiceID ShapesBase::getServiceID() const
{
    return m_application.getServiceID();
}

const std::string& ShapesBase::getServiceName() const
{
    return m_application.getServiceName();
}

EntityCache& ShapesBase::getEntityCache() const
{
    return m_application.getEntityCache();
}

// Without a PrimitiveShapes the answer is "Geometry" even if a group was reported. The group is
// looked up in the model each time, because the remembered name may no longer exist there.
std::string ShapesBase::getGeometryFolder() const
{
    const std::string group = getLatestParentGroup();
    if (!m_primitiveShapes || group.empty())
        return "Geometry";
    EntityInformation known;
    return ModelServiceAPI::getEntityInformation(group, known) ? group : "Geometry";
}

void ShapesBase::storeShapeInModel(const TopoDS_Shape& shape, const std::vector<double>& transform,
                                   const std::string& name, const std::string& shapeType,
                                   const ShapeParameters& shapeParameters, std::list<std::string> faceNames)
{
    // The matrix and the connection are checked first: both calls can throw, and at this point no
    // ID has been taken and nothing stored.
    const gp_Trsf placement = rigidPlacement(transform);
    components::ModelComponent& model = requireModel();

    Color color;
    {
        // The colour is copied inside its own scope, so the settings are unlocked again before the
        // calls to the model service.
        GeometrySettings& settings = GeometrySettings::instance();
        const std::lock_guard lock(settings.mutex);
        color = settings.defaultGeometryColor;
    }
    const auto [geometryFolderID, materialsFolderID] = getFolderIDs();

    // "Geometry/box" gives the folder "Geometry", and a name without a slash gives an empty
    // folder. If "Geometry/box" is among the folder's items, the body becomes "Geometry/box_1".
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
    const std::string uniqueName = makeUniqueName(name, ModelServiceAPI::getListOfFolderItems(folder, false));
    const TopoDS_Shape placed = moveShape(shape, placement);

    const UID geometryID = model.createEntityUID();
    const UID brepID = model.createEntityUID();
    const UID facetsID = model.createEntityUID();

    auto geometry = std::make_unique<EntityGeometry>(geometryID, nullptr, nullptr, nullptr);
    geometry->setName(uniqueName);
    geometry->setTreeItemEditable(true);
    geometry->setBrep(placed);
    // The shape has already been moved, so this only records where it stands. ShapeTransforms
    // inverts this transform to find how far a body still has to move; a different value here
    // would displace the body at its next transformation.
    geometry->getBrepEntity()->setTransform(placement);
    geometry->registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName(), false);
    setFaceNames(*geometry, placed, std::move(faceNames));

    EntityProperties& properties = geometry->getProperties();
    auto type = std::make_unique<EntityPropertiesString>("shapeType", shapeType);
    type->setVisible(false);
    properties.createProperty(std::move(type), "Internal");
    geometry->createGroupPropertiesOnly("Geometry", geometryFolderID);
    geometry->createMaterialPropertiesOnly(color.r(), color.g(), color.b(), "Materials", materialsFolderID);
    // Each parameter becomes two properties: "Width" holds the expression as text, and the hidden
    // "#Width" holds the number it evaluates to at this moment.
    for (const auto& [parameter, expression] : shapeParameters) {
        auto text = std::make_unique<EntityPropertiesString>(parameter, expression);
        text->setGroupChanges(true);
        properties.createProperty(std::move(text), "Shape properties");
        auto value = std::make_unique<EntityPropertiesDouble>("#" + parameter,
                                                              EntityGeometry::evaluateExpressionDouble(expression));
        value->setVisible(false);
        properties.createProperty(std::move(value), "Shape properties");
    }
    geometry->createNonMaterialProperties();
    // Three rows of four values, the fourth of each row being the translation, so a shift along X
    // stands at index 3. They come from the rigid placement and not from the caller's matrix, so
    // that they agree with the shape that was moved.
    std::vector<double> matrix;
    for (const double value :
         {placement.Value(1, 1), placement.Value(1, 2), placement.Value(1, 3), placement.Value(1, 4),
          placement.Value(2, 1), placement.Value(2, 2), placement.Value(2, 3), placement.Value(2, 4),
          placement.Value(3, 1), placement.Value(3, 2), placement.Value(3, 3), placement.Value(3, 4)})
        matrix.push_back(value);
    geometry->setTransformation(matrix);

    geometry->getBrepEntity()->setEntityID(brepID);
    geometry->getFacets()->setEntityID(facetsID);
    geometry->facetEntity(false);
    geometry->storeToDataBase();
    // Read after storing and before the B-rep is detached below, while the body still gives access
    // to it.
    const UID geometryVersion = geometry->getEntityStorageVersion();
    const UID brepVersion = geometry->getBrepEntity()->getEntityStorageVersion();
    const UID facetsVersion = geometry->getFacets()->getEntityStorageVersion();

    // The B-rep has to be detached before the body is moved into the cache, since the pointer is
    // null afterwards. From there on only the saved IDs and versions are used.
    getEntityCache().cacheEntity(geometry->detachBrep());
    getEntityCache().cacheEntity(std::move(geometry));

    // The lists run in parallel: B-rep and facets each have their version and, as parent, the same
    // body.
    ModelServiceAPI::addEntitiesToModel({geometryID}, {geometryVersion}, {false}, {brepID, facetsID},
                                        {brepVersion, facetsVersion}, {geometryID, geometryID},
                                        "create new object: " + uniqueName, true, true, true);
}

void ShapesBase::setFaceNames(EntityGeometry& geometry, const TopoDS_Shape& shape, std::list<std::string> faceNames)
{
    // Counted with the same explorer that assigns the names, since it visits a face shared by two
    // solids twice. With five names for the six faces of a box no face is named, rather than some
    // wrongly.
    size_t count = 0;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next())
        ++count;
    if (count != faceNames.size())
        return;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
        geometry.getBrepEntity()->setFaceName(faces.Current(), faceNames.front());
        faceNames.pop_front();
    }
}

bool ShapesBase::isSubshapeOfGeometryOperation(const std::string& entityName)
{
    return ModelServiceAPI::anySubshapeOfGeometryOperation(std::list<std::string>{entityName});
}

std::string ShapesBase::doubleToString(double value)
{
    // Fourteen digits hide the rounding of binary arithmetic: 0.1 + 0.2 gives "0.3".
    return formatNumber(value, 14);
}

void ShapesBase::showError(const std::string& message) const
{
    if (components::UiComponent* ui = getUiComponent())
        ui->displayErrorPrompt(message, "");
}

void ShapesBase::showMessage(const std::string& message) const
{
    if (components::UiComponent* ui = getUiComponent())
        ui->displayMessage(message);
}

std::pair<UID, UID> ShapesBase::getFolderIDs()
{
    ProcessFolders& process = folders();
    // Held during the lookups as well, so two threads do not ask at the same time. The mutex is
    // not recursive, so nothing called from here may use the parent group functions.
    const std::lock_guard lock(process.mutex);
    // A folder that is not found yet is asked for again next time.
    if (!process.materialsFolderID || *process.materialsFolderID == 0)
        process.materialsFolderID = findFolderID("Materials");
    if (!process.geometryFolderID || *process.geometryFolderID == 0)
        process.geometryFolderID = findFolderID("Geometry");
    // The geometry folder comes first, although it is looked up second; storeShapeInModel unpacks
    // the pair in this order.
    return {*process.geometryFolderID, *process.materialsFolderID};
}

void ShapesBase::setLatestParentGroup(const std::string& group)
{
    const std::lock_guard lock(folders().mutex);
    folders().latestParentGroup = group;
}

std::string ShapesBase::getLatestParentGroup()
{
    // The text is copied while the lock is held, so the caller's string does not change when
    // another thread reports a new group.
    const std::lock_guard lock(folders().mutex);
    return folders().latestParentGroup;
}

} // namespace bv::geometry
