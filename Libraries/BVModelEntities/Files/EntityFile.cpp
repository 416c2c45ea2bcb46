#include "BVModelEntities/Files/EntityFile.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVSystem/Exceptions/Exception.h"

BV_REGISTER_ENTITY(EntityFile);

EntityFile::EntityFile(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcons("Default/TextVisible", "Default/TextHidden");
}

EntityFile::~EntityFile()
{
    releaseData();
}

void EntityFile::setFileProperties(const std::string& path, const std::string& fileName, const std::string& fileType)
{
    m_path = path;
    m_fileName = fileName;
    m_fileType = fileType;
    setProperties();
}

void EntityFile::setDataEntity(bv::UID id, bv::UID version)
{
    m_dataID = id;
    m_dataVersion = version;
    releaseData();
    setModified();
}

void EntityFile::setDataEntity(const EntityBase& storedData)
{
    setDataEntity(storedData.getEntityID(), storedData.getEntityStorageVersion());
}

std::shared_ptr<EntityBinaryData> EntityFile::getDataEntity()
{
    ensureDataIsLoaded();
    forgetDerivedContent();
    return m_data;
}

void EntityFile::releaseData()
{
    // Whoever else holds the data entity may outlive this file.
    if (m_data && m_data->getParent() == this)
        m_data->setParent(nullptr);
    m_data.reset();
    forgetDerivedContent();
}

bool EntityFile::updateFromProperties()
{
    setModified();
    getProperties().forceResetUpdateForAllProperties();
    return false;
}

void EntityFile::addVisualizationNodes()
{
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddSceneNode);
    sendToViewer(message);
}

void EntityFile::describeFields(StoredFields& fields)
{
    if (fields.isReading())
        releaseData();
    fields.required("FilePath", m_path)
        .required("FileName", m_fileName)
        .required("FileType", m_fileType)
        .optional("FileFilter", m_fileFilter)
        .required("DataUID", m_dataID)
        .required("DataVersionID", m_dataVersion);
}

const std::vector<char>& EntityFile::getBytes()
{
    ensureDataIsLoaded();
    if (!m_data)
        throwDataNotFound();
    return m_data->getData();
}

void EntityFile::setProperties()
{
    const PropertyDefiner file(getProperties(), fileGroup);
    file.addString("Path", m_path).setReadOnly(true);
    file.addString("Filename", m_fileName).setReadOnly(true);
    file.addString("FileType", m_fileType).setReadOnly(true);
    setSpecializedProperties();
}

void EntityFile::ensureDataIsLoaded()
{
    if (m_data)
        return;

    EntityMap entityMap;
    std::unique_ptr<EntityBase> entity;
    if (m_dataID != bv::invalidUID)
        entity = readEntityFromEntityIDAndVersion(this, m_dataID, m_dataVersion, entityMap);
    if (!entity)
        throwDataNotFound();

    // Neither a change of the bytes nor freeing them is a change of the model.
    entity->setObserver(nullptr);
    m_data = entityCast<EntityBinaryData>(std::move(entity));
}

void EntityFile::throwDataNotFound() const
{
    throw bv::ObjectNotFoundException("EntityFile::ensureDataIsLoaded: Unable to load data entity { \"ID\": " +
                                      std::to_string(static_cast<int64_t>(m_dataID)) +
                                      ", \"Version\": " + std::to_string(static_cast<int64_t>(m_dataVersion)) + " }");
}
