/*
 * Moves and rotates bodies and local coordinate systems by a motion entered in the client's
 * transform mode. enterTransformMode checks the selection and opens that mode; the motion is later
 * read from JSON by readMotion. For a body, the motion is first merged into its placement
 * properties, and the B-rep is then moved by the difference between its stored transform and the
 * new placement, so the properties must be updated before the shape. For a coordinate system only
 * its origin and axis properties change.
 */
#include "GeometryModelerService/Transforms/ShapeTransforms.h"

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Setup/EntityCoordinateSystem.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Shapes/EntityCache.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"
#include "GeometryModelerService/Update/GeometryUpdater.h"

#include <gp_Ax1.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>

#include <array>
#include <numbers>

namespace bv::geometry {

namespace {

// The order matters: getPlacement and updateTransformProperties use indices 0 to 2 as position, 3
// to 5 as axis and 6 as angle. Each name stands for a visible text and, with "#" in front, for its
// number.
constexpr std::array<const char*, 7> placementNames{"Position X", "Position Y", "Position Z",  "Axis X",
                                                    "Axis Y",     "Axis Z",     "Angle (deg.)"};
constexpr double radiansPerDegree = 3.141592653589793 / 180.0;

gp_Trsf translation(const gp_Vec& vector)
{
    gp_Trsf transform;
    transform.SetTranslation(vector);
    return transform;
}

gp_Trsf rotation(const gp_Dir& axis, double angle)
{
    gp_Trsf transform;
    transform.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), axis), angle);
    return transform;
}

/// Tr(t) Tr(c) R(a, angle) Tr(-c), or Tr(t) without an angle.
gp_Trsf motionTransform(const gp_Vec& translationVector, const gp_Pnt& centre, const gp_Vec& axis, double angle)
{
    // Multiply puts its argument on the right, so the factor added last acts first on a point.
    // With centre (1, 0, 0), a quarter turn about Z and no translation, the point (2, 0, 0) goes
    // to (1, 0, 0), then (0, 1, 0), then (1, 1, 0).
    gp_Trsf motion = translation(translationVector);
    if (angle != 0.0) {
        const gp_Vec toCentre(centre.XYZ());
        motion.Multiply(translation(toCentre));
        motion.Multiply(rotation(gp_Dir(axis), angle));
        motion.Multiply(translation(-toCentre));
    }
    return motion;
}

// Only the values, which are entity names, matter; the keys are mere numbering and are dropped.
std::list<std::string> optionValues(const std::map<std::string, std::string>& options)
{
    std::list<std::string> values;
    for (const auto& [name, value] : options)
        values.push_back(value);
    return values;
}

double coordinateValue(const EntityCoordinateSystem& system, const char* group, const char* name)
{
    // The group is needed because "X", "Y" and "Z" occur in the origin and in both axes. A missing
    // number reads as 0.
    const auto* value = system.getProperties().getProperty<EntityPropertiesDouble>(std::string("#") + name, group);
    return value ? value->getValue() : 0.0;
}

void setCoordinateValue(EntityCoordinateSystem& system, const char* group, const char* name, double value)
{
    // Six digits showed 1.23457e+06 for 1234567.125 while the system stood at the full value.
    const ShownNumber shown = toShownNumber(value);
    // Number and text come from the same rounded value, and either is skipped if the system does
    // not have it.
    if (auto* number = system.getProperties().getProperty<EntityPropertiesDouble>(std::string("#") + name, group))
        number->setValue(shown.value);
    if (auto* text = system.getProperties().getProperty<EntityPropertiesString>(name, group))
        text->setValue(shown.text);
}

} // namespace

ShapeTransforms::ShapeTransforms(Application& application, GeometryUpdater& updater)
    : ShapesBase(application), m_updater(updater)
{}

