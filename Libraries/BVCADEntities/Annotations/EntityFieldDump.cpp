/*
 * Offers the settings for recording a field: which quantity, at which frequencies, in which part
 * of space and how densely. All properties are created once, and afterwards they are merely shown
 * or hidden according to the type, the "Subrange" switch and the subsampling mode. The names are
 * the link between the two steps, so a renamed property has to be changed in both methods.
 */
#include "BVCADEntities/Annotations/EntityFieldDump.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

BV_REGISTER_ENTITY(EntityFieldDump);

EntityFieldDump::EntityFieldDump(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : EntityFieldMonitor(id, parent, observer, modelState)
{
    // The order matters. `updatePropertyVisibilities` gives up when its three deciding properties
    // are missing, and a new dump would then show the settings that its defaults are meant to
    // hide.
    createProperties();
    updatePropertyVisibilities();
}

void EntityFieldDump::createProperties()
{
    // The ending in brackets is more than a label: the visibility of the frequencies depends on
    // it. A new type recorded per frequency must end in exactly "(Frequency Domain)".
    const std::vector<std::string> types{"Electric Field (Frequency Domain)",
                                         "Magnetic Field (Frequency Domain)",
                                         "Electric Current Density (Frequency Domain)",
                                         "Total Current Density (Frequency Domain)",
                                         "Electric Field (Time Domain)",
                                         "Magnetic Field (Time Domain)",
                                         "Electric Current Density (Time Domain)",
                                         "Total Current Density (Time Domain)",
                                         "Local SAR (Frequency Domain)",
                                         "1 g Averaged SAR (Frequency Domain)",
                                         "10 g Averaged SAR (Frequency Domain)",
                                         "SAR Raw Data (Frequency Domain)"};
    const PropertyDefiner general(getProperties(), "General", "FieldDump");
    general.addSelection("Type", types, types.front());
    addFrequenciesProperty(general);

    const PropertyDefiner range = general.inGroup("Range");
    // Off by default, so the six limits below start out hidden.
    range.addBool("Subrange", false);
    for (const char* name : {"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"})
        range.addDouble(name, 0.0).setGroupChanges(true);

    const PropertyDefiner subsampling = general.inGroup("Subsampling");
    // Both sets of settings below exist in each mode. "None" hides the two of them, and the other
    // modes show one each.
    subsampling.addSelection("Mode", {"None", "Index based", "Resolution based"}, "None");
    for (const char* name : {"Step x", "Step y", "Step z"}) {
        subsampling.addCount(name, 1, 1)
            .setGroupChanges(true)
            .setToolTip(
                "Specify index based stepwidth for recording.\nExamples: 1 means full resolution, 2 means every second "
                "sample");
    }
    // Negative resolutions are ruled out by the lower bound of 0, which is also the default.
    for (const char* name : {"Resolution x", "Resolution y", "Resolution z"})
        subsampling.addDouble(name, 0.0, 0.0, std::numeric_limits<double>::max())
            .setGroupChanges(true)
            .setToolTip("Specify spatial resolution for recording.");
}

bool EntityFieldDump::updatePropertyVisibilities()
{
    EntityProperties& properties = getProperties();
    const auto* type = properties.getProperty<EntityPropertiesSelection>("Type");
    const auto* subrange = properties.getProperty<EntityPropertiesBoolean>("Subrange");
    const auto* mode = properties.getProperty<EntityPropertiesSelection>("Mode");
    if (!type || !subrange || !mode)
        return false;

    // "Magnetic Field (Time Domain)" hides the frequencies, and "Local SAR (Frequency Domain)"
    // shows them. Hiding leaves the values alone, so they are back when the type changes again.
    bool changed = properties.updateVisibility({"Frequencies"}, type->getValue().ends_with("(Frequency Domain)"));
    // The results are joined with `|=`, which does not stop at the first true, so each group is
    // brought up to date in one call.
    changed |= properties.updateVisibility({"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"}, subrange->getValue());
    changed |= properties.updateVisibility({"Step x", "Step y", "Step z"}, mode->getValue() == "Index based");
    changed |= properties.updateVisibility({"Resolution x", "Resolution y", "Resolution z"},
                                           mode->getValue() == "Resolution based");
    return changed;
}
