#include "BVSpiceBridge/Api/SpiceBridgeAPI.h"

#include "BVSpiceBridge/Project/SpiceProject.h"
#include "BVToolBridge/Entry/ConnectorEntry.h"
#include "BVToolBridge/Project/ProjectManager.h"

namespace bv::SpiceBridgeAPI {

namespace {

struct Connector {
    spiceBridge::SpiceProject tool;
    toolBridge::ProjectManager manager{tool};
    toolBridge::ConnectorEntry entry{manager};
};

Connector& connector()
{
    static Connector connector;
    return connector;
}

toolBridge::ProjectManager& manager()
{
    return connector().manager;
}

} // namespace

std::string processAction(std::string action, JsonDocument& message, std::string projectName)
{
    connector().entry.processAction(action, message, projectName);
    return {};
}

void openProject()
{
    manager().resetState();
}

void importProject(std::string fileName, std::string projectName, std::string changeMessage, bool includeResults)
{
    manager().importProject(fileName, projectName, changeMessage, includeResults, false);
}

void commitProject(std::string fileName, std::string projectName, std::string changeMessage, bool includeResults)
{
    manager().commitProject(fileName, projectName, changeMessage, includeResults, false);
}

void getProject(std::string fileName, std::string projectName, std::string version)
{
    manager().getProject(fileName, projectName, version);
}

void uploadFiles(std::list<uint64_t> ids, std::list<uint64_t> versions)
{
    manager().uploadFiles(std::move(ids), std::move(versions), 0, 0);
}

void downloadFiles(std::string fileName, std::string projectName, std::list<uint64_t> ids, std::list<uint64_t> versions,
                   std::string version)
{
    manager().downloadFiles(fileName, projectName, std::move(ids), std::move(versions), version);
}

void copyFiles(std::string version)
{
    manager().copyFiles(version);
}

std::string getCurrentVersion(std::string fileName, std::string projectName)
{
    return manager().getCurrentVersion(fileName, projectName);
}

bool checkValidLocalFile(std::string fileName, std::string projectName, bool fileMustExist, std::string& message)
{
    return manager().checkValidLocalFile(fileName, projectName, fileMustExist, message);
}

std::string getLocalFileName()
{
    return manager().getLocalFileName();
}

void setLocalFileName(std::string fileName)
{
    manager().setLocalFileName(std::move(fileName));
}

void setAndStoreLocalFileName(std::string fileName, const std::string& url)
{
    connector().entry.setAndStoreLocalFileName(fileName, url);
}

void setSpiceLinkServiceData(std::string url)
{
    toolBridge::ProjectManager::setServiceData(url);
}

} // namespace bv::SpiceBridgeAPI
