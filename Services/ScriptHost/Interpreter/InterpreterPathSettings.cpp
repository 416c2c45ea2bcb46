/*
 * Derives the folders from which Python starts and imports its modules. Both constructors fill the
 * base paths first, from environment variables and description files, and then record the chosen
 * environment as a name and a flag. The getters compute their lists from these fields at each call
 * and read a predefined environment's description from disk again. Default-constructed settings
 * hold empty paths until setupBasePaths has run.
 */
#include "ScriptHost/Interpreter/InterpreterPathSettings.h"

#include "BVCore/Logging/Log.h"
#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace bv::scripthost {

namespace {

/// The "key folder" lines of an environment's description; "#" begins a remark.
std::multimap<std::string, std::string> readDescription(const std::string& folder)
{
    // A multimap keeps entries of equal key in the order of their insertion, so several "packages"
    // lines stay in file order.
    std::multimap<std::string, std::string> entries;
    std::ifstream file(std::filesystem::path(folder) / "environment.txt");
    for (std::string line; std::getline(file, line);) {
        // A remark needs "#" as its very first character; after a leading space it is read as part
        // of a key.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string key, path;
        // The path is the rest of the line, so "packages /opt/my libs" gives "/opt/my libs". A key
        // without a path is dropped.
        if (words >> key && std::getline(words >> std::ws, path) && !path.empty())
            entries.emplace(key, path);
    }
    return entries;
}

std::vector<std::string> valuesOf(const std::multimap<std::string, std::string>& entries, const std::string& key)
{
    std::vector<std::string> values;
    for (auto [begin, end] = entries.equal_range(key); begin != end; ++begin)
        values.push_back(begin->second);
    return values;
}

// readDescription stores no empty paths, so the fallback is needed for an absent key only. A
// missing description file gives no entries and thus the fallback for each key.
std::string firstOr(const std::multimap<std::string, std::string>& entries, const std::string& key,
                    const std::string& fallback)
{
    const auto found = entries.find(key);
    return found == entries.end() ? fallback : found->second;
}

} // namespace

InterpreterPathSettings::InterpreterPathSettings(const std::string& predefinedEnvironment)
{
    BV_LOG_DETAILED("Initialize interpreter path settings for predefined environment: " << predefinedEnvironment);
    setupBasePaths();
    if (predefinedEnvironment == "Pyrit") {
        BV_LOG_DETAILED("Initialize Pyrit environment");
        environmentName = "PyritEnvironment";
    } else if (predefinedEnvironment == "OpenEMS") {
        BV_LOG_DETAILED("Initialize OpenEMS environment");
        environmentName = "OpenEMSEnvironment";
    } else if (predefinedEnvironment != "Core") {
        throw std::runtime_error("Initialisation with unknown environment: " + predefinedEnvironment);
    }
    // "Core" has set no name above, and getEnvironmentFolder takes an empty name for the core
    // environment. For the others this flag selects the deployment's root instead of the custom
    // one.
    predefined = true;
}

InterpreterPathSettings::InterpreterPathSettings(uint64_t manifestID)
{
    setupBasePaths();
    // Manifest 42 gives the name "42" and so the folder "42" below the custom root.
    environmentName = manifestID == NoManifest ? std::string() : std::to_string(manifestID);
    predefined = false;
}

void InterpreterPathSettings::setupBasePaths()
{
    const std::string developmentRoot = OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT");
    // The sandbox of a confined runner offers this folder under the same name.
    customEnvironmentsRoot = Sandbox::getCustomEnvironmentsRoot().string();
    if (customEnvironmentsRoot.empty())
        BV_LOG_ERROR("Failed to find PROGRAMDATA folder. Custom package installation for python will fail.");

    // With BRAVINE_DEV_ROOT set to /work this is /work/Deployment, and the environments lie in
    // /work/Deployment/PythonEnvironments.
    deploymentFolder =
        developmentRoot.empty() ? OperatingSystem::getCurrentExecutableDirectory() : developmentRoot + "/Deployment";
    predefinedEnvironmentsRoot = deploymentFolder + "/PythonEnvironments";

    const auto core = readDescription(predefinedEnvironmentsRoot + "/CoreEnvironment");
    pythonHome = firstOr(core, "home", "/usr");
    libraryFolder = firstOr(core, "library", "/usr/lib/python3.11");
    dllFolder = firstOr(core, "extensions", "/usr/lib/python3.11/lib-dynload");
    // The package folders are replaced as a whole: a single "packages" line displaces the default,
    // whereas the three keys above fall back one by one.
    packageFolders = valuesOf(core, "packages");
    if (packageFolders.empty())
        packageFolders = {"/usr/lib/python3/dist-packages"};

    const std::string buildTools = predefinedEnvironmentsRoot + "/PythonBuildTools";
    // Assigned, not appended, so that a second call does not double the list.
    additionalPaths = {buildTools};
    for (const std::string& folder : valuesOf(readDescription(buildTools), "packages"))
        additionalPaths.push_back(folder);
}

std::string InterpreterPathSettings::getEnvironmentFolder() const
{
    if (environmentName.empty())
        return {};
    return (predefined ? predefinedEnvironmentsRoot : customEnvironmentsRoot) + "/" + environmentName;
}

std::vector<std::string> InterpreterPathSettings::getEnvironmentPaths() const
{
    const std::string folder = getEnvironmentFolder();
    if (folder.empty())
        return {};
    std::vector<std::string> paths = {folder};
    // A custom environment contributes its own folder alone; its description is not read.
    if (predefined)
        for (const std::string& extra : valuesOf(readDescription(folder), "packages"))
            paths.push_back(extra);
    return paths;
}

std::vector<std::string> InterpreterPathSettings::getModuleSearchPaths() const
{
    std::vector<std::string> paths = additionalPaths;
    paths.insert(paths.end(), {libraryFolder, dllFolder, deploymentFolder});
    // An environment's own packages come before the system's, so that what it installed is what it imports.
    const std::vector<std::string> environment = getEnvironmentPaths();
    paths.insert(paths.end(), environment.begin(), environment.end());
    paths.insert(paths.end(), packageFolders.begin(), packageFolders.end());
    std::vector<std::string> unique;
    // The first occurrence keeps its place, so A, B, A becomes A, B; sorting to find duplicates
    // would lose the search order. Paths are compared as text, so "/a" and "/a/" both stay.
    for (const std::string& path : paths)
        if (std::find(unique.begin(), unique.end(), path) == unique.end())
            unique.push_back(path);
    return unique;
}

} // namespace bv::scripthost
