#pragma once

#include "BVCore/Json/JsonWriter.h"
#include "BVCore/Types/UID.h"

/// What a model state records of one entity.
class ModelStateEntity {
public:
    /// Of fixed width, so that a value from outside that names no type is still a value of the enumeration.
    enum tEntityType : int32_t { TOPOLOGY = 0, DATA = 1 };

    ModelStateEntity() = default;
    ModelStateEntity(bv::UID version, bv::UID parentEntityID, tEntityType type)
        : m_version(version), m_parentEntityID(parentEntityID), m_entityType(type)
    {}

    bv::UID getEntityVersion() const { return m_version; }
    void setVersion(bv::UID version) { m_version = version; }
    /// 0 for an entity without parent.
    bv::UID getParentEntityID() const { return m_parentEntityID; }
    void setParentEntityID(bv::UID id) { m_parentEntityID = id; }
    tEntityType getEntityType() const { return m_entityType; }
    void setEntityType(tEntityType type) { m_entityType = type; }

    bool operator==(const ModelStateEntity&) const = default;

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
    {
        bv::json::Writer(object, allocator)
            .add("Version", m_version)
            .add("ParentID", m_parentEntityID)
            .add("Type", m_entityType == TOPOLOGY ? "Topology" : "Data");
    }

private:
    bv::UID m_version = 0;
    bv::UID m_parentEntityID = 0;
    tEntityType m_entityType = DATA;
};
