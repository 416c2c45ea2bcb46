/*
 * Runs a service library in a child process and talks to it over its address. The constructor
 * starts the host, hands its output to a reader thread and waits there for the line that tells
 * that it listens. The reader and the waiting callers share one Output, guarded by its mutex.
 * Later requests go through execute, whose errors include the text collected so far.
 */
#include "Support/Host/HostedService.h"

#include "BVCommunication/Sending/Send.h"
#include "Support/Certificates/Certificates.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace bv::test {
namespace {

std::string withUrl(std::string argument, const std::string& url)
{
    constexpr std::string_view Placeholder = "{url}";
    const size_t position = argument.find(Placeholder);
    return position == std::string::npos ? argument : argument.replace(position, Placeholder.size(), url);
}

} // namespace

// Held by shared pointer, since the detached reader can outlive the HostedService.
struct HostedService::Output {
    std::mutex mutex;
    std::condition_variable changed;
    std::string text;
    bool hasEnded = false;

    void collectFrom(const ChildProcess& process)
    {
        // The notification is the loop's step, so it comes after the lock is released, and also
        // after the last round, which sets hasEnded and wakes those who wait for text that will
        // not come.
        for (bool goesOn = true; goesOn; changed.notify_all()) {
            const std::optional<std::string> line = process.readLine();
            goesOn = line.has_value();
            const std::lock_guard lock(mutex);
            hasEnded = !goesOn;
            if (line)
                text += *line + '\n';
        }
    }
};

HostedService::HostedService(const std::filesystem::path& library) : HostedService(library, Options())
{}

HostedService::HostedService(const std::filesystem::path& library, Options options)
    : m_url("127.0.0.1:" + std::to_string(options.port ? options.port : reservePort())),
      m_output(std::make_shared<Output>())
{
    Certificates::trusted().setVariables();

    ProcessOptions host{.program = "setpriv",
                        .arguments = {"--pdeathsig", "KILL", binFolder() / "bravine", library},
                        .workingFolder = m_folder.getPath(),
                        .environment = std::move(options.environment),
                        .output = ProcessOptions::Output::Capture,
                        .errors = ProcessOptions::Output::Capture,
                        .detached = true};
    for (const std::string& argument : options.arguments)
        host.arguments.push_back(withUrl(argument, m_url));
    m_process = ChildProcess::start(host);

    // Not joined: a program that the service has started may keep the pipe open.
    std::thread([output = m_output, process = m_process] { output->collectFrom(process); }).detach();
    if (!waitForOutput("HTTPS Server listening")) {
        // The destructor does not run when a constructor throws, so the host has to be ended here.
        stop();
        throw std::runtime_error("The host of " + library.string() + " did not start:\n" + getOutput());
    }
}

HostedService::~HostedService()
{
    stop();
}

void HostedService::stop()
{
    // Killing comes first, as waiting for a host that still runs would block.
    m_process.kill();
    m_process.wait();
}

std::string HostedService::execute(const std::string& request, MessageType type) const
{
    std::string reply;
    if (!msg::send("", m_url, type, request, reply))
        throw std::runtime_error(msg::getLastError() + '\n' + getOutput());
    return reply;
}

std::string HostedService::getOutput() const
{
    const std::lock_guard lock(m_output->mutex);
    return m_output->text;
}

bool HostedService::waitForOutput(std::string_view fragment) const
{
    // Reads the shared text, so it may be called only with the lock held.
    const auto isThere = [&] { return m_output->text.find(fragment) != std::string::npos; };
    std::unique_lock lock(m_output->mutex);
    // Text written before the call counts too. The search is repeated after the wait, so a host
    // that wrote the fragment and then ended still gives true.
    m_output->changed.wait_for(lock, std::chrono::minutes(1), [&] { return isThere() || m_output->hasEnded; });
    return isThere();
}

} // namespace bv::test
