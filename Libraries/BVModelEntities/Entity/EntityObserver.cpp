/*
 * Supplies the defaults for observers without a data lake; they stand here because the header only
 * declares the returned types, which must be complete to be returned.
 */
#include "BVModelEntities/Entity/EntityObserver.h"

#include "BVCore/DataLake/DataLakeAccessCfg.h"
#include "BVCore/Metadata/MetadataCampaign.h"

EntityObserver::~EntityObserver() = default;

std::optional<MetadataCampaign> EntityObserver::getMetadataCampaign(const std::string&, std::string&)
{
    return std::nullopt;
}

bv::DataLakeAccessCfg EntityObserver::createDataLakeAccessConfig(const MetadataCampaign&, const std::string&,
                                                                 const DataLakeQueryCfg&)
{
    return {};
}
