#include "ScriptHost/Output/OutputPipeline.h"

#include "BVCore/Logging/Log.h"
#include "BVScriptHostLink/Framing/Frame.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>
#include <cstdio>

namespace bv::scripthost {

OutputPipeline& OutputPipeline::instance()
{
    static OutputPipeline pipeline;
    return pipeline;
}

OutputPipeline::~OutputPipeline()
{
    // The process is ending; the reader may be blocked, and nothing of it is needed any more.
    if (m_reader.joinable())
        m_reader.detach();
}

void OutputPipeline::setSender(std::function<void(const std::string&)> sender)
{
    const std::lock_guard lock(m_mutex);
    m_sender = std::move(sender);
}

void OutputPipeline::setupOutputPipeline()
{
    if (m_mode == OutputMode::Off || m_readEnd >= 0)
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        BV_LOG_ERROR("Creating pipe for capturing Python output failed.");
        return;
    }
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        BV_LOG_ERROR("Creating pipe for capturing Python output failed.");
        return;
    }
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    m_reader = std::thread([this] { readerLoop(); });
}

void OutputPipeline::setMode(OutputMode mode)
{
    if (mode == m_mode)
        return;
    if (m_readEnd >= 0)
        takeOutput();
    m_mode = mode;
    setupOutputPipeline();
}

void OutputPipeline::redirectOutput()
{
    if (m_mode == OutputMode::Off || m_writeEnd < 0)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(m_writeEnd, STDOUT_FILENO);
    ::dup2(m_writeEnd, STDERR_FILENO);
    // A pipe would make C's standard output fully buffered, so that a line would wait for 4 kB more.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

std::string OutputPipeline::takeOutput()
{
    if (m_readEnd < 0)
        return {};
    std::fflush(stdout);
    std::fflush(stderr);
    std::unique_lock lock(m_mutex);
    const uint64_t request = ++m_drainRequested;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof(one));
    m_drained.wait(lock, [&] { return m_drainCompleted >= request; });
    if (m_mode != OutputMode::Collect)
        return {};
    return std::exchange(m_collected, {});
}

std::string OutputPipeline::takeCompleteText(std::string& carry, std::string_view bytes)
{
    std::string text = std::exchange(carry, {});
    for (const char byte : bytes)
        if (byte != '\0')
            text.push_back(byte);
    // Look back at most three bytes for the start of the last character, and keep it if its bytes are not all here.
    const size_t size = text.size();
    for (size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back) {
            carry = text.substr(size - back);
            text.resize(size - back);
        }
        break;
    }
    return text;
}

void OutputPipeline::handle(std::string_view bytes)
{
    std::string text = takeCompleteText(m_carry, bytes);
    if (text.empty())
        return;
    if (m_mode == OutputMode::Collect) {
        const std::lock_guard lock(m_mutex);
        m_collected += text;
        return;
    }
    std::function<void(const std::string&)> sender;
    {
        const std::lock_guard lock(m_mutex);
        sender = m_sender;
    }
    if (sender)
        sender(std::string(OutputPrefix) + text);
}

void OutputPipeline::readerLoop()
{
    std::string buffer(65536, '\0');
    for (;;) {
        pollfd entries[2] = {{m_readEnd, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (::poll(entries, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // A drain request counts only for bytes that were written before it, so it is noted before the pipe is read.
        std::optional<uint64_t> request;
        if (entries[1].revents & POLLIN) {
            uint64_t count;
            [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof(count));
            const std::lock_guard lock(m_mutex);
            request = m_drainRequested;
        }
        // Read until the pipe is empty, so that a talkative writer never blocks on a full pipe.
        for (;;) {
            const ssize_t received = ::read(m_readEnd, buffer.data(), buffer.size());
            if (received > 0) {
                handle(std::string_view(buffer.data(), static_cast<size_t>(received)));
                continue;
            }
            if (received < 0 && errno == EINTR)
                continue;
            break;
        }
        if (request) {
            const std::lock_guard lock(m_mutex);
            m_drainCompleted = std::max(m_drainCompleted, *request);
            m_drained.notify_all();
        }
    }
}

} // namespace bv::scripthost
