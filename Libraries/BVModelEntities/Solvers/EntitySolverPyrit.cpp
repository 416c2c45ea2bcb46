/*
 * Defines a Pyrit run that either executes a script or solves an electrostatic problem on a mesh.
 * createProperties adds the settings of both, and adaptProperties shows those that fit the problem
 * type.
 */
#include "BVModelEntities/Solvers/EntitySolverPyrit.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntitySolverPyrit);

void EntitySolverPyrit::createProperties(const std::string& meshFolderName, bv::UID meshFolderID,
                                         const std::string& meshName, bv::UID meshID,
                                         const std::string& scriptFolderName, bv::UID scriptFolderID,
                                         const std::string& scriptName, bv::UID scriptID)
{
    const PropertyDefiner general(getProperties(), "General", "PyritSolver");
    general.addSelection("Problem type", {"Custom", "Electrostatics"}, "Custom");
    createMeshProperty(meshFolderName, meshFolderID, meshName, meshID);
    // Uses a definer without the category "PyritSolver", just as createMeshProperty does for the
    // mesh.
    PropertyDefiner(getProperties(), "General")
        .addEntityList("Script", scriptFolderName, scriptFolderID, scriptName, scriptID);
    general.inGroup("Electrostatics").addDouble("Boundary potential", 0.0);
    general.inGroup("Specials").addBool("Debug", false);
    // Applies the visibility for the first time: the default "Custom" shows the script and hides
    // the mesh and the boundary potential.
    updateFromProperties();
}

bool EntitySolverPyrit::adaptProperties()
{
    const std::string problem = PropertyHelper::getSelectionPropertyValue(this, "Problem type");
    // Tests for anything but "Custom", so a further problem type would show the mesh, though not
    // the boundary potential.
    bool changed = getProperties().updateVisibility({"Mesh"}, problem != "Custom");
    changed |= getProperties().updateVisibility({"Script"}, problem == "Custom");
    changed |= getProperties().updateVisibility({"Boundary potential"}, problem == "Electrostatics");
    return changed;
}
