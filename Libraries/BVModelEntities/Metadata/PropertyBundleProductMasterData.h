#pragma once

#include "BVCore/DataLake/ZoneTag.h"
#include "BVModelEntities/PropertyBundles/PropertyBundle.h"

#include <string>

/// Shows, in one read-only switch each, the zones of the data lake that the host's data belong to.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleProductMasterData : public PropertyBundle {
public:
    /// Creates the properties unless the host has them, and sets the configuration.
    void initialise(EntityBase* host, const bv::ProductMasterDataConfiguration& configuration);
    bool isAlreadySet(const EntityBase* host) const;

    /// Adds tags. Those that are set already stay.
    void setConfiguration(EntityBase* host, const bv::ProductMasterDataConfiguration& configuration);
    bv::ProductMasterDataConfiguration getSetProductMasterDataConfigurations(const EntityBase* host) const;

    bool updatePropertyVisibility(EntityBase*) override { return false; }

private:
    void setProperties(EntityBase* host) override;
    static std::string getZoneTagPropertyName(bv::ZoneTag tag);
};
