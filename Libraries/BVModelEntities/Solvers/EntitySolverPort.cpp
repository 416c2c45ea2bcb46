/*
 * Defines the signal, the location and the field component of an excitation. The location is
 * either the centre of the calculation domain or a mesh node given by three indices, which are
 * visible for a free location only. createProperties applies this rule once, and later changes
 * reach it through adaptProperties.
 */
#include "BVModelEntities/Solvers/EntitySolverPort.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntitySolverPort);

EntitySolverPort::EntitySolverPort(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : SettingsContainer(id, parent, observer, modelState)
{
    setDefaultIcon("Default/Port");
}

void EntitySolverPort::createProperties(const std::string& signalFolderName, bv::UID signalFolderID,
                                        const std::string& signalName, bv::UID signalID)
{
    PropertyDefiner(getProperties(), "Signal type", "FITTD")
        .addEntityList(GetPropertyNameSignal(), signalFolderName, signalFolderID, signalName, signalID);

    const PropertyDefiner location(getProperties(), "Location", "Location");
    location.addSelection(GetPropertyNameSelectionMethod(),
                          {GetValueSelectionMethodCentre(), GetValueSelectionMethodFree()},
                          GetValueSelectionMethodCentre());
    // Indices of the mesh's nodes, from 0.
    location.addCount(GetPropertyNameXCoordinate(), 1, 0);
    // As for X, the default 1 is the second node in this direction, because counting starts at 0.
    location.addCount(GetPropertyNameYCoordinate(), 1, 0);
    location.addCount(GetPropertyNameZCoordinate(), 1, 0);

    // Axis and target together name one field component: "Y-Axis" with "H-Field" is the magnetic
    // field along y.
    const PropertyDefiner excitation(getProperties(), "Excitation", "Excitation");
    excitation.addSelection(GetPropertyNameExcitationAxis(),
                            {GetValueExcitationAxisX(), GetValueExcitationAxisY(), GetValueExcitationAxisZ()},
                            GetValueExcitationAxisX());
    excitation.addSelection(GetPropertyNameExcitationTarget(),
                            {GetValueExcitationTargetE(), GetValueExcitationTargetH()}, GetValueExcitationTargetE());

    // Needs the selection and the coordinates to exist. The default is the centre, so the
    // coordinates start hidden.
    UpdateVisibillity();
    // Comes after the visibility change, so that marks left by that change are cleared as well.
    getProperties().forceResetUpdateForAllProperties();
}

bool EntitySolverPort::adaptProperties()
{
    // The result is not used, because the grid is refreshed even when no coordinate was shown or
    // hidden.
    UpdateVisibillity();
    return true;
}

bool EntitySolverPort::UpdateVisibillity()
{
    const std::string method = PropertyHelper::getSelectionPropertyValue(this, GetPropertyNameSelectionMethod());
    return getProperties().updateVisibility(
        {GetPropertyNameXCoordinate(), GetPropertyNameYCoordinate(), GetPropertyNameZCoordinate()},
        method == GetValueSelectionMethodFree());
}
