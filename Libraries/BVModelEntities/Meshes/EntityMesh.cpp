/*
 * Fills the context menu that meshes share: an update button that triggers the tool bar button
 * named by the caller, the mesh-only view, then the entries of the container base.
 */
#include "BVModelEntities/Meshes/EntityMesh.h"

#include "BVGui/Menus/MenuCfg.h"

void EntityMesh::fillMeshMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu, const std::string& updateButton)
{
    menu.addButton("Update", "Update", "ContextMenu/Run.png", bv::MenuButtonCfg::TriggerButton)
        ->setTriggerButton(updateButton);
    menu.addSeparator();
    menu.addButton("Show Mesh Only", "Show Mesh Only", "ContextMenu/ShowMeshOnly.png", bv::MenuButtonCfg::TriggerButton)
        ->setTriggerButton("View/Visibility/Show Mesh Only");
    EntityContainer::fillContextMenu(request, menu);
}
