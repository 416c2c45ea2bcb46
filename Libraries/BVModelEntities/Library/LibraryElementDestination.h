#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Types/UID.h"
#include "BVModelEntities/Export.h"

namespace bv {

/// What an element of the shelf shares with the requests for one: the collection it comes from, and where it goes.
class BV_MODEL_ENTITIES_EXPORT LibraryElementDestination : public Serializable {
public:
    const std::string& getCollectionName() const { return m_collectionName; }
    void setCollectionName(std::string value) { m_collectionName = std::move(value); }
    UID getRequestingEntityID() const { return m_requestingEntityID; }
    void setRequestingEntityID(UID value) { m_requestingEntityID = value; }

    /// The URL of the service that receives the element.
    const std::string& getCallBackService() const { return m_callBackService; }
    void setCallBackService(std::string value) { m_callBackService = std::move(value); }

    /// The class and the folder of the entity that is made from the element.
    const std::string& getEntityType() const { return m_entityType; }
    void setEntityType(std::string value) { m_entityType = std::move(value); }
    const std::string& getNewEntityFolder() const { return m_newEntityFolder; }
    void setNewEntityFolder(std::string value) { m_newEntityFolder = std::move(value); }

    /// The requesting entity's property that receives the element.
    const std::string& getPropertyName() const { return m_propertyName; }
    void setPropertyName(std::string value) { m_propertyName = std::move(value); }

    bool operator==(const LibraryElementDestination& other) const;

protected:
    std::string m_collectionName;
    UID m_requestingEntityID = invalidUID;
    std::string m_callBackService;
    std::string m_entityType;
    std::string m_newEntityFolder;
    std::string m_propertyName;
};

} // namespace bv
