#include "BVModelEntities/PropertyBundles/PropertyBundlePlane.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/PropertyBundles/BundleTexts.h"

namespace {

/// Each centre coordinate matters when the normal has a part along its axis.
bool showPlaneCoordinates(EntityProperties& properties, PlaneProperties::NormalDescription normal)
{
    using Plane = PlaneProperties;
    const bool isFree = normal == Plane::NormalFree;
    bool changed = properties.updateVisibility(
        {Plane::GetPropertyNameNormalCooX(), Plane::GetPropertyNameNormalCooY(), Plane::GetPropertyNameNormalCooZ()},
        isFree);
    changed |= properties.updateVisibility({Plane::GetPropertyNameCenterX()}, isFree || normal == Plane::NormalX);
    changed |= properties.updateVisibility({Plane::GetPropertyNameCenterY()}, isFree || normal == Plane::NormalY);
    changed |= properties.updateVisibility({Plane::GetPropertyNameCenterZ()}, isFree || normal == Plane::NormalZ);
    return changed;
}

} // namespace

void PropertyBundlePlane::setProperties(EntityBase* host)
{
    using Plane = PlaneProperties;
    const PropertyDefiner plane(host->getProperties(), "Plane", "2D Visualization");
    plane.addSelection(Plane::GetPropertyNameNormal(),
                       {Plane::GetPropertyValueNormalX(), Plane::GetPropertyValueNormalY(),
                        Plane::GetPropertyValueNormalZ(), Plane::GetPropertyValueNormalFree()},
                       Plane::GetPropertyValueNormalZ());
    plane.addDouble(Plane::GetPropertyNameNormalCooX(), 0.0);
    plane.addDouble(Plane::GetPropertyNameNormalCooY(), 0.0);
    plane.addDouble(Plane::GetPropertyNameNormalCooZ(), 1.0);
    plane.addDouble(Plane::GetPropertyNameCenterX(), 0.0);
    plane.addDouble(Plane::GetPropertyNameCenterY(), 0.0);
    plane.addDouble(Plane::GetPropertyNameCenterZ(), 0.0);
}

bool PropertyBundlePlane::updatePropertyVisibility(EntityBase* host)
{
    auto* normal = PropertyHelper::getSelectionProperty(host, PlaneProperties::GetPropertyNameNormal());
    const bool changed = normal->updateVisible(true);
    return showPlaneCoordinates(host->getProperties(), PlaneProperties::GetNormalDescription(normal->getValue())) ||
           changed;
}

bool PropertyBundlePlane::hidePlane(EntityBase* host)
{
    const bool changed = host->getProperties().updateVisibility({PlaneProperties::GetPropertyNameNormal()}, false);
    return showPlaneCoordinates(host->getProperties(), PlaneProperties::UnknownNormal) || changed;
}
