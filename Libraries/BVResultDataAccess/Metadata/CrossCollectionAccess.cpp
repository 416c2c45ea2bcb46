#include "BVResultDataAccess/Metadata/CrossCollectionAccess.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/Documents/DocumentManager.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Metadata/EntityMetadataCampaign.h"
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"
#include "BVResultDataAccess/Metadata/DatasetFolder.h"

#include <stdexcept>

namespace {

template <class Entity>
std::shared_ptr<Entity> readFromCollection(const std::string& collection, const EntityVersions::value_type& reference)
{
    using namespace DataStorageAPI;
    const auto [id, version] = reference;
    const auto document =
        DocumentManager::GetDocument(collection, {{c_entityIdKey, id}, {c_versionKey, version}}).getBsonResult();
    std::shared_ptr<Entity> entity =
        document ? entityCast<Entity>(EntityFactory::instance().restore(*document)) : nullptr;
    if (!entity)
        BV_LOG_ERROR("The " << Entity::className() << " " << id << " of the collection " << collection
                            << " cannot be read");
    return entity;
}

} // namespace

CrossCollectionAccess::CrossCollectionAccess(std::string collectionName, std::string modelServiceURL)
    : m_collectionName(std::move(collectionName)), m_modelServiceURL(std::move(modelServiceURL))
{}

std::shared_ptr<EntityMetadataCampaign> CrossCollectionAccess::getMeasurementCampaignMetadata() const
{
    const EntityVersions found = InquireMetadataEntityIdentifier(EntityMetadataCampaign::className());
    return found.size() == 1 ? readFromCollection<EntityMetadataCampaign>(m_collectionName, found.front()) : nullptr;
}

std::list<std::shared_ptr<EntityMetadataSeries>> CrossCollectionAccess::getMeasurementMetadata() const
{
    std::list<std::shared_ptr<EntityMetadataSeries>> allSeries;
    for (const auto& reference : InquireMetadataEntityIdentifier(EntityMetadataSeries::className())) {
        if (auto series = readFromCollection<EntityMetadataSeries>(m_collectionName, reference))
            allSeries.push_back(std::move(series));
    }
    return allSeries;
}

EntityVersions CrossCollectionAccess::InquireMetadataEntityIdentifier(const std::string& className) const
{
    using namespace bv;
    JsonDocument request;
    request.add(keys::Action, actions::modelSession::GetOtherCollectionEntities)
        .add(keys::session::CollectionName, m_collectionName)
        .add(keys::model::Folder, datasetFolder)
        .add(keys::model::Type, className)
        .add(keys::model::Recursive, true);
    std::string response;
    if (!msg::send("", m_modelServiceURL, MessageType::Execute, request.toJson(), response, msg::GlobalTimeout,
                   msg::LogRequest | msg::ExitOnFailure))
        throw std::runtime_error("Timeout for requesting the model service.");
    if (response.empty())
        return {};

    JsonDocument reply;
    reply.fromJson(response);
    const UIDList ids = json::getUInt64List(reply.getConstObject(), keys::model::IDList);
    const UIDList versions = json::getUInt64List(reply.getConstObject(), keys::model::VersionList);
    EntityVersions references;
    for (auto id = ids.begin(), version = versions.begin(); id != ids.end() && version != versions.end();)
        references.emplace_back(*id++, *version++);
    return references;
}
