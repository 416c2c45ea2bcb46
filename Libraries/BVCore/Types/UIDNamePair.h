/*
 * Holds a UID and a name, set directly or read from a JSON object. Pairs are equal when both
 * members match.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVCore/Types/UID.h"

namespace bv {

/// An object's UID together with its name.
class BV_CORE_EXPORT UIDNamePair : public Serializable {
public:
    UIDNamePair() = default;
    UIDNamePair(UID uid, std::string name) : m_uid(uid), m_name(std::move(name)) {}
    // The qualified name calls this class's own version, as a constructor does not reach overrides
    // in derived classes.
    explicit UIDNamePair(const ConstJsonObject& object) { UIDNamePair::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    UID getUid() const { return m_uid; }
    const std::string& getName() const { return m_name; }
    void setUid(UID uid) { m_uid = uid; }
    void setName(std::string name) { m_name = std::move(name); }

    bool operator==(const UIDNamePair& other) const { return m_uid == other.m_uid && m_name == other.m_name; }

private:
    friend struct json::FieldTable<UIDNamePair>;

    // The default 0 differs from invalidUID, so a comparison with invalidUID does not recognise an
    // unset pair.
    UID m_uid = 0;
    std::string m_name;
};

} // namespace bv
