#include "BVServiceFoundation/Model/ModelComponent.h"

#include "BVCommunication/Actions/Mesh.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReplyText.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVModelAPI/EntityReplacement.h"
#include "BVModelAPI/ModelAPIManager.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include <iostream>
#include <vector>

namespace bv::components {

namespace {

void appendVersions(EntityVersions& entities, const UIDList& ids, const UIDList& versions)
{
    auto version = versions.begin();
    for (const UID id : ids)
        entities.emplace_back(id, *version++);
}

} // namespace

ModelComponent::ModelComponent(const ServiceBase& model, ApplicationBase* application)
    : ServiceBase(model), m_application(application)
{}

UID ModelComponent::createEntityUID()
{
    UniqueUIDGenerator* const generator = m_application->getUniqueUIDGenerator();
    if (!generator)
        throw std::runtime_error("Entity IDs cannot be created before the service is initialized");
    return generator->getUID();
}

void ModelComponent::addNewTopologyEntity(UID id, UID version, bool forceVisible)
{
    const std::lock_guard lock(m_newEntitiesMutex);
    m_newEntities.addTopologyEntity(id, version, forceVisible);
}

void ModelComponent::addNewDataEntity(UID id, UID version, UID parentID)
{
    const std::lock_guard lock(m_newEntitiesMutex);
    m_newEntities.addDataEntity(parentID, id, version);
}

void ModelComponent::addNewSeriesEntities(const NewModelStateInfo& series)
{
    NewModelStateInfo copy = series;
    const std::lock_guard lock(m_newEntitiesMutex);
    m_newSeries.splice(std::move(copy));
}

void ModelComponent::clearNewEntityList()
{
    const std::lock_guard lock(m_newEntitiesMutex);
    m_newEntities = {};
    m_newSeries = {};
}

void ModelComponent::getListOfNewEntities(EntityVersions& entities) const
{
    const std::lock_guard lock(m_newEntitiesMutex);
    entities.clear();
    appendVersions(entities, m_newEntities.getTopologyEntityIDs(), m_newEntities.getTopologyEntityVersions());
    appendVersions(entities, m_newEntities.getDataEntityIDs(), m_newEntities.getDataEntityVersions());
}

bool ModelComponent::storeNewEntities(const std::string& description, bool askForBranchCreation, bool saveModel)
{
    std::unique_lock lock(m_newEntitiesMutex);
    NewModelStateInfo series = std::exchange(m_newSeries, {});
    NewModelStateInfo entities = std::exchange(m_newEntities, {});
    lock.unlock();
    if (!series.hasEntities() || ModelServiceAPI::addEntitiesToModel(series, description, false, false, true)) {
        if (ModelServiceAPI::addEntitiesToModel(entities, description, askForBranchCreation, saveModel, true))
            return true;
        series = {};
    }

    lock.lock();
    series.splice(std::move(m_newSeries));
    m_newSeries = std::move(series);
    entities.splice(std::move(m_newEntities));
    m_newEntities = std::move(entities);
    return false;
}

bool ModelComponent::storeNewEntitiesInPlaceOf(const std::list<std::string>& replaced, const std::string& description,
                                               bool askForBranchCreation, bool saveModel)
{
    std::unique_lock lock(m_newEntitiesMutex);
    const std::vector<NewModelStateInfo> stages{std::exchange(m_newSeries, {}), std::exchange(m_newEntities, {})};
    lock.unlock();
    return addEntitiesInPlaceOf(replaced, stages, description, askForBranchCreation, saveModel);
}

std::unique_ptr<EntityResultText> ModelComponent::addResultTextEntity(const std::string& name, const std::string& text)
{
    auto entity = std::make_unique<EntityResultText>(createEntityUID());
    entity->setTreeItemEditable(false);
    entity->setName(name);
    entity->setText(text);
    entity->releaseTextData();
    entity->storeToDataBase();
    return entity;
}

bool ModelComponent::updateEntityVersions(EntityVersions& entities) const
{
    UIDList ids;
    for (const auto& [id, version] : entities)
        ids.push_back(id);
    std::list<EntityInformation> known;
    if (!ModelServiceAPI::getEntityInformation(ids, known))
        return false;

    std::map<UID, UID> current;
    for (const EntityInformation& entity : known)
        current[entity.getEntityID()] = entity.getEntityVersion();
    for (auto& [id, version] : entities)
        version = current[id];
    return true;
}

void ModelComponent::loadMaterialInformation()
{
    std::list<EntityInformation> materials;
    ModelServiceAPI::getEntityInformation(
        ModelServiceAPI::getIDsOfFolderItemsOfType("Materials", "EntityMaterial", true), materials);

    const std::lock_guard lock(m_materialsMutex);
    m_materialNames.clear();
    m_materialIDs.clear();
    for (const EntityInformation& material : materials) {
        m_materialNames[material.getEntityID()] = material.getEntityName();
        m_materialIDs[material.getEntityName()] = material.getEntityID();
    }
}

std::string ModelComponent::getCurrentMaterialName(const EntityPropertiesEntityList* property) const
{
    const std::lock_guard lock(m_materialsMutex);
    if (const auto entry = m_materialNames.find(property->getValueID()); entry != m_materialNames.end())
        return entry->second;
    return m_materialIDs.contains(property->getValueName()) ? property->getValueName() : std::string();
}

bool ModelComponent::sendMessage(bool queue, const JsonDocument& document, std::string& response) const
{
    return m_application->sendMessage(queue, serviceNames::Model, document, response);
}

bool ModelComponent::updateTetMesh(const std::string& meshName) const
{
    return updateMesh("VolumeMesherService", meshName);
}

bool ModelComponent::updateCartesianMesh(const std::string& meshName) const
{
    return updateMesh("OrthoGridService", meshName);
}

bool ModelComponent::updateMesh(const std::string& mesherName, const std::string& meshName) const
{
    std::string reply;
    if (!m_application->sendMessage(
            false, mesherName, makeRequest(actions::mesh::UpdateSingleMesh).add(keys::mesh::Name, meshName), reply)) {
        BV_LOG_ERROR("The mesher " + mesherName + " did not answer, so the mesh \"" + meshName + "\" is not updated");
        return false;
    }

    // The mesher has shown the user why, so an error record, which the user sees too, would tell it twice. The log
    // keeps its text, not its envelope.
    const bool isRefused = ModelAPIManager::isRefusal(reply);
    if (isRefused)
        BV_LOG_AS("ModelComponent::updateMesh", DETAILED_LOG,
                  "Failed to update the mesh \"" + meshName + "\": " + describeReply(reply));
    return !isRefused;
}

void ModelComponent::importTableFile(const std::string& itemName) const
{
    const std::string request = makeRequest(actions::model::ImportTableFile).add(keys::model::Name, itemName).toJson();
    std::string reply;
    if (!msg::send(m_application->getServiceURL(), getServiceURL(), MessageType::Execute, request, reply,
                   msg::GlobalTimeout, ApplicationBase::DefaultRequestFlags))
        std::cout << "ERROR: Failed to get new entity id's: Failed to send HTTP request" << std::endl;
    else if (ModelAPIManager::isRefusal(reply))
        std::cout << "ERROR: Failed to get new entity id's: " << describeReply(reply) << std::endl;
}

} // namespace bv::components
