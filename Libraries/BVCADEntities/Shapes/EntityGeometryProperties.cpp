/*
 * Creates the properties of a body, turns edits of them into messages, flags and visibilities, and
 * converts the placement to and from a matrix. The placement lives in seven pairs of properties, a
 * visible text and a hidden double; the matrix is computed from the doubles alone, and writing a
 * placement sets both. The update marks of the properties drive an edit: the appearance is handled
 * first, then the doubles, then the visibilities, and each step clears the marks that it has dealt
 * with. A body may lack some of these properties, so the code looks them up by name and does
 * without those that are absent.
 */
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCADEntities/Shapes/ShapeNode.h"
#include "BVCADEntities/Shapes/TransformationMatrix.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ShapeViewer.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVSystem/Text/NumberText.h"

#include <gp_Ax1.hxx>

#include <algorithm>
#include <limits>
#include <numbers>

namespace {

// The order is fixed: setPlacement and getPlacement use indices 0 to 2 as the position, 3 to 5 as
// the axis and 6 as the angle in degrees.
constexpr std::array<const char*, 7> c_placementNames{"Position X", "Position Y", "Position Z",  "Axis X",
                                                      "Axis Y",     "Axis Z",     "Angle (deg.)"};
constexpr double c_degreesPerRadian = 180.0 / std::numbers::pi;

std::string twinOf(const char* name)
{
    return std::string("#") + name;
}

// Expects the name of the hidden double: "#Axis X" is a match, "Axis X" is not.
bool isTransformProperty(const std::string& hiddenName)
{
    return std::ranges::any_of(c_placementNames, [&](const char* name) { return twinOf(name) == hiddenName; });
}

// The type of the fallback is also that of the result. A selection therefore needs a std::string
// here, as a literal would make the result a pointer.
template <class Property, class Value>
Value getValueOr(const EntityProperties& properties, std::string_view name, Value fallback)
{
    const auto* property = properties.getProperty<Property>(name);
    return property ? property->getValue() : fallback;
}

/// Clears the update mark of a property that exists, and tells whether it was set.
bool takeUpdateMark(EntityProperties& properties, std::string_view name)
{
    EntityPropertiesBase* property = properties.getProperty(name);
    if (!property || !property->needsUpdate())
        return false;
    property->resetNeedsUpdate();
    return true;
}

/// The values are in the order of the names.
void setPlacement(EntityProperties& properties, const std::array<double, 7>& values)
{
    for (size_t index = 0; index < values.size(); ++index) {
        const double value = values[index] == 0.0 ? 0.0 : values[index]; // Nobody wants to read "-0".
        // Both twins get the value, because the user sees the text while getPlacement reads the
        // double.
        if (auto* number = properties.getProperty<EntityPropertiesDouble>(twinOf(c_placementNames[index])))
            number->setValue(value);
        if (auto* text = properties.getProperty<EntityPropertiesString>(c_placementNames[index]))
            text->setValue(bv::NumberText::toText(value));
    }
}

gp_Trsf getPlacement(const EntityProperties& properties)
{
    std::vector<double> values;
    for (const char* name : c_placementNames) {
        const auto* number = properties.getProperty<EntityPropertiesDouble>(twinOf(name));
        // One absent number makes the whole placement the identity, so it is never half read.
        if (!number)
            return {};
        values.push_back(number->getValue());
    }

    gp_Trsf placement;
    // gp_Dir cannot be made from a zero vector, so a zero axis means no rotation, whatever the
    // angle. An axis of (0, 0, 2) with 90 degrees becomes (0, 0, 1) with about 1.5708 radians.
    if (const double length = std::hypot(values[3], values[4], values[5]); length > 0.0) {
        const gp_Dir axis(values[3] / length, values[4] / length, values[5] / length);
        placement.SetRotation(gp_Ax1(gp_Pnt(), axis), values[6] / c_degreesPerRadian);
    }
    // The translation has to come after SetRotation, which sets the translation part too and would
    // overwrite it.
    placement.SetTranslationPart(gp_Vec(values[0], values[1], values[2]));
    return placement;
}

template <class Predicate>
void deleteGroupsIf(EntityProperties& properties, Predicate isUnwanted)
{
    for (const std::string& group : properties.getListOfGroups()) {
        if (!isUnwanted(group))
            continue;
        for (const std::string& name : properties.getListOfPropertiesForGroup(group))
            properties.deleteProperty(name, group);
    }
}

} // namespace

