/*
 * Defines the settings of a tetrahedral mesh, and keeps their visibility and the mesh's modified
 * state in step with edits. createProperties has to run before the settings exist, after which
 * updateFromProperties handles changes by marking the mesh and then adjusting what is shown.
 * Releasing passes to the mesh data, and reading from the database ends by linking the items below
 * the mesh back to it.
 */
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetItem.h"

#include <limits>

BV_REGISTER_ENTITY(EntityMeshTet);

namespace {

/// Lengths, radii and counts of steps that are used only when above 0 are never negative.
constexpr double c_noLimit = std::numeric_limits<double>::max();

} // namespace

EntityMeshTet::EntityMeshTet(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : MeshWithData(id, parent, observer, modelState)
{
    setDefaultIcons("Default/TetrahedralMeshVisible", "Default/TetrahedralMeshHidden");
}

void EntityMeshTet::createProperties(const std::string& materialsFolder, bv::UID materialsFolderID)
{
    const PropertyDefiner background(getProperties(), "Background", "Tetrahedral Meshing");
    background.addSelection("Bounding sphere mode", {"Relative", "Absolute"}, "Relative");
    background.addDouble("Bounding sphere radius", 0.0, 0.0, c_noLimit);
    background.addDoubleAbove("Steps on bounding sphere circumference", 20.0, 0.0);
    background.addEntityList("Bounding sphere material", materialsFolder, materialsFolderID);

    const PropertyDefiner stepWidth = background.inGroup("Base step width");
    stepWidth.addDoubleAbove("Maximum edge length", 1e22, 0.0);
    stepWidth.addDouble("Number of steps along diagonal", 10.0, 0.0, c_noLimit);

    const PropertyDefiner curvature = background.inGroup("Curvature refinement");
    curvature.addBool("Curvature refinement", true);
    curvature.addDouble("Maximum deviation of mesh from shape", 0.0, 0.0, c_noLimit);
    curvature.addCount("Number of steps per circle", 6, 1);
    curvature.addDouble("Minimum curvature refinement radius", 0.0, 0.0, c_noLimit);

    const PropertyDefiner refinement = background.inGroup("Additional refinement");
    refinement.addString("List of refinements");
    refinement.addDouble("Radius for point refinements", 0.0, 0.0, c_noLimit);
    refinement.addDouble("Maximum edge length for refinements", 0.0, 0.0, c_noLimit);

    const PropertyDefiner model = background.inGroup("Model creation");
    model.addBool("Store geometry", false);
    model.addBool("Check for missing materials", true);
    model.addBool("Use mesh priorities", true);
    model.addBool("Merge shapes", true);
    model.addDouble("Geometric tolerance", 0.0, 0.0, c_noLimit);

    const PropertyDefiner algorithm = background.inGroup("Algorithm");
    // The choices come from the class constant, and its first entry, "Low (1)", is the default.
    // Reordering that array would change the default as well.
    algorithm.addSelection("Element order", elementOrders, elementOrders[0]);
    algorithm.addSelection(
        "2D mesh algorithm",
        {"MeshAdapt (most robust)", "Automatic", "Delauney (fastest)", "Frontal-Delauney (high quality)"}, "Automatic");
    algorithm.addSelection("3D mesh algorithm", {"Delauney", "HXT"}, "Delauney");
    algorithm.addBool("Optimization", false);
    algorithm.addSelection("Proximity meshing", {"None", "Check Self-intersections", "Fix Self-intersections"}, "None");
    algorithm.addBool("Distance based refinement", true);
    algorithm.addBool("Verbose", false);

    // The settings are looked up by name, so this must follow their creation. The reset comes
    // last, so that neither the initial values nor the visibility changes count as edits in the
    // next updateFromProperties.
    updatePropertyVisibilities();
    getProperties().forceResetUpdateForAllProperties();
}

bool EntityMeshTet::updatePropertyVisibilities()
{
    // When the switch is absent, the settings that depend on it are shown.
    const auto* refinement = getProperties().getProperty<EntityPropertiesBoolean>("Curvature refinement");
    bool changed = false;
    for (const char* name : {"Number of steps per circle", "Minimum curvature refinement radius",
                             "Maximum deviation of mesh from shape"}) {
        // A setting that is not there is skipped, so this also works on a mesh whose properties
        // have not been created.
        if (EntityPropertiesBase* setting = getProperties().getProperty(name)) {
            // The compound assignment evaluates the call on each pass. A short-circuiting "or"
            // would stop updating the rest after the first change.
            changed |= setting->updateVisible(!refinement || refinement->getValue());
            // Keeps a mere change of visibility from marking the mesh as modified later. It also
            // drops a pending edit of this setting, so callers must look for edits before they
            // come here.
            setting->resetNeedsUpdate();
        }
    }
    return changed;
}

bool EntityMeshTet::updateFromProperties()
{
    // Has to precede updatePropertyVisibilities, which resets the flags of the three curvature
    // settings. In the other order, an edit of "Number of steps per circle" alone would not mark
    // the mesh as modified.
    if (getProperties().anyPropertyNeedsUpdate())
        setModified();
    // The result reports a change of visibility, not whether the mesh was modified.
    return updatePropertyVisibilities();
}

void EntityMeshTet::releaseMeshData()
{
    // With a null result there is nothing to free, and the call has no further effect.
    if (EntityMeshTetData* data = storeIdentifiedMeshData())
        data->releaseMeshData();
}

void EntityMeshTet::fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu)
{
    fillMeshMenu(request, menu, "Mesh/Tet Mesh/Update Tet Mesh");
}

void EntityMeshTet::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    MeshWithData::readSpecificDataFromDataBase(document, entityMap);
    // The base class must have read its part first, since the items are found among the children.
    // They may lie at any depth, and the cast passes over the folders and other entities between
    // them.
    for (EntityBase* descendant : getAllChildren()) {
        if (auto* item = dynamic_cast<EntityMeshTetItem*>(descendant))
            item->setMesh(this);
    }
}
