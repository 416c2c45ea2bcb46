#include "BVModelEntities/PropertyBundles/PropertyBundleScaling.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/PropertyBundles/BundleTexts.h"

void PropertyBundleScaling::setProperties(EntityBase* host)
{
    using Texts = ScalingProperties;
    const PropertyDefiner scaling(host->getProperties(), "Scaling", "Scaling");
    scaling.addSelection(Texts::GetPropertyNameScalingMethod(),
                         {Texts::GetPropertyValueAutoscaling(), Texts::GetPropertyValueRangeScaling()},
                         Texts::GetPropertyValueAutoscaling());
    scaling.addSelection(Texts::GetPropertyNameScalingFunction(),
                         {Texts::GetPropertyValueLinScaling(), Texts::GetPropertyValueLogscaling()},
                         Texts::GetPropertyValueLinScaling());
    scaling.addDouble(Texts::GetPropertyNameRangeMin(), 0.0);
    scaling.addDouble(Texts::GetPropertyNameRangeMax(), 0.0);
    scaling.addInteger(Texts::GetPropertyNameColourResolution(), 30, 1, Texts::MaxColourResolution);
    scaling.addBool(Texts::GetPropertyValueGlobalRangeSet(), false).setVisible(false);
    scaling.addDouble(Texts::GetPropertyValueGlobalMin(), 0.0).setVisible(false);
    scaling.addDouble(Texts::GetPropertyValueGlobalMax(), 0.0).setVisible(false);
}

bool PropertyBundleScaling::updatePropertyVisibility(EntityBase* host)
{
    using Texts = ScalingProperties;
    const std::string method = PropertyHelper::getSelectionPropertyValue(host, Texts::GetPropertyNameScalingMethod());
    return host->getProperties().updateVisibility({Texts::GetPropertyNameRangeMin(), Texts::GetPropertyNameRangeMax()},
                                                  Texts::GetScalingMethod(method) == Texts::Range);
}

void PropertyBundleScaling::setGlobalRange(EntityBase* host, double min, double max)
{
    EntityProperties& properties = host->getProperties();
    auto* isSet = properties.getProperty<EntityPropertiesBoolean>(ScalingProperties::GetPropertyValueGlobalRangeSet());
    auto* globalMin = properties.getProperty<EntityPropertiesDouble>(ScalingProperties::GetPropertyValueGlobalMin());
    auto* globalMax = properties.getProperty<EntityPropertiesDouble>(ScalingProperties::GetPropertyValueGlobalMax());
    if (!isSet || !globalMin || !globalMax)
        return;
    isSet->setValue(true);
    globalMin->setValue(min);
    globalMax->setValue(max);
}