void ShapeTransforms::enterTransformMode(const std::list<EntityInformation>& geometries,
                                         const std::list<EntityInformation>& coordinateSystems)
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    std::map<std::string, std::string> options;
    auto action = components::UiComponent::entitySelectionAction::TRANSFORM;
    if (!geometries.empty() && coordinateSystems.empty()) {
        // The numbers only keep the map's keys distinct. As text they sort "10" before "2", so the
        // order of the map is not that of the selection.
        int number = 0;
        for (const EntityInformation& geometry : geometries)
            options[std::to_string(++number)] = geometry.getEntityName();
    } else if (geometries.empty() && coordinateSystems.size() == 1) {
        const auto system = EntityAPI::read<EntityCoordinateSystem>(coordinateSystems.front());
        // A system that cannot be read passes this test; only one that is read and marked global
        // is refused.
        if (system && system->getGlobal()) {
            ui->displayErrorPrompt("The selected coordinate system is the global system and cannot be transformed.",
                                   "");
            return;
        }
        options["1"] = coordinateSystems.front().getEntityName();
        action = components::UiComponent::entitySelectionAction::TRANSFORM_LOCALCOORDINATESYSTEM;
    } else {
        // Reached for an empty selection, for several coordinate systems and for a mixture of
        // bodies and systems.
        ui->displayErrorPrompt("Please select either one or more geometry objects or a single local coordinate system "
                               "before entering the transform mode",
                               "");
        return;
    }
    ui->enterEntitySelectionMode(ModelServiceAPI::getCurrentVisualizationModelID(),
                                 components::UiComponent::entitySelectionType::TRANSFORM, false, "", action,
                                 "transform", options, getServiceID());
}

ShapeTransforms::Motion ShapeTransforms::readMotion(const std::string& selectionInfo)
{
    JsonDocument info;
    info.fromJson(selectionInfo);
    // A key that is missing or not a number counts as 0, so an incomplete input gives a smaller
    // motion and not a failure.
    const auto number = [&](const char* key) {
        return info.IsObject() && info.HasMember(key) && info[key].IsNumber() ? info[key].GetDouble() : 0.0;
    };
    Motion motion;
    motion.translation = gp_Vec(number("Translate X"), number("Translate Y"), number("Translate Z"));
    motion.axis = gp_Vec(number("Axis X"), number("Axis Y"), number("Axis Z"));
    // Entered in degrees, while the kernel rotates by radians: 90 becomes about 1.5708.
    motion.angle = number("Angle") * radiansPerDegree;
    // A zero vector has no direction and gp_Dir would throw for it. The later steps build the
    // direction only for an angle other than 0, so clearing the angle here turns such input into a
    // pure translation.
    if (motion.axis.SquareMagnitude() == 0.0)
        motion.angle = 0.0;
    motion.centre = gp_Pnt(number("RotationCenter X"), number("RotationCenter Y"), number("RotationCenter Z"));
    return motion;
}

