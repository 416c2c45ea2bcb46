/*
 * Turns the named properties of a mesh entity into plain values for a run, and the refinement text
 * into surface numbers and points. TetMeshSettings::read looks properties up by name, either
 * insisting on them or falling back to a default, and translates selection texts into numbers. Its
 * range checks come last, so a missing property or an unknown 2D algorithm is reported before a
 * number out of range. Errors are thrown as std::string, which a handler for std::exception does
 * not catch.
 */
#include "VolumeMesherService/Pipeline/TetMeshSettings.h"

#include "BVCore/Text/String.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>

namespace bv::tetMesher {

namespace {

/// Looks a property up by its name alone; the group does not matter.
template <typename Kind>
const Kind* find(const EntityBase& mesh, std::string_view name)
{
    return mesh.getProperties().getProperty<Kind>(name);
}

// For properties without which the run cannot go on. The plain auto return type drops any
// reference, so the caller gets its own copy of the value.
template <typename Kind>
auto required(const EntityBase& mesh, std::string_view name)
{
    const Kind* const property = find<Kind>(mesh, name);
    if (!property)
        throw std::string("ERROR: The mesh has no valid property \"") + std::string(name) + "\".\n";
    return property->getValue();
}

// Value is deduced from the fallback, which therefore fixes the result type: 12.0 gives a double.
// Text fallbacks are wrapped in std::string because a bare literal would make Value a character
// pointer.
template <typename Kind, typename Value>
Value optional(const EntityBase& mesh, std::string_view name, Value fallback)
{
    const Kind* const property = find<Kind>(mesh, name);
    return property ? Value(property->getValue()) : fallback;
}

/// A mesh stored before its settings had their ranges may hold any number; one that gmsh would take for another
/// (no refinement for 0 steps, a size of 0) is refused by its name.
void refuseBelow(std::string_view name, double value, double least, bool isExclusive)
{
    // With a least of 0, the value 0 passes the inclusive test and fails the exclusive one. The
    // test asks what is accepted, not what is refused, so NaN, for which both comparisons are
    // false, is refused too.
    if (isExclusive ? value > least : value >= least)
        return;
    throw std::string("ERROR: \"") + std::string(name) + "\" of the mesh is " + NumberText::toText(value) +
        "; it must be " + (isExclusive ? "above " : "at least ") + NumberText::toText(least) + ".\n";
}

/// A point is three numbers, which may stand in brackets and be separated by commas, and nothing else.
std::optional<std::array<double, 3>> readPoint(std::string_view entry)
{
    std::string numbers(entry);
    // Brackets are removed only as a pair. A single one stays in the text and makes the reading
    // below fail.
    if (numbers.starts_with('(') && numbers.ends_with(')'))
        numbers = numbers.substr(1, numbers.size() - 2);
    // Commas become blanks, so "(1, 2.5, 0)" and "1 2.5 0" both give the point 1, 2.5, 0.
    std::ranges::replace(numbers, ',', ' ');
    std::istringstream in(numbers);
    // The classic locale keeps "." as the decimal separator, whatever global locale the process
    // has set.
    in.imbue(std::locale::classic());
    std::array<double, 3> point{};
    std::string rest;
    // Reading into rest has to fail: if it succeeds, something follows the third number, as in "1
    // 2 3 4", and the entry is no point.
    if (!(in >> point[0] >> point[1] >> point[2]) || (in >> rest))
        return std::nullopt;
    if (!std::ranges::all_of(point, [](double c) { return std::isfinite(c); }))
        return std::nullopt;
    return point;
}

// Matches the whole text exactly, so the spellings in the table must stay equal to the selection
// texts of the property. An unknown text throws instead of falling back to some algorithm.
int32_t algorithm2DNumber(const std::string& text)
{
    static constexpr std::pair<const char*, int32_t> algorithms[] = {{"MeshAdapt (most robust)", 1},
                                                                     {"Automatic", 2},
                                                                     {"Delauney (fastest)", 5},
                                                                     {"Frontal-Delauney (high quality)", 6},
                                                                     {"BAMG (anisotropic)", 7}};
    for (const auto& [name, number] : algorithms)
        if (text == name)
            return number;
    throw std::string("ERROR: Unknown 2D mesh algorithm: ") + text + "\n";
}

} // namespace

// Splits at ";" only, which leaves the commas inside a point alone. For "3; 5; (1, 2.5, 0)" the
// surfaces become 3 and 5 and the points hold one entry. A repeated surface number is kept once,
// while repeated points all stay, in the order of the text.
RefinementList RefinementList::read(std::string_view text)
{
    RefinementList list;
    for (const std::string& piece : String::split(text, ';')) {
        const std::string entry = String::trim(piece);
        if (entry.empty())
            continue;
        int surface = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), surface);
        // The number must fill the entire entry: "3.5" stops at the dot and "3 4" at the blank, so
        // neither counts as surface 3. Such entries, as well as 0, negative numbers and numbers
        // too large for int, go on to readPoint and are refused there for lack of three
        // coordinates.
        if (error == std::errc() && end == entry.data() + entry.size() && surface > 0) {
            list.surfaces.insert(surface);
        } else if (const std::optional<std::array<double, 3>> point = readPoint(entry)) {
            list.points.push_back(*point);
        } else {
            throw "ERROR: \"List of refinements\" of the mesh holds \"" + entry +
                "\", which is neither a surface number such as 3 nor a point such as (1, 2.5, 0); separate the "
                "entries with \";\".\n";
        }
    }
    return list;
}

