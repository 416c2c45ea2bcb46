/*
 * Sets up the settings of a Cartesian mesh and keeps their visibility in step with their values.
 * createProperties lays them out with defaults and limits and then applies the visibility rules,
 * which updateFromProperties applies again after an edit. The rules find the properties by the
 * same strings under which they were created, so a name has to change in both places. Each rule
 * reports whether it changed anything, and that result travels up to the caller of
 * updateFromProperties.
 */
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesian.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

#include <algorithm>

BV_REGISTER_ENTITY(EntityMeshCartesian);

namespace {

// Used as the only choice, as the default and in the comparison of updateFrequencyVisibility, so
// the three cannot drift apart.
constexpr char c_highFrequencyProblem[] = "Electromagnetics (HF)";

/// The distance for all sides, then one for each side. The kind is "abs" or "rel".
std::vector<std::string> getBoundaryDistanceNames(const std::string& kind)
{
    // The common name has to stay first, since showBoundaryDistances tells it from the six others
    // by its position. For "abs" the list starts with "Boundary distance (abs)" and "Boundary
    // distance at xmin (abs)".
    std::vector<std::string> names{"Boundary distance (" + kind + ")"};
    for (const std::string side : {"xmin", "xmax", "ymin", "ymax", "zmin", "zmax"})
        names.push_back("Boundary distance at " + side + " (" + kind + ")");
    return names;
}

// Applies one flag to the common distance and the other to the six sides. Both may be true, which
// shows all seven.
bool showBoundaryDistances(EntityProperties& properties, const std::string& kind, bool common, bool perSide)
{
    const std::vector<std::string> names = getBoundaryDistanceNames(kind);
    bool changed = false;
    // The |= below does not short-circuit, so every name gets its visibility even after an earlier
    // one has reported a change.
    for (const std::string& name : names)
        changed |= properties.updateVisibility({name}, name == names.front() ? common : perSide);
    return changed;
}

} // namespace

EntityMeshCartesian::EntityMeshCartesian(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                         ModelState* modelState)
    : MeshWithData(id, parent, observer, modelState)
{
    setDefaultIcons("Default/CartesianMeshVisible", "Default/CartesianMeshHidden");
}

namespace {

/// Frequencies, lengths, counts and ratios of steps are never negative.
constexpr double c_noLimit = std::numeric_limits<double>::max();

} // namespace

void EntityMeshCartesian::createProperties(const std::string& materialsFolder, bv::UID materialsFolderID)
{
    const PropertyDefiner general(getProperties(), "General", "Cartesian Meshing");
    general.addSelection("Problem type", {c_highFrequencyProblem}, c_highFrequencyProblem);
    general.addDouble("Maximum frequency", 0.0, 0.0, c_noLimit);

    const PropertyDefiner background = general.inGroup("Background");
    background.addSelection("Background mode", {"Field free", "Extend relative", "Extend absolute"}, "Field free");
    background.addBool("Extend in all directions", true);
    // Two kinds with seven names each make fourteen distances. hasBackgroundProperties expects all
    // of them.
    for (const char* kind : {"abs", "rel"}) {
        // A negative distance would leave the box as it is, without a word.
        for (const std::string& name : getBoundaryDistanceNames(kind))
            background.addDouble(name, 0.0, 0.0, c_noLimit);
    }
    background.addEntityList("Background material", materialsFolder, materialsFolderID);

    const PropertyDefiner stepWidth = general.inGroup("Base step width");
    stepWidth.addDoubleAbove("Steps per wavelength", 15.0, 0.0);
    stepWidth.addDoubleAbove("Maximum edge length", 1e22, 0.0);
    stepWidth.addDouble("Number of steps along diagonal", 10.0, 0.0, c_noLimit);

    const PropertyDefiner lines = general.inGroup("Mesh lines");
    lines.addDoubleAbove("Smallest mesh step ratio", 10.0, 0.0);
    // Neighbouring steps differ by at most this factor; 1 keeps them equal, and below 1 none could be laid.
    lines.addDouble("Mesh equilibration ratio", 2.0, 1.0, c_noLimit);
    lines.addBool("Edge singularity refinement", true);
    lines.addDoubleAbove("Edge refinement factor", 2.0, 0.0);

    const PropertyDefiner algorithm = general.inGroup("Algorithm");
    algorithm.addBool("Conformal meshing", false);
    algorithm.addBool("Visualize matrices", false);

    // The visibilities are settled before the update flags are cleared, so that the new settings
    // do not count as pending edits.
    updatePropertyVisibilities();
    getProperties().forceResetUpdateForAllProperties();
}