void ShapeTransforms::transformGeometries(const std::string& selectionInfo,
                                          const std::map<std::string, std::string>& options)
{
    components::UiComponent* const ui = getUiComponent();
    // Held until the method returns or throws, so the lock covers the refresh of the selection as
    // well.
    const UILockWrapper lock(ui, Application::OperationLocks);
    components::ModelComponent& model = requireModel();
    EntityCache& cache = getEntityCache();

    std::list<EntityInformation> named;
    ModelServiceAPI::getEntityInformation(optionValues(options), named);
    // Loading goes in two rounds, because the ID of a B-rep is known only once its body has been
    // read. Both rounds prefetch in bulk, before the loop asks for single entities.
    cache.prefetch(named);
    std::list<std::unique_ptr<EntityGeometry>> geometries;
    UIDList brepIDs;
    for (const EntityInformation& entity : named) {
        if (auto geometry = EntityAPI::read<EntityGeometry>(entity)) {
            brepIDs.push_back(geometry->getBrepStorageObjectID());
            geometries.push_back(std::move(geometry));
        }
    }
    std::list<EntityInformation> breps;
    ModelServiceAPI::getEntityInformation(brepIDs, breps);
    cache.prefetch(breps);
    // The cache is asked by ID and version, so the versions just reported by the model are kept
    // here by B-rep ID.
    std::map<UID, UID> brepVersions;
    for (const EntityInformation& brep : breps)
        brepVersions[brep.getEntityID()] = brep.getEntityVersion();

    JsonDocument info;
    info.fromJson(selectionInfo);
    const std::vector<double> active = readNumbers(info, "Active Coordinate Transform");
    // rigidPlacement throws for fewer than twelve values, so a missing or short matrix is replaced
    // by the identity, under which translation and axis are taken as entered.
    const gp_Trsf activeTransform = active.size() >= 12 ? rigidPlacement(active) : gp_Trsf();
    const Motion motion = readMotion(selectionInfo);

    ModelServiceAPI::enableMessageQueueing(true);
    // Turns queueing off on every way out, exceptions included. As a local declared after the UI
    // lock it is destroyed before it, and the parent updates and the completion message below
    // still run with queueing on.
    struct QueueingOff {
        ~QueueingOff() { ModelServiceAPI::enableMessageQueueing(false); }
    } queueingOff;

    UIDList changed;
    for (const std::unique_ptr<EntityGeometry>& geometry : geometries) {
        // This must come before applyTransformProperties, which reads the new placement back from
        // these properties. If the B-rep is not found, the change stays in this local body and is
        // not stored.
        updateTransformProperties(*geometry, motion, activeTransform);
        const auto version = brepVersions.find(geometry->getBrepStorageObjectID());
        auto* brep = version == brepVersions.end()
                         ? nullptr
                         : cache.get<EntityBrep>(geometry->getBrepStorageObjectID(), version->second);
        if (!brep)
            continue;
        // A local copy of the shape handle: moving it gives the copy another location and leaves
        // the shape inside the cached B-rep where it was.
        TopoDS_Shape shape = brep->getBrep();
        const gp_Trsf placement = applyTransformProperties(*geometry, shape, brep->getTransform());
        const StoredGeometry stored =
            replaceGeometry(*geometry, shape, placement, brep->getFaceNameMap(), model, cache);
        changed.push_back(geometry->getEntityID());
        sendGeometryUpdate(model, *geometry, stored, false, true);
    }
    // Called once with all changed bodies, after each has been stored and sent, so a parent of two
    // of them does not meet one old and one new child.
    m_updater.checkParentUpdates(changed);
    ModelServiceAPI::modelChangeOperationCompleted("transform shapes");
    if (ui)
        ui->refreshSelection(ModelServiceAPI::getCurrentVisualizationModelID());
}

void ShapeTransforms::transformCoordinateSystem(const std::string& selectionInfo,
                                                const std::map<std::string, std::string>& options)
{
    components::UiComponent* const ui = getUiComponent();
    const UILockWrapper lock(ui, Application::OperationLocks);
    std::list<EntityInformation> named;
    ModelServiceAPI::getEntityInformation(optionValues(options), named);
    DataBase::instance().prefetchDocumentsFromStorage(named);

    Motion motion = readMotion(selectionInfo);
    // An entered centre is ignored. The zero point is later taken as a point in the system's own
    // coordinates, which makes it the system's origin, so the system turns about itself.
    motion.centre = gp_Pnt(0, 0, 0);
    // Only the first entity is transformed, in line with enterTransformMode, which admits a single
    // coordinate system.
    if (!named.empty()) {
        if (auto system = EntityAPI::read<EntityCoordinateSystem>(named.front())) {
            updateCoordinateSystemProperties(*system, motion);
            system->storeToDataBase();
            ModelServiceAPI::addEntitiesToModel({system->getEntityID()}, {system->getEntityStorageVersion()}, {false},
                                                {}, {}, {}, "transform local coordinate system: " + system->getName(),
                                                true, true, true);
        }
    }
    if (ui)
        ui->refreshSelection(ModelServiceAPI::getCurrentVisualizationModelID());
}

