/*
 * Offers the CST Studio Suite connector as free functions that pass their arguments on to one
 * connector shared by the whole process. The project manager inside it does the work, with a
 * CstProject supplying what is particular to the tool.
 */
#include "BVCstBridge/Api/CstBridgeAPI.h"

#include "BVCstBridge/Project/CstProject.h"
#include "BVToolBridge/Entry/Connector.h"

namespace bv::CstBridgeAPI {

namespace {

toolBridge::Connector& connector()
{
    // Built on first use, and only once even if several threads arrive together, so the calls
    // share one manager and its state.
    static toolBridge::Connector connector(std::make_unique<cstBridge::CstProject>());
    return connector;
}

} // namespace

BV_CONNECTOR_EXPORTS(connector())

void importProject(std::string fileName, std::string projectName, std::string changeMessage, bool includeResults,
                   bool includeParametricResults)
{
    connector().manager.importProject(fileName, projectName, changeMessage, includeResults, includeParametricResults);
}

void commitProject(std::string fileName, std::string projectName, std::string changeMessage, bool includeResults,
                   bool includeParametricResults)
{
    connector().manager.commitProject(fileName, projectName, changeMessage, includeResults, includeParametricResults);
}

void uploadFiles(std::list<uint64_t> ids, std::list<uint64_t> versions, uint64_t informationID,
                 uint64_t informationVersion)
{
    connector().manager.uploadFiles(std::move(ids), std::move(versions), informationID, informationVersion);
}

void setStudioServiceData(std::string url)
{
    // Set on the class, so this call does not create the connector.
    toolBridge::ProjectManager::setServiceData(url);
}

} // namespace bv::CstBridgeAPI
