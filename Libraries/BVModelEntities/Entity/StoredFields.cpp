/*
 * Handles the field kinds that need more than a plain value: JSON records and links to data
 * entities. The same calls serve three modes, chosen by the constructor: a target means writing, a
 * source means reading, and neither means storing the linked data entities.
 */
#include "BVModelEntities/Entity/StoredFields.h"

#include "BVDataStorage/Bson/Json.h"
#include "BVModelEntities/Entity/DataEntityReference.h"

StoredFields& StoredFields::record(std::string_view key, bv::Serializable& field)
{
    if (m_target)
        m_target->append(key, bv::bson::fromJson(bv::JsonDocument::of(field).getConstObject()));
    else if (m_isReading)
        field.setFromJsonObject(bv::bson::toJsonDocument(m_source[key].getDocument()).getConstObject());
    return *this;
}

StoredFields& StoredFields::reference(std::string_view idKey, std::string_view versionKey, DataEntityLink& field)
{
    if (m_target) {
        m_target->append(idKey, field.getID());
        if (!versionKey.empty())
            m_target->append(versionKey, field.getVersion(m_owner));
    } else if (m_isReading) {
        // The ID must be present, while a missing version becomes invalidUID instead of an error.
        field.refer(m_source[idKey].getUInt64(), m_source[versionKey].getOr(bv::invalidUID));
    } else {
        field.store(m_owner);
    }
    return *this;
}

StoredFields& StoredFields::optionalReference(std::string_view idKey, std::string_view versionKey,
                                              DataEntityLink& field)
{
    // Only reading may find the key absent; the other two modes always go on to reference.
    if (!m_isReading || m_source.contains(idKey))
        return reference(idKey, versionKey, field);
    // Without this, an owner that is read again would keep its earlier link.
    field.clear();
    return *this;
}

void StoredFields::throwUnequalLengths() const
{
    throw bv::bson::Exception("The stored " + m_owner.getClassName() + " has arrays of different lengths");
}