bool EntityMeshCartesian::updatePropertyVisibilities()
{
    bool changed = false;
    // The background rule fetches its properties with require, so it may run only when they all
    // exist. The frequency rule shares this condition.
    if (hasBackgroundProperties()) {
        changed |= updateBackgroundVisibility();
        changed |= updateFrequencyVisibility();
    }

    const auto* refinement = getProperties().getProperty<EntityPropertiesBoolean>("Edge singularity refinement");
    auto* factor = getProperties().getProperty<EntityPropertiesDouble>("Edge refinement factor");
    if (refinement && factor)
        changed |= factor->updateVisible(refinement->getValue());
    return changed;
}

bool EntityMeshCartesian::hasBackgroundProperties() const
{
    const EntityProperties& properties = getProperties();
    // Returns the pointer itself, which all_of takes as true when a property of that name and type
    // exists.
    const auto isDouble = [&](const std::string& name) { return properties.getProperty<EntityPropertiesDouble>(name); };
    return properties.getProperty<EntityPropertiesSelection>("Background mode") &&
           properties.getProperty<EntityPropertiesBoolean>("Extend in all directions") &&
           properties.getProperty<EntityPropertiesEntityList>("Background material") &&
           std::ranges::all_of(getBoundaryDistanceNames("abs"), isDouble) &&
           std::ranges::all_of(getBoundaryDistanceNames("rel"), isDouble);
}

// Needs hasBackgroundProperties to have returned true.
bool EntityMeshCartesian::updateBackgroundVisibility()
{
    EntityProperties& properties = getProperties();
    const std::string& mode = properties.require<EntityPropertiesSelection>("Background mode").getValue();
    const bool all = properties.require<EntityPropertiesBoolean>("Extend in all directions").getValue();
    const bool fieldFree = mode == "Field free";
    const bool absolute = mode == "Extend absolute";
    const bool relative = mode == "Extend relative";
    // A mode that is none of the three hides nothing: both flags of both kinds become true, and so
    // does the visibility of the two general settings.
    const bool unknown = !fieldFree && !absolute && !relative;

    bool changed = properties.updateVisibility({"Extend in all directions", "Background material"}, !fieldFree);
    // With "Extend absolute" and all directions on, only "Boundary distance (abs)" of the fourteen
    // distances is shown. With all directions off, the six absolute distances per side take its
    // place.
    changed |= showBoundaryDistances(properties, "abs", unknown || (absolute && all), unknown || (absolute && !all));
    changed |= showBoundaryDistances(properties, "rel", unknown || (relative && all), unknown || (relative && !all));
    return changed;
}

bool EntityMeshCartesian::updateFrequencyVisibility()
{
    // A missing problem type counts as another type than the high-frequency one, so both settings
    // below are hidden.
    const auto* problem = getProperties().getProperty<EntityPropertiesSelection>("Problem type");
    bool changed = false;
    for (const char* name : {"Maximum frequency", "Steps per wavelength"}) {
        if (auto* setting = getProperties().getProperty<EntityPropertiesDouble>(name))
            changed |= setting->updateVisible(problem && problem->getValue() == c_highFrequencyProblem);
    }
    return changed;
}

bool EntityMeshCartesian::updateFromProperties()
{
    // Has to come before the reset below, which clears the flags that this test reads.
    if (getProperties().anyPropertyNeedsUpdate())
        setModified();
    // Covers visibility only: editing a number marks the mesh modified, yet the method returns
    // false if nothing was shown or hidden by it.
    const bool gridChanged = updatePropertyVisibilities();
    getProperties().forceResetUpdateForAllProperties();
    return gridChanged;
}

void EntityMeshCartesian::fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu)
{
    fillMeshMenu(request, menu, "Mesh/Cartesian Mesh/Update Cartesian Mesh");
}
