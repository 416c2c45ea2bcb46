#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bv::scripthost {

/// Where the interpreter's own files and the Python environments lie.
///
/// The predefined environments lie in "PythonEnvironments" of the deployment, which is "Deployment" below
/// BRAVINE_DEV_ROOT or else the folder of this program. Each holds an "environment.txt" whose lines name further
/// folders: "home", "library", "extensions" and "packages" of the core environment stand for Debian's Python.
/// Custom environments lie below PROGRAMDATA, or below the user's data folder where that is not set.
struct InterpreterPathSettings {
    static constexpr uint64_t NoManifest = UINT64_MAX;

    InterpreterPathSettings() = default;
    /// "Core", "Pyrit" or "OpenEMS"; throws std::runtime_error for any other name.
    explicit InterpreterPathSettings(const std::string& predefinedEnvironment);
    /// NoManifest for the core environment alone.
    explicit InterpreterPathSettings(uint64_t manifestID);

    void setupBasePaths();

    /// The folder of the chosen environment; empty for the core environment.
    std::string getEnvironmentFolder() const;
    /// In the order that the interpreter searches them.
    std::vector<std::string> getModuleSearchPaths() const;
    /// The folders that an environment adds: its own, then those that its "environment.txt" names.
    std::vector<std::string> getEnvironmentPaths() const;

    std::string predefinedEnvironmentsRoot;
    std::string pythonHome;
    std::string libraryFolder;
    std::string dllFolder;
    std::vector<std::string> packageFolders;
    std::string deploymentFolder;
    std::string customEnvironmentsRoot;
    std::string environmentName;
    std::vector<std::string> additionalPaths;
    bool predefined = false;
};

} // namespace bv::scripthost
