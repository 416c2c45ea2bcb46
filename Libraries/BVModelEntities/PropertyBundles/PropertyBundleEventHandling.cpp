#include "BVModelEntities/PropertyBundles/PropertyBundleEventHandling.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

namespace {

std::pair<bv::UID, std::string> getChosenEntity(const EntityBase* host, std::string_view propertyName)
{
    const EntityPropertiesEntityList* list = PropertyHelper::getEntityListProperty(host, propertyName);
    return {list->getValueID(), list->getValueName()};
}

} // namespace

void PropertyBundleEventHandling::setProperties(EntityBase* host)
{
    constexpr auto action = bv::PropertyBase::ValueHandlingType::Action;
    const PropertyDefiner event(host->getProperties(), "Event execution", "default");
    event.addExtendedEntityList(environmentPropertyName, "Python/Manifests", m_manifestFolderID)
        .addPrefixOption(loadFromLibraryOption, action);
    event.addExtendedEntityList(scriptPropertyName, "Python/Scripts", m_scriptFolderID)
        .addPrefixOption(loadFromLibraryOption, action);
}

std::pair<bv::UID, std::string> PropertyBundleEventHandling::getSelectedScript(const EntityBase* host) const
{
    return getChosenEntity(host, scriptPropertyName);
}

std::pair<bv::UID, std::string> PropertyBundleEventHandling::getSelectedEnvironment(const EntityBase* host) const
{
    return getChosenEntity(host, environmentPropertyName);
}
