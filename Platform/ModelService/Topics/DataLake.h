#pragma once

#include "ModelService/Core/Model.h"

#include "BVCore/DataLake/DataLakeAccessCfg.h"
#include "BVCore/Metadata/MetadataCampaign.h"

namespace bv::modelService {

/// What curves, blocks and pipelines need to know about the results of this project or another.
class DataLake : public Topic {
public:
    explicit DataLake(Model& model);

    /// With all of its series. Empty for a project without a campaign.
    std::optional<MetadataCampaign> readCampaign(const std::string& collection) const;
    /// A user's query in the terms of the storage.
    static DataLakeAccessCfg translate(const MetadataCampaign& campaign, const std::string& collection,
                                       const DataLakeQueryCfg& query);

private:
    JsonDocument getZoneEntities(const Request& request) const;
};

} // namespace bv::modelService
