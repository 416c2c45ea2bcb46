#pragma once

#include "ScriptHost/Link/ServerLink.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace bv {
class EntityInformation;
class UniqueUIDGenerator;
} // namespace bv

namespace bv::scripthost {

/// What the whole ScriptHost process shares: the link to its service and the generator of entity IDs.
class Application {
public:
    static Application& instance();

    ServerLink& getLink() { return m_link; }

    /// Replaces the generator, which all entities then use.
    void initializeUidGenerator(uint32_t sessionCount, uint32_t serviceID);
    UniqueUIDGenerator* getUidGenerator() const;

    void setModelServiceURL(const std::string& url);
    void setFrontendURL(const std::string& url);
    std::string getFrontendURL() const;

    /// Reads their documents in one query.
    void prefetchDocumentsFromStorage(const std::list<EntityInformation>& entities);

private:
    Application() = default;

    ServerLink m_link;
    mutable std::mutex m_mutex;
    std::unique_ptr<UniqueUIDGenerator> m_uidGenerator;
    std::string m_frontendUrl;
};

} // namespace bv::scripthost
