#pragma once

#include "BVCstBridge/Export.h"

#include <cstdint>
#include <string>
#include <vector>

/// The Python texts that have CST Studio Suite close, open and export a project, with its own Python libraries from
/// the installation folder. Paths stand in raw literals, so a path that cannot stand there is refused.
namespace bv::cstBridge::StudioScripts {

/// Throws std::runtime_error naming the path when it holds a single quote, a carriage return or a line feed, or ends
/// in a backslash.
BV_CST_BRIDGE_EXPORT void requireLiteralPath(const std::string& path);

/// In each running design environment, tried by process ID, closes the project, and the environment when it holds no
/// other.
BV_CST_BRIDGE_EXPORT std::string buildCloseProjectScript(const std::string& installationFolder,
                                                         const std::string& projectFile,
                                                         const std::vector<int64_t>& processIds);
/// Opens the project in a new design environment and saves it.
BV_CST_BRIDGE_EXPORT std::string buildOpenProjectScript(const std::string& installationFolder,
                                                        const std::string& projectFile);
/// Saves the project, and writes its units, parameters, shapes and materials, and when asked its 1D results per run,
/// into the export folder.
BV_CST_BRIDGE_EXPORT std::string buildExportScript(const std::string& installationFolder,
                                                   const std::string& projectFile, const std::string& exportFolder,
                                                   const std::vector<int64_t>& processIds, bool includeResults,
                                                   bool includeParametricResults);

} // namespace bv::cstBridge::StudioScripts
