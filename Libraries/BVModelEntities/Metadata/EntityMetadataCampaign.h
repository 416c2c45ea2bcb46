#pragma once

#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVModelEntities/Entity/EntityBase.h"

/// A campaign of results. Only its free metadata are stored; each of its series is an entity of its own.
class BV_MODEL_ENTITIES_EXPORT EntityMetadataCampaign : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityMetadataCampaign);

    explicit EntityMetadataCampaign(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                    ModelState* modelState = nullptr);

    const MetadataCampaign& getCampaign() const { return m_campaign; }
    void setCampaign(const MetadataCampaign& campaign);

    void addVisualizationNodes() override;

protected:
    void addStorageData(bv::bson::Builder& storage) override;
    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    MetadataCampaign m_campaign;
};