std::optional<gp_Trsf> ShapeTransforms::getPlacement(const EntityGeometry& geometry)
{
    std::array<double, 7> values{};
    for (size_t index = 0; index < placementNames.size(); ++index) {
        const auto* value =
            geometry.getProperties().getProperty<EntityPropertiesDouble>(std::string("#") + placementNames[index]);
        // All seven numbers are needed; a body that lacks one has no placement by properties.
        if (!value)
            return std::nullopt;
        values[index] = value->getValue();
    }
    // The rotation is about the global origin and acts first, the position afterwards, so the
    // position is exactly the translation part. updateTransformProperties relies on this when it
    // splits a transform into these values again.
    gp_Trsf placement = translation(gp_Vec(values[0], values[1], values[2]));
    const gp_Vec axis(values[3], values[4], values[5]);
    if (axis.SquareMagnitude() > 0.0)
        placement.Multiply(rotation(gp_Dir(axis), values[6] * radiansPerDegree));
    return placement;
}

// Moves the shape to the placement in the properties and returns the transform to record with it.
// Without such a placement the shape stays and the stored transform is returned, so the two still
// match.
gp_Trsf ShapeTransforms::applyTransformProperties(const EntityGeometry& geometry, TopoDS_Shape& shape,
                                                  const gp_Trsf& storedTransform)
{
    const std::optional<gp_Trsf> placement = getPlacement(geometry);
    if (!placement)
        return storedTransform;
    // The shape already stands at the stored transform, so that is undone before the new placement
    // is applied. From a stored X of 10 to a new one of 15, the shape moves by 5.
    gp_Trsf change = *placement;
    change.Multiply(storedTransform.Inverted());
    shape = moveShape(shape, change);
    return *placement;
}

void ShapeTransforms::updateTransformProperties(EntityGeometry& geometry, const Motion& motion, const gp_Trsf& active)
{
    EntityProperties& properties = geometry.getProperties();
    std::array<EntityPropertiesDouble*, 7> values{};
    std::array<EntityPropertiesString*, 7> texts{};
    for (size_t index = 0; index < placementNames.size(); ++index) {
        values[index] = properties.getProperty<EntityPropertiesDouble>(std::string("#") + placementNames[index]);
        texts[index] = properties.getProperty<EntityPropertiesString>(placementNames[index]);
        // Nothing has been written yet, so a body with an incomplete set keeps all its values.
        if (!values[index] || !texts[index])
            return;
    }
    // There is a placement to dereference, since the loop has just found all seven numbers.
    const gp_Trsf before = *getPlacement(geometry);
    // A vector takes only the rotation of a transform, so the position of the active system does
    // not add to the distance. The rotation centre is used as read.
    const gp_Vec movedTranslation = motion.translation.Transformed(active);
    gp_Trsf delta;
    if (motion.angle != 0.0) {
        const gp_Vec axis = gp_Vec(gp_Dir(motion.axis).Transformed(active));
        delta = motionTransform(movedTranslation, motion.centre, axis, motion.angle);
    } else {
        delta = translation(movedTranslation);
    }
    gp_Trsf after = delta;
    // The motion stands on the left and so acts after the existing placement, in global
    // coordinates. A body at X 10 turned by 90 degrees about the global Z axis ends up at Y 10.
    after.Multiply(before);

    gp_XYZ axis(0, 0, 0);
    double angle = 0.0;
    after.GetRotation(axis, angle);
    const gp_XYZ& position = after.TranslationPart();
    // The factor is 180 divided by pi, the inverse of radiansPerDegree, because the property holds
    // degrees.
    const std::array<double, 7> newValues{
        position.X(), position.Y(), position.Z(), axis.X(), axis.Y(), axis.Z(), angle * 57.29577951308232};
    for (size_t index = 0; index < newValues.size(); ++index) {
        // Negative zero equals 0.0 in the comparison and is replaced by it, so the text does not
        // show "-0".
        const ShownNumber shown = toShownNumber(newValues[index] == 0.0 ? 0.0 : newValues[index]);
        values[index]->setValue(shown.value);
        texts[index]->setValue(shown.text);
    }
}

