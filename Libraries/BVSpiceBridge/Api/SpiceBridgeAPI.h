#pragma once

#include "BVSpiceBridge/Export.h"

#include <cstdint>
#include <list>
#include <string>

namespace bv {
class JsonDocument;
}

/// The LTspice connector, as the desktop client calls it: the actions of the "LTSpice." family, and the steps that they
/// start on worker threads. Call `processAction` and the dialogs' steps on the client's main thread.
namespace bv::SpiceBridgeAPI {

/// Always the empty text; the user hears of the outcome through prompts.
BV_SPICE_BRIDGE_EXPORT std::string processAction(std::string action, JsonDocument& message, std::string projectName);
/// Forgets the last project's state and local file. Call it whenever a project opens.
BV_SPICE_BRIDGE_EXPORT void openProject();

BV_SPICE_BRIDGE_EXPORT void importProject(std::string fileName, std::string projectName, std::string changeMessage,
                                          bool includeResults);
BV_SPICE_BRIDGE_EXPORT void commitProject(std::string fileName, std::string projectName, std::string changeMessage,
                                          bool includeResults);
BV_SPICE_BRIDGE_EXPORT void getProject(std::string fileName, std::string projectName, std::string version);
BV_SPICE_BRIDGE_EXPORT void uploadFiles(std::list<uint64_t> ids, std::list<uint64_t> versions);
BV_SPICE_BRIDGE_EXPORT void downloadFiles(std::string fileName, std::string projectName, std::list<uint64_t> ids,
                                          std::list<uint64_t> versions, std::string version);
BV_SPICE_BRIDGE_EXPORT void copyFiles(std::string version);

/// Throws std::runtime_error when the cache is missing or belongs to another project.
BV_SPICE_BRIDGE_EXPORT std::string getCurrentVersion(std::string fileName, std::string projectName);
BV_SPICE_BRIDGE_EXPORT bool checkValidLocalFile(std::string fileName, std::string projectName, bool fileMustExist,
                                                std::string& message);

BV_SPICE_BRIDGE_EXPORT std::string getLocalFileName();
BV_SPICE_BRIDGE_EXPORT void setLocalFileName(std::string fileName);
BV_SPICE_BRIDGE_EXPORT void setAndStoreLocalFileName(std::string fileName, const std::string& url);
BV_SPICE_BRIDGE_EXPORT void setSpiceLinkServiceData(std::string url);

} // namespace bv::SpiceBridgeAPI
