/*
 * Keeps the record of uploaded hashes in memory between reading and writing the information file.
 * readInformation() replaces the whole state with what is stored, the setters and removeShape()
 * then alter it and raise m_changed, and writeInformation() does nothing unless that flag is up.
 * Removed shapes are also listed apart, and addDeletedShapeNames() turns that list into entity
 * names. reset() has to supply the application first, because nothing is written without one.
 */
#include "CstLinkService/Shapes/InfoFileManager.h"

#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVToolLink/Application/LinkApplication.h"

#include <algorithm>
#include <stdexcept>

namespace bv::cstLink {

// Backslashes become slashes, so that "component1\solid1" gives "Geometry/component1/solid1".
std::string geometryEntityName(const std::string& shape)
{
    std::string name = "Geometry/" + shape;
    std::ranges::replace(name, '\\', '/');
    return name;
}

void InfoFileManager::reset(toolLink::LinkApplication& application)
{
    m_application = &application;
    m_changed = false;
}

void InfoFileManager::readInformation()
{
    m_record = {};
    m_removedShapes.clear();
    // Both stay 0 if one of the early returns below is taken, so no ID from an earlier read
    // survives.
    m_dataID = m_dataVersion = 0;
    m_changed = false;

    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation(entityName, information))
        return;
    const std::unique_ptr<EntityFile> file = EntityAPI::read<EntityFile>(information);
    if (!file)
        return;
    const std::shared_ptr<EntityBinaryData> data = file->getDataEntity();
    if (!data)
        return;
    m_dataID = data->getEntityID();
    m_dataVersion = data->getEntityStorageVersion();
    std::string text(data->getData().begin(), data->getData().end());
    // writeInformation() stores the text with its terminating zero, which is no part of the
    // record.
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
    m_record = InformationRecord::fromText(text);
}

void InfoFileManager::writeInformation()
{
    if (!m_changed || !m_application)
        return;
    components::ModelComponent* const model = m_application->getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected");

    std::unique_ptr<EntityFile> file;
    EntityInformation information;
    // A file that can be read keeps its entity ID and only gets new data; otherwise one is set up
    // from scratch.
    if (ModelServiceAPI::getEntityInformation(entityName, information))
        file = EntityAPI::read<EntityFile>(information);
    if (!file) {
        file = std::make_unique<EntityFile>(model->createEntityUID());
        file->setName(entityName);
        file->setFileProperties("", "", "Absolute");
        file->setTreeItemEditable(false);
        file->registerCallbacks(EntityCallbackBase::ownerCallbacks, m_application->getServiceName());
    }
    EntityBinaryData data(model->createEntityUID());
    const std::string text = m_record.toText();
    data.setData(text.c_str(), text.size() + 1);
    // The data entity is stored before the file takes it up, and both are collected for the commit
    // only after they are stored.
    data.storeToDataBase();
    file->setDataEntity(data);
    file->storeToDataBase();
    model->addNewTopologyEntity(file->getEntityID(), file->getEntityStorageVersion(), false);
    model->addNewDataEntity(data.getEntityID(), data.getEntityStorageVersion(), file->getEntityID());
}

void InfoFileManager::addDeletedShapeNames(std::list<std::string>& names) const
{
    for (const std::string& shape : m_removedShapes)
        names.push_back(geometryEntityName(shape));
}

void InfoFileManager::setShapeHash(const std::string& shape, const std::string& hash)
{
    auto [entry, added] = m_record.shapeHashes.try_emplace(shape, hash);
    // An equal hash leaves the flag alone, so an unchanged shape causes no new version of the
    // file.
    if (added || entry->second != hash) {
        entry->second = hash;
        m_changed = true;
    }
}

void InfoFileManager::removeShape(const std::string& shape)
{
    // Only a shape that the record held counts as removed; an unknown name or a second call has no
    // effect.
    if (m_record.shapeHashes.erase(shape) > 0) {
        m_removedShapes.push_back(shape);
        m_changed = true;
    }
}

void InfoFileManager::clearResults()
{
    m_record.runHashes.clear();
    m_record.runFileHashes.clear();
    m_changed = true;
}

void InfoFileManager::setRunMetaHash(int32_t run, const std::string& hash)
{
    m_record.runHashes[run] = hash;
    m_changed = true;
}

void InfoFileManager::setRunFileHash(int32_t run, const std::string& file, const std::string& hash)
{
    // toText() writes a run's files only along with its entry in runHashes, so the run needs
    // setRunMetaHash() as well.
    m_record.runFileHashes[run][file] = hash;
    m_changed = true;
}

void InfoFileManager::setHarnessHash(const std::string& hash)
{
    // A changed harness must reach the stored record, or the connector would not send it again after a change back.
    if (m_record.harnessHash != hash) {
        m_record.harnessHash = hash;
        m_changed = true;
    }
}

} // namespace bv::cstLink
