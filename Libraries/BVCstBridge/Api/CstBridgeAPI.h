#pragma once

#include "BVCstBridge/Export.h"

#include <cstdint>
#include <list>
#include <string>

namespace bv {
class JsonDocument;
}

/// The CST Studio Suite connector, as the desktop client calls it: the actions of the "StudioSuite." family, and the
/// steps that they start on worker threads. Call `processAction` on the client's main thread.
namespace bv::CstBridgeAPI {

/// Always the empty text; the user hears of the outcome through prompts.
BV_CST_BRIDGE_EXPORT std::string processAction(std::string action, JsonDocument& message, std::string projectName);
/// Forgets the last project's state and local file. Call it whenever a project opens.
BV_CST_BRIDGE_EXPORT void openProject();

BV_CST_BRIDGE_EXPORT void importProject(std::string fileName, std::string projectName, std::string changeMessage,
                                        bool includeResults, bool includeParametricResults);
BV_CST_BRIDGE_EXPORT void commitProject(std::string fileName, std::string projectName, std::string changeMessage,
                                        bool includeResults, bool includeParametricResults);
BV_CST_BRIDGE_EXPORT void getProject(std::string fileName, std::string projectName, std::string version);
/// The last two name the data entity of the link service's record of what it holds; 0 for none.
BV_CST_BRIDGE_EXPORT void uploadFiles(std::list<uint64_t> ids, std::list<uint64_t> versions, uint64_t informationID,
                                      uint64_t informationVersion);
BV_CST_BRIDGE_EXPORT void downloadFiles(std::string fileName, std::string projectName, std::list<uint64_t> ids,
                                        std::list<uint64_t> versions, std::string version);
BV_CST_BRIDGE_EXPORT void copyFiles(std::string version);

/// Throws std::runtime_error when the cache is missing or belongs to another project.
BV_CST_BRIDGE_EXPORT std::string getCurrentVersion(std::string fileName, std::string projectName);
BV_CST_BRIDGE_EXPORT bool checkValidLocalFile(std::string fileName, std::string projectName, bool fileMustExist,
                                              std::string& message);

BV_CST_BRIDGE_EXPORT std::string getLocalFileName();
BV_CST_BRIDGE_EXPORT void setLocalFileName(std::string fileName);
BV_CST_BRIDGE_EXPORT void setAndStoreLocalFileName(std::string fileName, const std::string& url);
BV_CST_BRIDGE_EXPORT void setStudioServiceData(std::string url);

} // namespace bv::CstBridgeAPI
