#include "BVCstBridge/Api/CstBridgeAPI.h"

#include "BVCstBridge/Project/CstProject.h"
#include "BVToolBridge/Entry/ConnectorEntry.h"
#include "BVToolBridge/Project/ProjectManager.h"

namespace bv::CstBridgeAPI {

namespace {

struct Connector {
    cstBridge::CstProject tool;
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

void importProject(std::string fileName, std::string projectName, std::string changeMessage, bool includeResults,
                   bool includeParametricResults)
{
    manager().importProject(fileName, projectName, changeMessage, includeResults, includeParametricResults);
}

void commitProject(std::string fileName, std::string projectName, std::string changeMessage, bool includeResults,
                   bool includeParametricResults)
{
    manager().commitProject(fileName, projectName, changeMessage, includeResults, includeParametricResults);
}

void getProject(std::string fileName, std::string projectName, std::string version)
{
    manager().getProject(fileName, projectName, version);
}

void uploadFiles(std::list<uint64_t> ids, std::list<uint64_t> versions, uint64_t informationID,
                 uint64_t informationVersion)
{
    manager().uploadFiles(std::move(ids), std::move(versions), informationID, informationVersion);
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

void setStudioServiceData(std::string url)
{
    toolBridge::ProjectManager::setServiceData(url);
}

} // namespace bv::CstBridgeAPI