void EntityGeometry::createProperties(int red, int green, int blue, const std::string& groupFolder,
                                      bv::UID groupFolderID, const std::string& materialFolder,
                                      bv::UID materialFolderID)
{
    createGroupPropertiesOnly(groupFolder, groupFolderID);
    createMaterialPropertiesOnly(red, green, blue, materialFolder, materialFolderID);
    createNonMaterialProperties();
}

void EntityGeometry::createGroupPropertiesOnly(const std::string& groupFolder, bv::UID groupFolderID)
{
    // The group is preset from the body's name up to its last slash: "A/B/C" gives "A/B".
    PropertyDefiner(getProperties(), "Group")
        .addEntityList("Parent Group", groupFolder, groupFolderID, getParentName())
        .setFilter(EntityContainer::className())
        .setIncludeRoot(true)
        .setRecursive(true);
}

void EntityGeometry::createMaterialPropertiesOnly(int red, int green, int blue, const std::string& materialFolder,
                                                  bv::UID materialFolderID)
{
    PropertyDefiner(getProperties(), "Solver").addEntityList("Material", materialFolder, materialFolderID);
    const PropertyDefiner appearance(getProperties(), "Appearance");
    appearance.addColor("Color", {red, green, blue});
    appearance.addSelection("Type", {"Rough", "Plastic", "Polished", "Metal"}, "Rough");
    appearance.addSelection("Texture", {"None", "Rough", "Gold", "Aluminium", "Reflective"}, "None");
}

void EntityGeometry::createNonMaterialProperties()
{
    createTransformProperties();
    createMeshProperties();
    for (const char* flag : {"transformNeedsUpdate", "geometryNeedsUpdate"})
        PropertyDefiner(getProperties(), "Internal").addBool(flag, false).setVisible(false);
    // Clears the marks of all properties created so far, so that the next updateFromProperties
    // sees only later edits. createProperties calls this method last, which covers the group and
    // the material too.
    getProperties().forceResetUpdateForAllProperties();
    // With the default values this hides the lengths along X, Y and Z and everything in the group
    // "Mesh refinement".
    updatePropertyVisibilities();
}

void EntityGeometry::createTransformProperties()
{
    // The zeros amount to the identity, as a zero axis means no rotation.
    const PropertyDefiner placement(getProperties(), "Transformation");
    for (const char* name : c_placementNames)
        placement.addDouble(twinOf(name), 0.0).setVisible(false);
    for (const char* name : c_placementNames)
        placement.addString(name, "0").setGroupChanges(true);
}

void EntityGeometry::createMeshProperties()
{
    const PropertyDefiner mesh(getProperties(), "Mesh");
    mesh.addBool("Consider for meshing", true);
    mesh.addDouble("Mesh priority", 0.0);
    mesh.addSelection("Mesh refinement", {"Global setting", "Local setting"}, "Global setting");
    mesh.addBool("Anisotropic edge length", false);
    // A body's own lengths are 0 while it follows the mesh's setting; below 0 they mean nothing.
    constexpr double noLimit = std::numeric_limits<double>::max();
    for (const char* axis : {"", " X", " Y", " Z"})
        mesh.addDouble(std::string("Maximum edge length") + axis, 0.0, 0.0, noLimit);

    const PropertyDefiner refinement = mesh.inGroup("Mesh refinement");
    refinement.addBool("Curvature refinement", true);
    refinement.addDouble("Maximum deviation of mesh from shape", 0.0, 0.0, noLimit);
    refinement.addCount("Number of steps per circle", 6, 1);
    refinement.addDouble("Minimum curvature refinement radius", 0.0, 0.0, noLimit);
    refinement.addBool("Edge singularity refinement", true);
    refinement.addDoubleAbove("Edge refinement factor", 2.0, 0.0);
}

