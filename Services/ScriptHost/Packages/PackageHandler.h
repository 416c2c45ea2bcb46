#pragma once

#include "ScriptHost/Packages/PackageInstaller.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

class EntityPythonManifest;

namespace bv {
class NewModelStateInfo;
}

namespace bv::scripthost {

/// Asks the service for a new ScriptHost, because this process cannot serve the request's environment.
class ExceptionRestartRequired : public std::runtime_error {
public:
    ExceptionRestartRequired() : std::runtime_error("") {}
};

/// The interpreter's flag that its environment is ready for scripts.
struct EnvironmentReadySignal {
    std::mutex mutex;
    std::condition_variable changed;
    bool ready = true;
};

/// The package side of the environment: the manifest, what is installed, what scripts still need, and when a new
/// process must take over.
class PackageHandler {
public:
    enum class EnvironmentState { Fillable, Filled, Fixed, CoreOnly };

    /// Marks a custom environment whose installation ended, so that an interrupted one is not taken for it.
    static constexpr char CompleteMarker[] = ".bravine-environment-complete";

    PackageHandler();
    ~PackageHandler();

    /// Throws ExceptionRestartRequired when this process cannot serve the manifest.
    void initializeManifest(uint64_t manifestID);
    uint64_t getManifestID() const;

    /// The body of the thread that fills a custom environment. Ends the process with 7700 when it fails.
    void initializeEnvironmentWithManifest(std::string environmentPath);
    void importMissingPackages();
    void addImportsOfScript(const std::string& scriptText);
    void clearPackagesToImport() { m_packagesToImport.clear(); }

    void setReadySignal(EnvironmentReadySignal* signal) { m_ready = signal; }
    void setEnvironmentState(EnvironmentState state) { m_state = state; }

private:
    std::unique_ptr<EntityPythonManifest> loadManifestEntity(uint64_t manifestID) const;
    void fillEnvironment(const std::string& environmentPath);
    void storeInstallationLog(NewModelStateInfo& state);
    void storeManifest(NewModelStateInfo& state);
    /// Stores the installation log and the manifest when they changed, under the comment or one that names them.
    /// Throws when the model does not take them, and keeps them for the next order.
    void storePendingUpdates(std::string comment = {});
    void markReady();

    PackageInstaller m_installer;
    std::unique_ptr<EntityPythonManifest> m_manifest;
    std::string m_environmentPath;
    EnvironmentReadySignal* m_ready = nullptr;
    EnvironmentState m_state = EnvironmentState::Fillable;
    std::vector<std::string> m_packagesToImport;
    std::string m_pendingInstallationLog;
};

} // namespace bv::scripthost
