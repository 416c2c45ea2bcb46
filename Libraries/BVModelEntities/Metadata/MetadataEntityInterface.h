#pragma once

#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVModelEntities/Entity/EntityCallbackBase.h"
#include "BVModelEntities/State/NewModelStateInfo.h"

#include <list>

class EntityMetadataCampaign;
class EntityMetadataSeries;

/// Converts between a campaign and the entities that hold it. The entities that it stores get its callbacks.
class BV_MODEL_ENTITIES_EXPORT MetadataEntityInterface : public bv::EntityCallbackBase {
public:
    /// With its overview. The campaign entity gives the free metadata, and may be null.
    MetadataCampaign createCampaign(const EntityMetadataCampaign* campaignEntity,
                                    const std::list<EntityMetadataSeries*>& seriesEntities) const;

    /// Each returns the stored entities, for the caller to hand to the model; `saveModel` has no effect here.
    /// The campaign is stored without its series, and not at all while the process has no UID generator.
    bv::NewModelStateInfo storeCampaign(const MetadataCampaign& campaign) const;
    /// The index of a series becomes its entity's ID.
    bv::NewModelStateInfo storeCampaign(const std::list<const MetadataSeries*>& allSeries, bool saveModel) const;
    bv::NewModelStateInfo storeCampaign(const MetadataCampaign& campaign,
                                        const std::list<const MetadataSeries*>& allSeries, bool saveModel) const;
};
