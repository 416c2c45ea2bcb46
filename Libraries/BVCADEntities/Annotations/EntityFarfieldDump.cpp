/*
 * Offers the settings for recording a far field: a type, the frequencies, and for each of the two
 * angles a cut, a range and a number of steps. Both angles run through the same code, driven by a
 * small table. The chosen type decides which of these properties are visible and which limits are
 * locked.
 */
#include "BVCADEntities/Annotations/EntityFarfieldDump.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

BV_REGISTER_ENTITY(EntityFarfieldDump);

namespace {

struct FarfieldAngle {
    const char* name;
    /// The type in which the angle is constant.
    const char* cutType;
    double cut;
    double fullRange;
    int steps;

    // For phi and the suffix "steps" this gives "Phi steps". Creation and lookup both use it, so
    // the names cannot drift apart.
    std::string getProperty(const char* suffix) const { return std::string(name) + ' ' + suffix; }
};

constexpr char c_fullSphere[] = "2D";
constexpr FarfieldAngle c_phi{"Phi", "1D (Phi constant)", 0.0, 360.0, 20};
constexpr FarfieldAngle c_theta{"Theta", "1D (Theta constant)", 90.0, 180.0, 10};

} // namespace

EntityFarfieldDump::EntityFarfieldDump(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityFieldMonitor(id, parent, observer, modelState)
{
    // The properties must exist first: without "Type" the second call returns at once and would
    // leave all of them visible.
    createProperties();
    updatePropertyVisibilities();
}

void EntityFarfieldDump::createProperties()
{
    const PropertyDefiner general(getProperties(), "General", "FarfieldDump");
    general.addSelection("Type", {c_fullSphere, c_phi.cutType, c_theta.cutType}, c_fullSphere);
    addFrequenciesProperty(general);

    for (const FarfieldAngle& angle : {c_phi, c_theta}) {
        const PropertyDefiner group(getProperties(), angle.name, "FieldDump");
        group.addDouble(angle.getProperty("cut (deg.)"), angle.cut).setGroupChanges(true);
        group.addDouble(angle.getProperty("min (deg.)"), 0.0).setGroupChanges(true);
        group.addDouble(angle.getProperty("max (deg.)"), angle.fullRange).setGroupChanges(true);
        group.addCount(angle.getProperty("steps"), angle.steps, 1).setGroupChanges(true);
    }
}

bool EntityFarfieldDump::updatePropertyVisibilities()
{
    const auto* type = getProperties().getProperty<EntityPropertiesSelection>("Type");
    if (!type)
        return false;

    bool changed = false;
    for (const FarfieldAngle& angle : {c_phi, c_theta}) {
        // With "1D (Phi constant)", phi shows its cut alone, while theta shows its limits and
        // steps.
        const bool isConstant = type->getValue() == angle.cutType;
        const std::string min = angle.getProperty("min (deg.)");
        const std::string max = angle.getProperty("max (deg.)");
        changed |= getProperties().updateVisibility({angle.getProperty("cut (deg.)")}, isConstant);
        changed |= getProperties().updateVisibility({min, max, angle.getProperty("steps")}, !isConstant);
        // In the "2D" type the limits are locked to the full range, 0 to 360 for phi and 0 to 180
        // for theta. `|=` evaluates its right side even when `changed` is already true, so no
        // update is skipped.
        changed |= updatePropertyReadOnly(min, type->getValue() == c_fullSphere, 0.0);
        changed |= updatePropertyReadOnly(max, type->getValue() == c_fullSphere, angle.fullRange);
    }
    return changed;
}

bool EntityFarfieldDump::updatePropertyReadOnly(const std::string& name, bool readOnly, double value)
{
    auto& limit = getProperties().require<EntityPropertiesDouble>(name);
    // Returning here protects the user's input. A theta maximum of 90 in a 1D type survives
    // further calls, and gives way to 180 once "2D" locks it.
    if (limit.getReadOnly() == readOnly)
        return false;
    limit.setValue(value).setReadOnly(readOnly);
    return true;
}
