#pragma once

#include "BVCore/Types/BasicEntityInformation.h"
#include "BVModelEntities/Export.h"

class EntityBase;

namespace bv {

/// Names one stored version of an entity, together with its class.
class BV_MODEL_ENTITIES_EXPORT EntityInformation : public BasicEntityInformation {
public:
    EntityInformation() = default;
    explicit EntityInformation(const EntityBase* entity);

    /// The class name.
    const std::string& getEntityType() const { return m_entityType; }
    void setEntityType(std::string type) { m_entityType = std::move(type); }

    bool operator==(const EntityInformation&) const = default;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<EntityInformation>;

    std::string m_entityType;
};

} // namespace bv