TetMeshSettings TetMeshSettings::read(const EntityBase& mesh)
{
    TetMeshSettings settings;
    const auto* const sphereMode = find<EntityPropertiesSelection>(mesh, "Bounding sphere mode");
    // Absolute is the default: a missing property or any text other than "Relative" selects it.
    settings.absoluteBoundingSphere = !sphereMode || sphereMode->getValue() != "Relative";
    settings.boundingSphereRadius = required<EntityPropertiesDouble>(mesh, "Bounding sphere radius");
    settings.stepsOnSphereCircumference =
        optional<EntityPropertiesDouble>(mesh, "Steps on bounding sphere circumference", 12.0);
    // Stays null when the property is absent, and MeshMaterialMap::loadMaterials then asks for no
    // sphere material.
    settings.boundingSphereMaterial = find<EntityPropertiesEntityList>(mesh, "Bounding sphere material");

    settings.maxEdgeLength = required<EntityPropertiesDouble>(mesh, "Maximum edge length");
    settings.stepsAlongDiagonal = required<EntityPropertiesDouble>(mesh, "Number of steps along diagonal");

    settings.curvatureRefinement = required<EntityPropertiesBoolean>(mesh, "Curvature refinement");
    settings.maxDeviation = required<EntityPropertiesDouble>(mesh, "Maximum deviation of mesh from shape");
    settings.stepsPerCircle = required<EntityPropertiesInteger>(mesh, "Number of steps per circle");
    settings.minCurvatureRadius = required<EntityPropertiesDouble>(mesh, "Minimum curvature refinement radius");

    settings.refinementList = required<EntityPropertiesString>(mesh, "List of refinements");
    // The parsed list is dropped on purpose; the call serves to throw on a bad entry while the
    // settings are still being read. Only the text is kept.
    RefinementList::read(settings.refinementList);
    settings.pointRefinementRadius = required<EntityPropertiesDouble>(mesh, "Radius for point refinements");
    settings.maxEdgeLengthForRefinements =
        required<EntityPropertiesDouble>(mesh, "Maximum edge length for refinements");

    settings.storeGeometry = optional<EntityPropertiesBoolean>(mesh, "Store geometry", true);
    settings.checkMissingMaterials = optional<EntityPropertiesBoolean>(mesh, "Check for missing materials", false);
    settings.useMeshPriorities = required<EntityPropertiesBoolean>(mesh, "Use mesh priorities");
    settings.mergeShapes = required<EntityPropertiesBoolean>(mesh, "Merge shapes");
    settings.geometricTolerance = optional<EntityPropertiesDouble>(mesh, "Geometric tolerance", 0.0);

    const std::string order =
        optional<EntityPropertiesSelection>(mesh, "Element order", std::string(EntityMeshTet::elementOrders[0]));
    const auto& orders = EntityMeshTet::elementOrders;
    const auto chosen = std::ranges::find(orders, order);
    // The order is the position in elementOrders plus one, so the first text gives 1 and the
    // second 2. An unknown text gives 1 rather than an error, which makes the sequence of that
    // array significant.
    settings.elementOrder = chosen == orders.end() ? 1 : static_cast<int>(chosen - orders.begin()) + 1;
    settings.algorithm2D = algorithm2DNumber(required<EntityPropertiesSelection>(mesh, "2D mesh algorithm"));
    // Any text other than "HXT" gives 1, unlike the 2D algorithm, where an unknown text throws.
    settings.algorithm3D =
        optional<EntityPropertiesSelection>(mesh, "3D mesh algorithm", std::string("Delauney")) == "HXT" ? 10 : 1;
    settings.optimize = optional<EntityPropertiesBoolean>(mesh, "Optimization", true);
    const std::string proximity = optional<EntityPropertiesSelection>(mesh, "Proximity meshing", std::string("None"));
    // Unknown texts end up as None, the same as a missing property.
    settings.proximityMode = proximity == "Check Self-intersections" ? ProximityMode::CheckSelfIntersections
                             : proximity == "Fix Self-intersections" ? ProximityMode::FixSelfIntersections
                                                                     : ProximityMode::None;
    settings.distanceBasedRefinement = optional<EntityPropertiesBoolean>(mesh, "Distance based refinement", false);
    settings.verbose = required<EntityPropertiesBoolean>(mesh, "Verbose");

    // The edge length must be above 0, while 0 steps along the diagonal or a sphere radius of 0 is
    // accepted.
    refuseBelow("Maximum edge length", settings.maxEdgeLength, 0, true);
    refuseBelow("Number of steps along diagonal", settings.stepsAlongDiagonal, 0, false);
    refuseBelow("Bounding sphere radius", settings.boundingSphereRadius, 0, false);
    // 0 leaves each of these unused; below 0 they mean nothing.
    refuseBelow("Maximum deviation of mesh from shape", settings.maxDeviation, 0, false);
    refuseBelow("Minimum curvature refinement radius", settings.minCurvatureRadius, 0, false);
    refuseBelow("Maximum edge length for refinements", settings.maxEdgeLengthForRefinements, 0, false);
    refuseBelow("Radius for point refinements", settings.pointRefinementRadius, 0, false);
    refuseBelow("Geometric tolerance", settings.geometricTolerance, 0, false);
    // Checked only when there is a sphere, so a mesh with radius 0 and 0 steps is still accepted.
    if (settings.boundingSphereRadius > 0)
        refuseBelow("Steps on bounding sphere circumference", settings.stepsOnSphereCircumference, 0, true);
    // The step count matters only with curvature refinement on; with it off, even 0 or a negative
    // count passes.
    if (settings.curvatureRefinement)
        refuseBelow("Number of steps per circle", settings.stepsPerCircle, 1, false);
    return settings;
}

} // namespace bv::tetMesher
