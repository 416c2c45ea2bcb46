/*
 * Represents a set of zone tags as boolean properties in one group of the host, with one property
 * for each known tag. The properties themselves are the only state: the bundle holds none, so a
 * temporary object can set up a host and another can read the tags back.
 */
#include "BVModelEntities/Metadata/PropertyBundleProductMasterData.h"

#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

#include <algorithm>

namespace {

constexpr char masterDataGroup[] = "Product Master Data";

} // namespace

void PropertyBundleProductMasterData::initialise(EntityBase* host,
                                                 const bv::ProductMasterDataConfiguration& configuration)
{
    if (!isAlreadySet(host))
        setProperties(host);
    setConfiguration(host, configuration);
}

// The group's name alone decides. A host that has the group is taken to have a property for every
// tag.
bool PropertyBundleProductMasterData::isAlreadySet(const EntityBase* host) const
{
    return std::ranges::count(host->getProperties().getListOfGroups(), masterDataGroup) > 0;
}

void PropertyBundleProductMasterData::setConfiguration(EntityBase* host,
                                                       const bv::ProductMasterDataConfiguration& configuration)
{
    // Switches are only turned on. If the first tag is on and the configuration holds just the
    // second, both are on afterwards. The properties must exist by now, which initialise() sees
    // to.
    for (const bv::ZoneTag tag : configuration.zoneTags)
        PropertyHelper::setBoolPropertyValue(true, host, getZoneTagPropertyName(tag), masterDataGroup);
}

bv::ProductMasterDataConfiguration
PropertyBundleProductMasterData::getSetProductMasterDataConfigurations(const EntityBase* host) const
{
    bv::ProductMasterDataConfiguration configuration;
    for (const bv::ZoneTag tag : bv::ZoneTagConverter::getAllZoneTags()) {
        if (PropertyHelper::getBoolPropertyValue(host, getZoneTagPropertyName(tag), masterDataGroup))
            configuration.zoneTags.insert(tag);
    }
    return configuration;
}

void PropertyBundleProductMasterData::setProperties(EntityBase* host)
{
    const PropertyDefiner tags(host->getProperties(), masterDataGroup, "default");
    // Read-only concerns the user; setConfiguration() still changes the values.
    for (const bv::ZoneTag tag : bv::ZoneTagConverter::getAllZoneTags())
        tags.addBool(getZoneTagPropertyName(tag), false).setReadOnly(true);
}

std::string PropertyBundleProductMasterData::getZoneTagPropertyName(bv::ZoneTag tag)
{
    return "Zone Tag " + bv::ZoneTagConverter::toString(tag);
}