void EntityGeometry::removeGroupProperties()
{
    getProperties().deleteProperty("Parent Group", "Group");
}

void EntityGeometry::removeNonStandardProperties()
{
    // "Internal" is not in this list, so the two update flags go as well.
    // updateDimensionProperties then finds none to set.
    const std::set<std::string> standard{"Appearance", "Transformation", "Solver", "Mesh", "Mesh refinement", "Group"};
    deleteGroupsIf(getProperties(), [&standard](const std::string& group) { return !standard.contains(group); });
}

void EntityGeometry::removeTransformationProperties()
{
    // Without these properties getTransformation gives the identity, and setTransformation does
    // nothing.
    deleteGroupsIf(getProperties(), [](const std::string& group) { return group == "Transformation"; });
}

bool EntityGeometry::updateFromProperties()
{
    setModified();
    updateAppearance();
    // This must run before updatePropertyVisibilities, which clears the marks of the mesh
    // settings. Some of those are doubles, such as "Mesh priority", and would go unnoticed here.
    updateDimensionProperties();
    // The result tells whether a visibility has changed, not whether a value has.
    return updatePropertyVisibilities();
}

bv::ShapeAppearance EntityGeometry::getAppearance() const
{
    // The defaults of ShapeAppearance stay in force for each property that the body lacks.
    bv::ShapeAppearance appearance;
    if (const auto* color = getProperties().getProperty<EntityPropertiesColor>("Color"))
        appearance.color = color->getColorRGB();
    appearance.materialType = getValueOr<EntityPropertiesSelection>(getProperties(), "Type", appearance.materialType);
    appearance.texture = getValueOr<EntityPropertiesSelection>(getProperties(), "Texture", appearance.texture);
    return appearance;
}

void EntityGeometry::updateAppearance()
{
    bool changed = false;
    // The operator |= does not short-circuit, so all three marks are cleared in one pass. A mark
    // left behind would send the same appearance again at the next update.
    for (const char* name : {"Color", "Type", "Texture"})
        changed |= takeUpdateMark(getProperties(), name);
    if (!changed)
        return;

    bv::JsonDocument message;
    message.add(bv::keys::Action, bv::actions::shapeViewer::UpdateColor).add(bv::keys::model::EntityID, getEntityID());
    // The message carries the whole appearance, even if only one of the three properties was
    // edited.
    getAppearance().addToMessage(message);
    sendToViewer(message);
}

void EntityGeometry::updateDimensionProperties()
{
    bool moved = false;
    bool reshaped = false;
    for (EntityPropertiesBase* property : getProperties().getListOfPropertiesWhichNeedUpdate()) {
        // Only doubles count here, and marks on other types stay set. An edit of "#Position X"
        // sets `moved`; a double outside the placement sets `reshaped`.
        if (property->getType() == EntityPropertiesBase::DOUBLE) {
            property->resetNeedsUpdate();
            (isTransformProperty(property->getName()) ? moved : reshaped) = true;
        }
    }
    // Both flags are written at every update, so a false one also wipes out the result of the
    // previous edit.
    for (const auto& [name, value] : {std::pair("transformNeedsUpdate", moved), {"geometryNeedsUpdate", reshaped}}) {
        if (auto* flag = getProperties().getProperty<EntityPropertiesBoolean>(name)) {
            flag->setValue(value);
            // The flag is a result and not an edit, so it must not carry a mark into the next
            // update.
            flag->resetNeedsUpdate();
        }
    }
}

