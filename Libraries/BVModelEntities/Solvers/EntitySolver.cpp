/*
 * Gives the solver entities their shared behaviour: a node in the viewer's tree, a context menu
 * entry, and helpers for properties that several kinds have in common. The derived kinds call
 * these helpers from their own createProperties and name their button through getRunButton.
 */
#include "BVModelEntities/Solvers/EntitySolver.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Setup/TriggerEntry.h"

BV_REGISTER_ENTITY(EntitySolver);

EntitySolver::EntitySolver(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : SettingsContainer(id, parent, observer, modelState)
{
    setDefaultIcons("Default/SolverVisible", "Default/SolverHidden");
}

void EntitySolver::addVisualizationNodes()
{
    if (!getCreateVisualizationItem())
        return;

    // An entity without a name sends no node of its own, but its children are still asked to add
    // theirs.
    if (!getName().empty()) {
        bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddContainer);
        sendToViewer(message.add(bv::keys::tree::RequiresGlobalTransformation, true));
    }
    for (EntityBase* child : getChildrenList())
        child->addVisualizationNodes();
}

void EntitySolver::fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu)
{
    // A kind that does not override getRunButton returns an empty path, and then the menu holds
    // only the inherited entries.
    if (const std::string button = getRunButton(); !button.empty())
        bv::addTriggerEntry(menu, "Run", button);
    EntityContainer::fillContextMenu(request, menu);
}

void EntitySolver::createMeshProperty(const std::string& folderName, bv::UID folderID, const std::string& meshName,
                                      bv::UID meshID)
{
    PropertyDefiner(getProperties(), "General").addEntityList("Mesh", folderName, folderID, meshName, meshID);
}

void EntitySolver::createBoundaryProperties(const PropertyDefiner& group)
{
    for (const char* side : {"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"})
        group.addSelection(side, {"PEC", "PMC", "MUR", "PML_8"}, "PEC");
}
