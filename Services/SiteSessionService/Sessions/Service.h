#pragma once

#include "BVCommunication/Debug/SSSDebugInfo.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVSystem/Types/Flags.h"

#include <filesystem>
#include <list>

namespace bv::siteSession {

/// A member of a session: a service process, or the client under the address of its relay. Its session guards it.
class Service : public ServiceBase {
public:
    enum StateFlag : uint64_t {
        Debug = 0x01,        ///< Started by hand. The site session service holds its ports and its start file.
        Requested = 0x02,    ///< Has not confirmed itself yet.
        Alive = 0x04,        ///< Has confirmed itself, and is pinged.
        Running = 0x08,      ///< Has had "Run", and receives broadcasts.
        ShuttingDown = 0x10, ///< The session waits for its end.
        Hidden = 0x20        ///< Not introduced to the others until it asks to be shown.
    };

    explicit Service(const ServiceBase& description) : ServiceBase(description) {}

    bool isDebug() const { return m_state.has(Debug); }
    void setDebug(bool value) { m_state.set(Debug, value); }
    bool isRequested() const { return m_state.has(Requested); }
    void setRequested(bool value) { m_state.set(Requested, value); }
    bool isAlive() const { return m_state.has(Alive); }
    void setAlive(bool value) { m_state.set(Alive, value); }
    bool isRunning() const { return m_state.has(Running); }
    void setRunning(bool value) { m_state.set(Running, value); }
    bool isShuttingDown() const { return m_state.has(ShuttingDown); }
    void setShuttingDown(bool value) { m_state.set(ShuttingDown, value); }
    bool isHidden() const { return m_state.has(Hidden); }
    void setHidden(bool value) { m_state.set(Hidden, value); }

    bool isVisible() const { return isAlive() && !isHidden(); }
    bool isRelay() const { return !m_websocketUrl.empty(); }

    const std::string& getWebsocketUrl() const { return m_websocketUrl; }
    void setWebsocketUrl(std::string url) { m_websocketUrl = std::move(url); }

    const std::filesystem::path& getDebugStartFile() const { return m_debugStartFile; }
    void setDebugStartFile(std::filesystem::path path) { m_debugStartFile = std::move(path); }

    /// Those that were booked for a service in debug mode, which may still confirm itself under another address.
    const std::list<uint16_t>& getPortNumbers() const { return m_portNumbers; }
    void addPortNumber(uint16_t port) { m_portNumbers.push_back(port); }

    /// What log records put between braces.
    static std::string basicLogText(const ServiceBase& service, const std::string& sessionID);
    std::string getLogText(const std::string& sessionID) const;

    void fillDebugEntry(SSSDebugInfo::ServiceInfo& entry) const;
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;

private:
    Flags<StateFlag> m_state;
    std::string m_websocketUrl;
    std::filesystem::path m_debugStartFile;
    std::list<uint16_t> m_portNumbers;
};

} // namespace bv::siteSession
