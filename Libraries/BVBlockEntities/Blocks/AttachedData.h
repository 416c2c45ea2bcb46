#pragma once

#include "BVBlockEntities/Export.h"
#include "BVModelEntities/General/EntityBinaryData.h"

namespace bv {

/// Refers to one stored version of an image or a document, and reads it on first use. Copies share what was read.
class BV_BLOCK_ENTITIES_EXPORT AttachedData {
public:
    bool isSet() const { return m_id != invalidUID; }
    UID getID() const { return m_id; }
    UID getVersion() const { return m_version; }

    /// Both forget what was read.
    void refer(UID id, UID version);
    void clear() { refer(invalidUID, invalidUID); }

    /// Null when there is none or it cannot be read; the next call then tries again.
    std::shared_ptr<EntityBinaryData> load(const EntityBase& owner);
    /// The stored entity, whatever its class, without ties to the owner's observer. Null when it does not exist.
    std::unique_ptr<EntityBase> read(const EntityBase& owner) const;
    /// Stores the bytes as the next version, which the reference then names.
    void replaceContent(EntityBase& owner, std::string_view bytes);

    void describeFields(StoredFields& fields, std::string_view idKey, std::string_view versionKey);

private:
    UID m_id = invalidUID;
    UID m_version = invalidUID;
    std::shared_ptr<EntityBinaryData> m_loaded;
};

} // namespace bv