void ShapeTransforms::updateCoordinateSystemProperties(EntityCoordinateSystem& system, const Motion& motion)
{
    const gp_Vec origin(coordinateValue(system, "Origin", "X"), coordinateValue(system, "Origin", "Y"),
                        coordinateValue(system, "Origin", "Z"));
    const gp_Vec xAxis(coordinateValue(system, "x-Axis", "X"), coordinateValue(system, "x-Axis", "Y"),
                       coordinateValue(system, "x-Axis", "Z"));
    const gp_Vec zAxis(coordinateValue(system, "z-Axis", "X"), coordinateValue(system, "z-Axis", "Y"),
                       coordinateValue(system, "z-Axis", "Z"));
    // SetTransformation yields the map from global to local coordinates. Its inverse takes local
    // coordinates to global ones, with the origin as its translation and the axes as its columns.
    const gp_Trsf own = getCoordinateSystemPlacement(origin, xAxis, zAxis).Inverted();

    // The motion is given in the system's own axes and is converted to global ones here. If the
    // system stands at (5, 0, 0) with its x axis along global Y, a translation of 2 along X
    // becomes (0, 2, 0) and the new origin is (5, 2, 0).
    const gp_Pnt centre = motion.centre.Transformed(own);
    const gp_Vec movedTranslation = motion.translation.Transformed(own);
    gp_Trsf delta;
    if (motion.angle != 0.0)
        delta = motionTransform(movedTranslation, centre, gp_Vec(gp_Dir(motion.axis).Transformed(own)), motion.angle);
    else
        delta = translation(movedTranslation);
    gp_Trsf after = delta;
    after.Multiply(own);

    const gp_XYZ& newOrigin = after.TranslationPart();
    const gp_Mat linear = after.VectorialPart();
    // Columns 1 and 3 are the images of the unit vectors X and Z, hence the new axes. The y axis
    // has no property here, as it follows from the other two.
    gp_XYZ newX = linear.Column(1);
    gp_XYZ newZ = linear.Column(3);
    // Normalize throws for a zero vector, hence the test.
    if (newX.SquareModulus() > 0.0)
        newX.Normalize();
    if (newZ.SquareModulus() > 0.0)
        newZ.Normalize();
    const std::array<std::pair<const char*, gp_XYZ>, 3> groups{
        {{"Origin", newOrigin}, {"x-Axis", newX}, {"z-Axis", newZ}}};
    for (const auto& [group, vector] : groups) {
        setCoordinateValue(system, group, "X", vector.X());
        setCoordinateValue(system, group, "Y", vector.Y());
        setCoordinateValue(system, group, "Z", vector.Z());
    }
}

// Builds the map from global coordinates into the system, keeping the x axis and tilting the z
// axis until it is perpendicular. Both axes are expected to have unit length. Axes that are
// parallel or zero define no system and give the identity, without the origin.
gp_Trsf ShapeTransforms::getCoordinateSystemPlacement(const gp_Vec& origin, const gp_Vec& xAxis, const gp_Vec& zAxis)
{
    const double f = zAxis.Dot(xAxis);
    if (std::abs(std::abs(f) - 1.0) < 1e-9)
        return {};
    // Takes away the part of z that lies along x. For x = (1, 0, 0) and z = (0.6, 0, 0.8), f is
    // 0.6, g is (0, 0, 0.8) and the normal becomes (0, 0, 1).
    const gp_Vec g = zAxis - f * xAxis;
    if (g.SquareMagnitude() < 1e-24)
        return {};
    const gp_Vec normal = g.Normalized();
    // Catches an x axis of zero length, which passes the tests above because f is then 0; gp_Dir
    // would throw for it below.
    if (normal.Crossed(xAxis).SquareMagnitude() < 1e-24)
        return {};
    gp_Trsf transform;
    transform.SetTransformation(gp_Ax3(gp_Pnt(origin.XYZ()), gp_Dir(normal), gp_Dir(xAxis)));
    return transform;
}

} // namespace bv::geometry
