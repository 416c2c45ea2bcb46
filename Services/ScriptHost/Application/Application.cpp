#include "ScriptHost/Application/Application.h"

#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVModelAPI/ModelAPIManager.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Storage/DataBase.h"

namespace bv::scripthost {

Application& Application::instance()
{
    static Application application;
    return application;
}

void Application::initializeUidGenerator(uint32_t sessionCount, uint32_t serviceID)
{
    auto generator = std::make_unique<UniqueUIDGenerator>(sessionCount, serviceID);
    const std::lock_guard lock(m_mutex);
    EntityBase::setUidGenerator(generator.get());
    m_uidGenerator = std::move(generator);
}

UniqueUIDGenerator* Application::getUidGenerator() const
{
    const std::lock_guard lock(m_mutex);
    return m_uidGenerator.get();
}

void Application::setModelServiceURL(const std::string& url)
{
    ModelAPIManager::setModelServiceURL(url);
}

void Application::setFrontendURL(const std::string& url)
{
    const std::lock_guard lock(m_mutex);
    m_frontendUrl = url;
}

std::string Application::getFrontendURL() const
{
    const std::lock_guard lock(m_mutex);
    return m_frontendUrl;
}

void Application::prefetchDocumentsFromStorage(const std::list<EntityInformation>& entities)
{
    DataBase::instance().prefetchDocumentsFromStorage(entities);
}

} // namespace bv::scripthost
