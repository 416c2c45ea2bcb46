#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/Serializable.h"
#include "BVCore/Types/UID.h"

#include <string>

namespace bv {

/// Refers to one version of a stored entity. Derived records write these members first, into the same object.
class BV_CORE_EXPORT BasicEntityInformation : public Serializable {
public:
    /// No name; ID and version are invalidUID.
    BasicEntityInformation() = default;
    BasicEntityInformation(UID id, UID version) : m_entityID(id), m_entityVersion(version) {}
    BasicEntityInformation(std::string name, UID id, UID version)
        : m_entityName(std::move(name)), m_entityID(id), m_entityVersion(version)
    {}

    const std::string& getEntityName() const { return m_entityName; }
    void setEntityName(std::string name) { m_entityName = std::move(name); }
    UID getEntityID() const { return m_entityID; }
    void setEntityID(UID id) { m_entityID = id; }
    UID getEntityVersion() const { return m_entityVersion; }
    void setEntityVersion(UID version) { m_entityVersion = version; }

    bool operator==(const BasicEntityInformation& other) const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

    /// A missing ID or version reads as 0.
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<BasicEntityInformation>;

    std::string m_entityName;
    UID m_entityID = invalidUID;
    UID m_entityVersion = invalidUID;
};

} // namespace bv
