/*
 * Exported entry points that hand their arguments to one shared connector, which is built around a
 * SpiceProject and keeps the state between calls. The link service address goes to a static
 * function of the project manager instead.
 */
#include "BVSpiceBridge/Api/SpiceBridgeAPI.h"

#include "BVSpiceBridge/Project/SpiceProject.h"
#include "BVToolBridge/Entry/Connector.h"

namespace bv::SpiceBridgeAPI {

namespace {

toolBridge::Connector& connector()
{
    // Built on the first call, which C++ guards against simultaneous first calls; later steps, on
    // whichever thread, then meet the same state.
    static toolBridge::Connector connector(std::make_unique<spiceBridge::SpiceProject>());
    return connector;
}

} // namespace

BV_CONNECTOR_EXPORTS(connector())

void importProject(std::string fileName, std::string projectName, std::string changeMessage, bool includeResults)
{
    connector().manager.importProject(fileName, projectName, changeMessage, includeResults, false);
}

void commitProject(std::string fileName, std::string projectName, std::string changeMessage, bool includeResults)
{
    connector().manager.commitProject(fileName, projectName, changeMessage, includeResults, false);
}

void uploadFiles(std::list<uint64_t> ids, std::list<uint64_t> versions)
{
    connector().manager.uploadFiles(std::move(ids), std::move(versions), 0, 0);
}

void setSpiceLinkServiceData(std::string url)
{
    toolBridge::ProjectManager::setServiceData(url);
}

} // namespace bv::SpiceBridgeAPI
