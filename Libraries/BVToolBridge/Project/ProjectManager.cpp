/*
 * Holds the ground that the steps of an import, commit or get share: the paths derived from one
 * local file name, the exchange with the link service and the way a failed step ends. A step first
 * works out its paths with locate, and the later parts of the chain read them from the members.
 * Failures travel as exceptions up to the step, which turns them into a prompt through
 * endWithError. The two checks of a local file derive the same paths into local variables instead,
 * so they can be asked without disturbing those members.
 */
#include "BVToolBridge/Project/ProjectManager.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVFrontendConnectorAPI/Interface/CommunicationAPI.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVToolBridge/Cache/LocalPaths.h"
#include "BVToolBridge/Cache/VersionInformationFile.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace bv::toolBridge {

namespace fs = std::filesystem;

ProjectManager::ProjectManager(ToolProject& tool) : m_tool(tool)
{}

void ProjectManager::resetState()
{
    clearRun();
    m_changeMessage.clear();
    m_localFileName.clear();
    m_localFileChosen = false;
    m_operation = None;
    m_parameterCount = 0;
}

// Leaves the operation, the change message, the parameter count and the chosen local file alone; a
// new run sets what it needs of them itself. The emptied base name and upload list are what
// refuseStrayStep recognises as no running chain.
void ProjectManager::clearRun()
{
    m_uploadFileList.clear();
    m_projectName.clear();
    m_baseName.clear();
    m_projectFile.clear();
    m_cacheFolder.clear();
    m_fileEntities.clear();
    m_dataEntities.clear();
    m_deleteList.clear();
    m_createdCacheFolder = false;
}

void ProjectManager::setServiceData(const std::string& url)
{
    CommunicationAPI::setDefaultConnectorServiceUrl(url);
}

// The base must be the leading part of the file name, since the rest is cut off by its length.
// With the tool's extension ".ext" and the base "/p/motor", "/p/motor.EXT" keeps its spelling,
// while "/p/motor.txt" becomes "/p/motor.ext".
std::string ProjectManager::projectFileOf(const std::string& fileName, const std::string& base) const
{
    const std::string& extension = texts().extension;
    std::string chosen = fileName.substr(base.size());
    // Takes unsigned char because std::tolower is undefined for the negative values that a plain
    // char can have.
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    return base + (lower(chosen) == lower(extension) ? chosen : extension);
}

// The base name comes first, as the other two are built on it: the base "/p/motor" gives the cache
// folder "/p/motor.cache".
void ProjectManager::locate(const std::string& fileName)
{
    m_baseName = toolBridge::getBaseName(fileName, texts().baseNameError);
    m_projectFile = projectFileOf(fileName, m_baseName);
    m_cacheFolder = m_baseName + ".cache";
}

// Failure comes in three forms: nothing sent, a plain text such as "ERROR: No access", which
// throws "No access", or a JSON object whose status is Failed. An answer that matches none of
// these is returned unchanged.
std::string ProjectManager::send(const JsonDocument& message)
{
    std::string response;
    if (!CommunicationAPI::sendExecute(message.toJson(), response))
        throw std::runtime_error("The link service could not be reached.");
    constexpr std::string_view errorPrefix = "ERROR: ";
    if (response.starts_with(errorPrefix))
        throw std::runtime_error(response.substr(errorPrefix.size()));
    // Only an object that mentions a status is parsed as a ReturnMessage; other answers may have
    // any shape.
    if (response.starts_with('{') && response.find("\"Status\"") != std::string::npos) {
        const ReturnMessage reply = ReturnMessage::fromJson(response);
        if (reply.getStatus() == ReturnMessage::Failed)
            throw std::runtime_error(reply.getWhat());
    }
    return response;
}

void ProjectManager::endWithError(const std::string& title, const std::string& text)
{
    catchAll("bv::toolBridge::ProjectManager::endWithError", [&] {
        WindowAPI::setProgressBarVisibility("", false, false);
        WindowAPI::showErrorPrompt(title, text, "");
        WindowAPI::unlockUI();
    });
}

std::string ProjectManager::restoredText(const std::string& version) const
{
    return "The " + texts().toolName + " project has been restored successfully to version " + version + ".";
}

void ProjectManager::writeVersionInformation(const std::string& projectName, const std::string& version)
{
    VersionInformationFile(m_cacheFolder).write(projectName, version);
}

// Throws for a missing cache folder and for a cache of another project, so a returned version
// belongs to the named project.
std::string ProjectManager::getCurrentVersion(const std::string& fileName, const std::string& projectName)
{
    // Read on the main thread, so it leaves the state of a running step alone.
    const std::string cacheFolder = toolBridge::getBaseName(fileName, texts().baseNameError) + ".cache";
    if (!fs::is_directory(cacheFolder))
        throw std::runtime_error("The cache folder does not exist. This project does not seem to be initialized or "
                                 "connected to version control.");
    VersionInformationFile information(cacheFolder);
    information.read();
    if (information.getProjectName() != projectName)
        throw std::runtime_error("The local file data does not belong to the project.");
    return information.getVersion();
}

// The message is empty exactly when the result is true. A missing file is acceptable if it need
// not exist and no folder or cache of its base name is in the way; a file that is there needs its
// cache folder, the project folder if the tool uses one, and matching version information.
bool ProjectManager::checkValidLocalFile(const std::string& fileName, const std::string& projectName,
                                         bool fileMustExist, std::string& message)
{
    message.clear();
    std::string base;
    try {
        base = toolBridge::getBaseName(fileName, texts().baseNameError);
    } catch (const std::runtime_error&) {
        message = "The file path is invalid";
        return false;
    }
    const std::string cacheFolder = base + ".cache";
    const std::string problems = "\nThis would cause problems when the " + texts().toolName + " project is opened.";
    // A directory that bears the file's name counts as a missing file here.
    if (!fs::is_regular_file(fileName)) {
        if (fileMustExist)
            message = "The specified file does not exist.";
        else if (m_tool.hasProjectFolder() && fs::is_directory(base))
            message = "The project file does not exist, but there is a folder with the same name. " + problems;
        else if (fs::is_directory(cacheFolder))
            message = "The project file does not exist, but there is a cache folder with the same name. " + problems;
        return message.empty();
    }
    if (m_tool.hasProjectFolder() && !fs::is_directory(base)) {
        message = "The project exists, but does not have an associated project folder. \nPlease open the project in " +
                  texts().toolName + " to extract the project's content.";
        return false;
    }
    if (!fs::is_directory(cacheFolder)) {
        message = "The project exists, but does not have an associated cache folder. \nThis project does not seem to "
                  "be connected to version control.";
        return false;
    }
    VersionInformationFile information(cacheFolder);
    information.read();
    if (information.getProjectName() == projectName)
        return true;
    message = "Inconcistent cache information: The project cache information does not belong to the associated "
              "project.\n";
    return false;
}

} // namespace bv::toolBridge
