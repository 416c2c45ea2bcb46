#pragma once

#include "BVCommunication/Debug/HSSDebugInfo.h"
#include "BVCore/Json/Serializable.h"

namespace bv::hubSession {

/// What the hub knows of a session. While it is registered, its project is locked.
class Session : public Serializable {
public:
    Session() = default;
    Session(std::string id, std::string userName) : m_id(std::move(id)), m_userName(std::move(userName)) {}

    const std::string& getId() const { return m_id; }
    const std::string& getUserName() const { return m_userName; }

    HSSDebugInfo::SessionData getDebugData() const { return {m_id, m_userName, getStateFlags()}; }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<Session>;

    std::list<std::string> getStateFlags() const;

    std::string m_id;
    std::string m_userName;
    /// Only shown: a session counts as confirmed by the list in which its site keeps it.
    bool m_isMarkedConfirmed = false;
};

} // namespace bv::hubSession
