/*
 * Defines the settings of a face scalar view and keeps the grid down to those in effect. There is
 * a plane index for each axis, but only that of the chosen normal is visible, and the limits of
 * the colour scale appear only while automatic scaling is off.
 */
#include "BVModelEntities/Visualisations/EntityVisCartesianFaceScalar.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntityVisCartesianFaceScalar);

void EntityVisCartesianFaceScalar::createProperties()
{
    const PropertyDefiner plane(getProperties(), "Plane", "2D Visualization Cartesian Face Scalar");
    plane.addSelection("Normal", {"X", "Y", "Z"}, "Z");
    for (const std::string axis : {"X", "Y", "Z"})
        plane.addCount("Plane index " + axis, 0, 0);

    const PropertyDefiner scaling = plane.inGroup("Scaling");
    scaling.addBool("Autoscale", true);
    scaling.addDouble("Min", 0.0);
    scaling.addDouble("Max", 0.0);
    scaling.addBool("Logscale", false);

    updatePropertyVisibilities();
    getProperties().forceResetUpdateForAllProperties();
}

bool EntityVisCartesianFaceScalar::updatePropertyVisibilities()
{
    const std::string normal = PropertyHelper::getSelectionPropertyValue(this, "Normal");
    // The texts of the selection double as endings of the property names: with "Y" chosen, "Plane
    // index Y" is shown and the other two are hidden.
    for (const std::string axis : {"X", "Y", "Z"})
        PropertyHelper::setPropertyVisible(axis == normal, this, "Plane index " + axis);
    getProperties().updateVisibility({"Min", "Max"}, !PropertyHelper::getBoolPropertyValue(this, "Autoscale"));
    return true;
}
