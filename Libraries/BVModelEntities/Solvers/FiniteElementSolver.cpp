/*
 * Defines the settings that the electrostatic finite-element solvers share, and shows the boundary
 * potential for that problem type.
 */
#include "BVModelEntities/Solvers/FiniteElementSolver.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

void FiniteElementSolver::createProperties(const std::string& meshFolderName, bv::UID meshFolderID,
                                           const std::string& meshName, bv::UID meshID)
{
    createMeshProperty(meshFolderName, meshFolderID, meshName, meshID);

    // The category comes from the derived kind through a pure virtual method, so createProperties
    // must not be called from this class's constructor.
    const PropertyDefiner general(getProperties(), "General", getDefaultCategory());
    general.addSelection("Problem type", {"Electrostatics"}, "Electrostatics");
    general.inGroup("Electrostatics").addDouble("Boundary potential", 0.0);
    general.inGroup("Specials").addBool("Debug", false);
    // Runs adaptProperties, which looks properties up by name, so they must all be defined before.
    updateFromProperties();
}

bool FiniteElementSolver::adaptProperties()
{
    const bool isElectrostatic = PropertyHelper::getSelectionPropertyValue(this, "Problem type") == "Electrostatics";
    return getProperties().updateVisibility({"Boundary potential"}, isElectrostatic);
}
