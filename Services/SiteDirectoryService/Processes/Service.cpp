#include "SiteDirectoryService/Processes/Service.h"

#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Hosting/PeriodicTask.h"
#include "BVCore/Logging/Log.h"
#include "SiteDirectoryService/Processes/ServiceLogText.h"

#include <system_error>

namespace bv::sitedirectory {
namespace {

/// Enough to save a large project.
constexpr std::chrono::minutes TimeToEnd(10);

RunResult makeFailure(int code, const std::string& message)
{
    RunResult result;
    result.setAsError(static_cast<unsigned>(code));
    result.setErrorMessage(message);
    return result;
}

std::string quotedCommandLine(const ProcessOptions& options)
{
    std::string line = '"' + options.program.string() + '"';
    for (const std::string& argument : options.arguments)
        line += " \"" + argument + '"';
    return line;
}

} // namespace

RunResult Service::run(const std::string& ipAddress, uint16_t port, uint16_t websocketPort,
                       std::function<void()> onEnded)
{
    m_port = port;
    m_websocketPort = websocketPort;
    m_url = ipAddress + ":" + std::to_string(port);
    if (isRelay())
        m_websocketUrl = ipAddress + ":" + std::to_string(websocketPort);

    BV_LOG_DETAILED("Starting service { \"ServiceID\": " << initData.getServiceID() << ", \""
                                                         << initData.getServiceName() << "\"; \"Type\": \""
                                                         << initData.getServiceType() << "\"; \"URL\": \"" << m_url
                                                         << "\", \"SessionID\": \"" << getSessionID() << "\" }");
    if (port == 0 || (isRelay() && websocketPort == 0))
        return makeFailure(EADDRNOTAVAIL, "no free port is left");

    const Configuration& configuration = Configuration::instance();
    const std::string library = configuration.getServicesLibraryPath() + "/" + initData.getServiceName() + ".so";
    const ProcessOptions options{.program = configuration.getLauncherPath(),
                                 .arguments = {library, m_url, m_websocketUrl, "", ""},
                                 .onEnded = std::move(onEnded)};
    BV_LOG_DETAILED("Starting \"" << configuration.getLauncherPath() << "\" with command line \""
                                  << quotedCommandLine(options) << "\"");
    try {
        m_process = ChildProcess::start(options);
    } catch (const std::system_error& error) {
        return makeFailure(error.code().value(), "starting a process failed");
    }
    return {};
}

RunResult Service::checkAlive() const
{
    if (const std::optional<int> exitCode = m_process.getExitCode())
        return makeFailure(*exitCode, "Checked for process state but process is not active anymore.");
    return {};
}

RunResult Service::shutdown() const
{
    m_process.kill();
    if (m_process.isValid() && !m_process.waitFor(std::chrono::seconds(30)))
        return makeFailure(ETIMEDOUT, "Failed in trying to terminate the process");
    return {};
}

void Service::enforceEnd()
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_endDeadline)
        m_endDeadline = now + scaledPeriod(TimeToEnd);
    if (now > *m_endDeadline && checkAlive().isOk()) {
        BV_LOG_ERROR("Killing a service that does not end { " << serviceLogText(*this) << " }");
        m_process.kill();
    }
}

bool Service::isRelay() const
{
    return initData.getServiceType() == serviceNames::Relay;
}

} // namespace bv::sitedirectory
