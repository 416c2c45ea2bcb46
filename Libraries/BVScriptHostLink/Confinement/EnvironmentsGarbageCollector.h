#pragma once

#include "BVScriptHostLink/Export.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace bv::scripthost {

/// Removes custom environments of one owner that have not been used for some days, once there are more than a few.
/// The service runs it before it starts a runner, outside the sandbox, which sees only the environments of the
/// runner's own user.
///
/// Old folders first get a suffix, then every folder with the suffix is deleted, so that a deletion that was cut off
/// is finished by a later run. The environment that is named as in use is never marked.
class BV_SCRIPT_HOST_LINK_EXPORT EnvironmentsGarbageCollector {
public:
    static constexpr int DaysKept = 3;
    static constexpr size_t EnvironmentLimit = 5;
    static constexpr char RemovalSuffix[] = "_remove";

    explicit EnvironmentsGarbageCollector(std::filesystem::path root, std::string inUse = {})
        : m_root(std::move(root)), m_inUse(std::move(inUse))
    {}

    /// Failures are logged.
    void run();
    void markForCleanup(std::chrono::system_clock::time_point now);
    void removeMarkedEnvironments();

private:
    std::filesystem::path m_root;
    std::string m_inUse;
};

} // namespace bv::scripthost
