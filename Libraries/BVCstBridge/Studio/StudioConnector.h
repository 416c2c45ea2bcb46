#pragma once

#include "BVCstBridge/Export.h"

#include <filesystem>
#include <memory>
#include <string>

namespace bv::scripthost {
class SubprocessManager;
}

namespace bv::cstBridge {

/// CST Studio Suite as one operation of the connector drives it: through a script runner of its own, which starts
/// with the first step and ends with this object. The steps return the empty text, or what went wrong.
class BV_CST_BRIDGE_EXPORT StudioConnector {
public:
    StudioConnector();
    ~StudioConnector();

    StudioConnector(const StudioConnector&) = delete;
    StudioConnector& operator=(const StudioConnector&) = delete;

    /// Closes the project in the running design environments, so that its files may be replaced.
    std::string closeProject(const std::string& projectFile);
    /// Opens the project in a new design environment.
    std::string reopenProject(const std::string& projectFile);
    /// Saves the project and writes its description into base + "/Temp/Upload", which is emptied first.
    std::string exportProject(const std::string& projectFile, const std::string& base, bool includeResults,
                              bool includeParametricResults);

    /// The script runner to start; by default "ScriptHost" beside the running program.
    static void setScriptRunner(const std::filesystem::path& program);

private:
    /// Shows the wait and finds the installation, before any script runner starts.
    std::string begin();
    std::string execute(const std::string& script);

    std::unique_ptr<scripthost::SubprocessManager> m_link;
    /// Whether a script runner has answered before, so that its loss is reported as such.
    bool m_answeredBefore = false;
};

} // namespace bv::cstBridge
