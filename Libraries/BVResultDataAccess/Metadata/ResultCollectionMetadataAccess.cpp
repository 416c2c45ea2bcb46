#include "BVResultDataAccess/Metadata/ResultCollectionMetadataAccess.h"

#include "BVCore/Logging/Log.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Metadata/EntityMetadataCampaign.h"
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"
#include "BVModelEntities/Metadata/MetadataEntityInterface.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVResultDataAccess/Metadata/CrossCollectionAccess.h"
#include "BVResultDataAccess/Metadata/DatasetFolder.h"
#include "BVServiceFoundation/Model/ModelComponent.h"

#include <algorithm>
#include <stdexcept>

namespace {

template <class Record>
const Record* findRecord(const std::map<std::string, Record*>& records, const std::string& label)
{
    const auto found = records.find(label);
    return found == records.end() ? nullptr : found->second;
}

template <class Record>
const Record* findRecord(const std::map<uint64_t, Record>& records, uint64_t uid)
{
    const auto found = records.find(uid);
    return found == records.end() ? nullptr : &found->second;
}

template <class Key, class Getter>
const MetadataSeries* findSeries(const MetadataCampaign& campaign, const Key& key, Getter getter)
{
    const auto found = std::ranges::find(campaign.getSeriesMetadata(), key, getter);
    return found == campaign.getSeriesMetadata().end() ? nullptr : &*found;
}

template <class Records, class Getter>
std::list<std::string> listLabels(const Records& records, Getter getter)
{
    std::list<std::string> labels;
    std::ranges::transform(records, std::back_inserter(labels), std::identity(), getter);
    return labels;
}

} // namespace

ResultCollectionMetadataAccess::ResultCollectionMetadataAccess(std::string collectionName,
                                                               bv::components::ModelComponent* model,
                                                               bool isOtherCollection)
    : m_collectionName(std::move(collectionName)), m_model(model)
{
    if (isOtherCollection)
        loadOtherCampaign();
    else
        loadOwnCampaign();
}

ResultCollectionMetadataAccess::ResultCollectionMetadataAccess(MetadataCampaign campaign, std::string collectionName)
    : m_collectionName(std::move(collectionName)), m_campaign(std::move(campaign))
{}

ResultCollectionMetadataAccess::~ResultCollectionMetadataAccess() = default;

const MetadataParameter* ResultCollectionMetadataAccess::findMetadataParameter(const std::string& label) const
{
    return findRecord(m_campaign.getMetadataParameterByLabel(), label);
}

const MetadataParameter* ResultCollectionMetadataAccess::findMetadataParameter(uint64_t uid) const
{
    return findRecord(m_campaign.getMetadataParameterByUID(), uid);
}

const MetadataQuantity* ResultCollectionMetadataAccess::findMetadataQuantity(const std::string& label) const
{
    return findRecord(m_campaign.getMetadataQuantitiesByLabel(), label);
}

const MetadataQuantity* ResultCollectionMetadataAccess::findMetadataQuantity(uint64_t uid) const
{
    return findRecord(m_campaign.getMetadataQuantitiesByUID(), uid);
}

const MetadataSeries* ResultCollectionMetadataAccess::findMetadataSeries(const std::string& label) const
{
    return findSeries(m_campaign, label, &MetadataSeries::getLabel);
}

const MetadataSeries* ResultCollectionMetadataAccess::findMetadataSeries(uint64_t index) const
{
    return findSeries(m_campaign, index, &MetadataSeries::getSeriesIndex);
}

std::list<std::string> ResultCollectionMetadataAccess::listAllParameterLabels() const
{
    return listLabels(m_campaign.getMetadataParameterByLabel(), [](const auto& entry) { return entry.first; });
}

std::list<std::string> ResultCollectionMetadataAccess::listAllQuantityLabels() const
{
    return listLabels(m_campaign.getMetadataQuantitiesByLabel(), [](const auto& entry) { return entry.first; });
}

std::list<std::string> ResultCollectionMetadataAccess::listAllSeriesLabels() const
{
    return listLabels(m_campaign.getSeriesMetadata(), &MetadataSeries::getLabel);
}

std::list<std::string>
ResultCollectionMetadataAccess::listAllParameterLabelsFromSeries(const std::string& seriesLabel) const
{
    const MetadataSeries* series = findMetadataSeries(seriesLabel);
    return series ? listLabels(series->getParameter(), &MetadataParameter::parameterLabel) : Labels();
}

std::list<std::string>
ResultCollectionMetadataAccess::listAllQuantityLabelsFromSeries(const std::string& seriesLabel) const
{
    const MetadataSeries* series = findMetadataSeries(seriesLabel);
    return series ? listLabels(series->getQuantities(), &MetadataQuantity::quantityLabel) : Labels();
}

bv::components::ModelComponent& ResultCollectionMetadataAccess::getModelComponent() const
{
    if (!m_model)
        throw std::runtime_error("Accessing result storage requires the model service.");
    return *m_model;
}

void ResultCollectionMetadataAccess::loadOwnCampaign()
{
    const auto names = bv::ModelServiceAPI::tryGetListOfFolderItems(bv::datasetFolder);
    std::list<bv::EntityInformation> items;
    if (!names || !bv::ModelServiceAPI::getEntityInformation(*names, items))
        throw std::runtime_error("The model service did not list the project's results.");
    bv::EntityAPI::prefetchEntities(items);

    std::list<std::unique_ptr<EntityBase>> entities;
    const EntityMetadataCampaign* campaign = nullptr;
    std::list<EntityMetadataSeries*> allSeries;
    for (const bv::EntityInformation& item : items) {
        EntityBase* entity = entities.emplace_back(bv::EntityAPI::readEntityFromEntityIDandVersion(item)).get();
        if (!entity)
            BV_LOG_ERROR("The entity \"" << item.getEntityName() << "\" cannot be read and is left out");
        else if (auto* series = dynamic_cast<EntityMetadataSeries*>(entity))
            allSeries.push_back(series);
        else if (const auto* found = dynamic_cast<const EntityMetadataCampaign*>(entity))
            campaign = found;
    }
    if (!campaign)
        throw std::runtime_error("Accessing result storage requires a campaign entity.");
    m_campaign = MetadataEntityInterface().createCampaign(campaign, allSeries);
}

void ResultCollectionMetadataAccess::loadOtherCampaign()
{
    const CrossCollectionAccess project(m_collectionName, getModelComponent().getServiceURL());
    const std::shared_ptr<EntityMetadataCampaign> campaign = project.getMeasurementCampaignMetadata();
    if (!campaign)
        return;

    const std::list<std::shared_ptr<EntityMetadataSeries>> entities = project.getMeasurementMetadata();
    std::list<EntityMetadataSeries*> allSeries;
    for (const auto& series : entities)
        allSeries.push_back(series.get());
    m_campaign = MetadataEntityInterface().createCampaign(campaign.get(), allSeries);
    m_hasMetadata = true;
}
