/*
 * Defines the settings of a finite-difference time-domain run: mesh, frequency range, simulation
 * limits, boundary conditions and a debug switch. The mesh and the boundaries come from helpers of
 * the base class.
 */
#include "BVModelEntities/Solvers/EntitySolverFDTD.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

BV_REGISTER_ENTITY(EntitySolverFDTD);

void EntitySolverFDTD::createProperties(const std::string& meshFolderName, bv::UID meshFolderID,
                                        const std::string& meshName, bv::UID meshID)
{
    createMeshProperty(meshFolderName, meshFolderID, meshName, meshID);

    const PropertyDefiner frequency(getProperties(), "Frequency", "FDTDSolver");
    frequency.addDouble("Start Frequency", 0.0);
    frequency.addDouble("End Frequency", 0.0);

    const PropertyDefiner simulation = frequency.inGroup("Simulation Settings");
    // The default is 10000 steps and the lower bound is 1, so a run of no steps cannot be entered.
    simulation.addCount("Timesteps", 10000, 1);
    simulation.addSelection("Excitation Type", {"Gauss Excitation"}, "Gauss Excitation");
    simulation.addDouble("End Criteria", 1e-5);
    simulation.addCount("Oversampling", 6, 1);

    createBoundaryProperties(frequency.inGroup("Boundary Conditions"));
    frequency.inGroup("Specials").addBool("Debug", false);
    // Goes last, so that the update marks of all the properties above are cleared.
    updateFromProperties();
}
