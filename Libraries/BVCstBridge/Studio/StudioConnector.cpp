#include "BVCstBridge/Studio/StudioConnector.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCstBridge/Studio/StudioInstallation.h"
#include "BVCstBridge/Studio/StudioScripts.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVScriptHostLink/Link/SubprocessManager.h"

#include <mutex>
#include <random>

namespace bv::cstBridge {

namespace {

std::mutex programMutex;
std::filesystem::path scriptRunner;

/// The script runner's local server is private to this user; its name only has to be unique.
std::string uniqueName()
{
    std::random_device random;
    return std::to_string(random()) + std::to_string(random());
}

} // namespace

void StudioConnector::setScriptRunner(const std::filesystem::path& program)
{
    const std::lock_guard lock(programMutex);
    scriptRunner = program;
}

StudioConnector::StudioConnector() = default;

StudioConnector::~StudioConnector()
{
    if (m_link)
        catchAll("bv::cstBridge::StudioConnector::~StudioConnector", [this] { m_link->shutdownSubprocess(); });
}

std::string StudioConnector::begin()
{
    WindowAPI::setProgressBarVisibility("Waiting for CST Studio Suite", true, true);
    int32_t version = 0;
    std::string folder = StudioInstallation::getInstallationPath(version);
    if (!m_link) {
        std::filesystem::path program;
        {
            const std::lock_guard lock(programMutex);
            program = scriptRunner;
        }
        m_link = std::make_unique<scripthost::SubprocessManager>(scripthost::LinkOptions{
            .serviceName = "CstLinkService",
            .packageEnvironment = "Core",
            .sessionID = uniqueName(),
            // The user's own Python environments, on his own machine.
            .owner = {},
            .sessionCount = 0,
            .serviceID = 0,
            .program = program,
            // It runs on the user's own machine, for the user, and drives the user's own copy of the tool.
            .confined = false,
            .connectionLimit = std::chrono::milliseconds(50'000),
            .answerLimit = std::chrono::milliseconds(0),
            .messageSizeLimit = 16'777'216,
        });
    }
    return folder;
}

std::string StudioConnector::execute(const std::string& script)
{
    JsonDocument request;
    request.add("action", "Python.Execute.Command").add("Python.Command", script);
    // The link starts a new runner for this command when the last one has gone.
    if (m_answeredBefore && !m_link->isConnected())
        BV_LOG_ERROR("Python Subservice not responsive. Due to error: the script runner is no longer connected");
    std::string response;
    if (!m_link->sendRequest(request, response)) {
        // A command that reached the runner and got no answer lost it on the way: it ended, broke the link or sent
        // an answer too long to read. Otherwise the runner never started or never connected.
        return m_link->wasLastRequestWritten() ? "No response received"
                                               : "Error occured while starting Python Subservice: the script runner "
                                                 "did not start or connect.";
    }
    m_answeredBefore = true;
    const ReturnMessage reply = ReturnMessage::fromJson(response);
    return reply.isOk() ? std::string() : reply.getWhat();
}

std::string StudioConnector::closeProject(const std::string& projectFile)
{
    const std::string folder = begin();
    return execute(
        StudioScripts::buildCloseProjectScript(folder, projectFile, StudioInstallation::getRunningProcessIds()));
}

std::string StudioConnector::reopenProject(const std::string& projectFile)
{
    const std::string folder = begin();
    return execute(StudioScripts::buildOpenProjectScript(folder, projectFile));
}

std::string StudioConnector::exportProject(const std::string& projectFile, const std::string& base, bool includeResults,
                                           bool includeParametricResults)
{
    const std::string folder = begin();
    const std::string uploadFolder = base + "/Temp/Upload";
    // Refused before anything is removed.
    StudioScripts::requireLiteralPath(uploadFolder);
    std::filesystem::remove_all(uploadFolder);
    return execute(StudioScripts::buildExportScript(folder, projectFile, uploadFolder,
                                                    StudioInstallation::getRunningProcessIds(), includeResults,
                                                    includeParametricResults));
}

} // namespace bv::cstBridge
