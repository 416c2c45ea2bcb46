/*
 * Defines the settings of a finite-integration time-domain run, using the names that the class
 * publishes, so that code reading them can rely on the same strings. Dimension and volume offer a
 * single choice each.
 */
#include "BVModelEntities/Solvers/EntitySolverFITTD.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

BV_REGISTER_ENTITY(EntitySolverFITTD);

void EntitySolverFITTD::createProperties(const std::string& meshFolderName, bv::UID meshFolderID,
                                         const std::string& meshName, bv::UID meshID)
{
    const PropertyDefiner specials(getProperties(), "Specials", "FITTD");
    specials.addBool(GetPropertyNameDebug(), false);
    // The mesh has a group of its own here, whereas createMeshProperty would put it into
    // "General".
    specials.inGroup("Mesh").addEntityList(GetPropertyNameMesh(), meshFolderName, meshFolderID, meshName, meshID);

    const PropertyDefiner simulation = specials.inGroup("Simulation settings");
    simulation.addCount(GetPropertyNameTimesteps(), 1000, 1);
    simulation.addSelection(GetPropertyNameDimension(), {GetPropertyValueDimension3D()}, GetPropertyValueDimension3D());

    specials.inGroup("Volume Selection")
        .addSelection(GetPropertyNameVolumeSelection(), {GetPropertyValueVolumeFull()}, GetPropertyValueVolumeFull());
}
