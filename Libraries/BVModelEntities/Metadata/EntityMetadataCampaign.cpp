/*
 * Keeps the free metadata of a campaign as one document under a single key of the entity's stored
 * data. setCampaign() takes over a whole campaign, yet storing writes nothing of it but the
 * metadata, so reading brings back no series.
 */
#include "BVModelEntities/Metadata/EntityMetadataCampaign.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVModelEntities/Entity/EntityFactory.h"

BV_REGISTER_ENTITY(EntityMetadataCampaign);

namespace {

constexpr char campaignMetadataKey[] = "Metadata";

} // namespace

EntityMetadataCampaign::EntityMetadataCampaign(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                               ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Default/RMD");
}

void EntityMetadataCampaign::setCampaign(const MetadataCampaign& campaign)
{
    m_campaign = campaign;
    setModified();
}

void EntityMetadataCampaign::addVisualizationNodes()
{
    if (getName().empty())
        return;
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddSceneNode);
    sendToViewer(message);
}

// A failure is logged and then passed on, so the store stops instead of leaving a document that
// lacks the metadata.
void EntityMetadataCampaign::addStorageData(bv::bson::Builder& storage)
{
    try {
        storage.append(campaignMetadataKey, bv::bson::fromJson(m_campaign.getMetadata().getRoot()));
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to store metadata of campaign: " << getName() << ". Exception: " << error.what());
        throw;
    }
}

void EntityMetadataCampaign::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    EntityBase::readSpecificDataFromDataBase(document, entityMap);
    try {
        // A document without the key is accepted and leaves the campaign as it is. Metadata that
        // can't be converted are only logged, unlike in addStorageData(), so the entity still
        // loads.
        if (const bv::bson::Element metadata = document[campaignMetadataKey])
            m_campaign.setMetadata(bv::bson::toJsonDocument(metadata.getDocument()));
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to load metadata of campaign: " << getName() << ". Exception: " << error.what());
    }
}
