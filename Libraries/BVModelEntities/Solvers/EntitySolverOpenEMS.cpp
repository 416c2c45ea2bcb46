/*
 * Defines the settings of an openEMS run: mesh, excitation, simulation limits, boundary conditions
 * and a debug switch. The mesh and the boundaries come from helpers of the base class, and the
 * other settings are added here.
 */
#include "BVModelEntities/Solvers/EntitySolverOpenEMS.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

BV_REGISTER_ENTITY(EntitySolverOpenEMS);

void EntitySolverOpenEMS::createProperties(const std::string& meshFolderName, bv::UID meshFolderID,
                                           const std::string& meshName, bv::UID meshID)
{
    createMeshProperty(meshFolderName, meshFolderID, meshName, meshID);

    const PropertyDefiner excitation(getProperties(), "Excitation", "OpenEMSSolver");
    excitation.addSelection("Type", {"Gaussian"}, "Gaussian");
    // The lower bound 0 excludes negative frequencies; the largest double as upper bound sets no
    // practical limit.
    excitation.addDouble("Fmin", 0.0, 0.0, std::numeric_limits<double>::max())
        .setToolTip("Minimum excitation frequency");
    excitation.addDouble("Fmax", 0.0, 0.0, std::numeric_limits<double>::max())
        .setToolTip("Maximum excitation frequency");
    excitation.addCount("Fsamples", 201, 1).setToolTip("Number of frequency samples");
    // One text holds several excitations. In "1, 1+2(0.5)" the first excites port 1 alone, and the
    // second excites ports 1 and 2 together, port 1 with the default amplitude 1.0 and port 2 with
    // 0.5.
    excitation.addString("Ports").setToolTip(
        "List of excitation ports.\n"
        "Use comma (,) to separate multiple excitations.\n"
        "Use plus (+) to specify simulatenously excited ports.\n"
        "Excitation amplitude can be specied in brackets () after the port number.\n"
        "Default excitation amplitude is 1.0\n"
        "Example: 1, 1+2(0.5)");

    const PropertyDefiner simulation = excitation.inGroup("Simulation");
    simulation.addCount("Max. timesteps", 1000000, 1).setToolTip("Maximum number of time steps");
    simulation.addDouble("Energy stop level", 1e-5);
    simulation.addCount("Oversampling", 4, 1)
        .setToolTip("Oversampling factor for time-domain field dumps. Higher values produce more time frames and "
                    "larger output files without changing the FDTD time step.");

    createBoundaryProperties(excitation.inGroup("Boundaries"));
    excitation.inGroup("Specials").addBool("Debug", false);
    // Goes last, so that the update marks of all the properties above are cleared. This kind has
    // no adaptProperties of its own, so no setting is hidden here.
    updateFromProperties();
}