bool EntityGeometry::updatePropertyVisibilities()
{
    EntityProperties& properties = getProperties();
    // The fallbacks below equal the defaults in createMeshProperties, so an absent switch acts
    // like one that was never edited.
    const auto isOn = [&properties](const char* name, bool fallback) {
        return getValueOr<EntityPropertiesBoolean>(properties, name, fallback);
    };
    // The conditions build on each other: `local` needs `considered`, and `curvature` needs
    // `local`. If meshing is off, the whole refinement group is hidden. The edge lengths depend on
    // `anisotropic` alone: either the single length shows or the three along the axes.
    const bool considered = isOn("Consider for meshing", true);
    const bool anisotropic = isOn("Anisotropic edge length", false);
    const bool local = considered && getValueOr<EntityPropertiesSelection>(properties, "Mesh refinement",
                                                                           std::string()) != "Global setting";
    const bool curvature = local && isOn("Curvature refinement", true);
    const std::pair<const char*, bool> visibilities[] = {
        {"Mesh priority", considered},
        {"Mesh refinement", considered},
        {"Curvature refinement", local},
        {"Number of steps per circle", curvature},
        {"Minimum curvature refinement radius", curvature},
        {"Maximum deviation of mesh from shape", curvature},
        {"Maximum edge length", !anisotropic},
        {"Maximum edge length X", anisotropic},
        {"Maximum edge length Y", anisotropic},
        {"Maximum edge length Z", anisotropic},
        {"Edge singularity refinement", local},
        {"Edge refinement factor", local && isOn("Edge singularity refinement", true)},
    };

    bool changed = false;
    for (const auto& [name, visible] : visibilities) {
        if (EntityPropertiesBase* property = properties.getProperty(name)) {
            // updateVisible stands on the right of |=, so it runs for each property even after a
            // change was found.
            changed |= property->updateVisible(visible);
            property->resetNeedsUpdate();
        }
    }
    // These are not in the table, but their marks are used up too.
    for (const char* name : {"Consider for meshing", "Anisotropic edge length", "Material"})
        takeUpdateMark(properties, name);
    return changed;
}

void EntityGeometry::getTransformation(std::vector<double>& matrix) const
{
    // Three rows of four numbers come from the placement, and the fixed last row makes them 16.
    // They are added behind whatever the vector already holds.
    const std::vector<double> rows = bv::toMatrixRows(getPlacement(getProperties()));
    matrix.insert(matrix.end(), rows.begin(), rows.end());
    matrix.insert(matrix.end(), {0.0, 0.0, 0.0, 1.0});
}

void EntityGeometry::setTransformation(const std::vector<double>& matrix)
{
    // Text and double must both exist for all seven names. Otherwise nothing is written, and the
    // matrix is not even examined.
    const auto exists = [this](const char* name) {
        return getProperties().propertyExists(name) && getProperties().propertyExists(twinOf(name));
    };
    if (!std::ranges::all_of(c_placementNames, exists))
        return;

    const gp_Trsf placement = bv::fromMatrixRows(matrix);
    const gp_XYZ& position = placement.TranslationPart();
    gp_XYZ axis;
    double angle = 0.0;
    placement.GetRotation(axis, angle);
    // For a quarter turn about Z and a shift by 10 along X, the values are 10, 0, 0 for the
    // position, 0, 0, 1 for the axis and 90 for the angle.
    setPlacement(getProperties(),
                 {position.X(), position.Y(), position.Z(), axis.X(), axis.Y(), axis.Z(), angle * c_degreesPerRadian});
}

void EntityGeometry::resetTransformation()
{
    // The empty braces give seven zeros, which getPlacement reads as the identity.
    setPlacement(getProperties(), {});
}

double EntityGeometry::evaluateExpressionDouble(const std::string& text)
{
    if (const std::optional<double> number = bv::NumberText::parsePrefix<double>(text))
        return *number;
    // Only a number that is too large or too small fails although it begins with a digit.
    const size_t start = text.find_first_not_of(" \t\n\v\f\r");
    // Cuts the text off after its first digit, to see whether a number begins there. "-1e999"
    // leaves "-1", which parses, so the number was out of range. "abc1" stays whole and does not
    // parse. For "abc", which has no digit, npos + 1 wraps round to 0. The last two are invalid
    // arguments.
    const size_t length = start == std::string::npos ? 0 : text.find_first_of("0123456789", start) - start + 1;
    if (length > 0 && bv::NumberText::parse<double>(text.substr(start, length)))
        throw std::out_of_range("stod argument out of range");
    throw std::invalid_argument("invalid stod argument");
}
