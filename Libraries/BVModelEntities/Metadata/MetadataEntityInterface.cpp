/*
 * Assembles a campaign from its entities and, the other way round, writes a campaign and its
 * series as separate entities. Each entity that is written lives only for the duration of the
 * call: it is filled, stored and then noted in the returned state, which is what the caller keeps.
 * The campaign entity takes a newly generated ID, whereas a series entity reuses the index of its
 * series.
 */
#include "BVModelEntities/Metadata/MetadataEntityInterface.h"

#include "BVModelEntities/Metadata/EntityMetadataCampaign.h"
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"
#include "BVModelEntities/Metadata/PropertyBundleProductMasterData.h"

MetadataCampaign MetadataEntityInterface::createCampaign(const EntityMetadataCampaign* campaignEntity,
                                                         const std::list<EntityMetadataSeries*>& seriesEntities) const
{
    MetadataCampaign campaign;
    if (campaignEntity)
        campaign.setMetadata(campaignEntity->getCampaign().getMetadata());
    for (const EntityMetadataSeries* entity : seriesEntities)
        campaign.addSeriesMetadata(entity->getSeries());
    // The overview is derived from the series, so it has to wait until all of them are added.
    campaign.updateMetadataOverview();
    return campaign;
}

bv::NewModelStateInfo MetadataEntityInterface::storeCampaign(const MetadataCampaign& campaign) const
{
    bv::NewModelStateInfo stored;
    if (!EntityBase::getUidGenerator())
        return stored;

    EntityMetadataCampaign entity(EntityBase::createEntityUID());
    entity.setCallbackData(*this);
    entity.setCampaign(campaign);
    entity.storeToDataBase();
    stored.addTopologyEntity(entity);
    return stored;
}

bv::NewModelStateInfo MetadataEntityInterface::storeCampaign(const std::list<const MetadataSeries*>& allSeries,
                                                             bool) const
{
    bv::NewModelStateInfo stored;
    for (const MetadataSeries* series : allSeries) {
        // The index must be final and unique among the entities before this call, as it serves as
        // the ID.
        EntityMetadataSeries entity(series->getSeriesIndex());
        // The entity's name is the label from then on, and curves find their series by that.
        entity.setName(series->getLabel().empty() ? series->getName() : series->getLabel());
        entity.setTreeItemEditable(true);
        entity.setCallbackData(*this);
        entity.setSeries(*series);
        // The bundle's properties belong to the entity, so they must exist before it is stored.
        PropertyBundleProductMasterData().initialise(&entity, {{bv::ZoneTag::Raw, bv::ZoneTag::Refined}});
        entity.storeToDataBase();
        stored.addTopologyEntity(entity);
    }
    return stored;
}

bv::NewModelStateInfo MetadataEntityInterface::storeCampaign(const MetadataCampaign& campaign,
                                                             const std::list<const MetadataSeries*>& allSeries,
                                                             bool saveModel) const
{
    // Without a UID generator the first part is empty, but the series are still stored and
    // returned, since they bring their own IDs.
    bv::NewModelStateInfo stored = storeCampaign(campaign);
    stored.splice(storeCampaign(allSeries, saveModel));
    return stored;
}
