#include "ScriptHost/Output/OutputPipeline.h"

#include "BVCore/Logging/Log.h"
#include "BVScriptHostLink/Framing/Frame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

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
    if (m_mode == OutputMode::Off || m_pipe)
        return;
    try {
        m_pipe = std::make_unique<OutputPipe>();
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Creating pipe for capturing Python output failed. " << error.what());
        return;
    }
    m_reader = std::thread([this] { readerLoop(); });
}

void OutputPipeline::setMode(OutputMode mode)
{
    if (mode == m_mode)
        return;
    if (m_pipe)
        takeOutput();
    m_mode = mode;
    setupOutputPipeline();
}

void OutputPipeline::redirectOutput()
{
    if (m_mode != OutputMode::Off && m_pipe)
        m_pipe->redirectStandardStreams();
}

std::string OutputPipeline::takeOutput()
{
    if (!m_pipe)
        return {};
    std::fflush(stdout);
    std::fflush(stderr);
    std::unique_lock lock(m_mutex);
    const uint64_t request = ++m_drainRequested;
    m_pipe->wake();
    const auto drained = [&] { return m_drainCompleted >= request; };
    if (m_mode != OutputMode::Collect) {
        // Output forwarded so far reaches the service before the run's reply; a reader that is stuck in sending does
        // not hold the reply for longer than about half a second.
        m_drained.wait_for(lock, std::chrono::milliseconds(500), drained);
        return {};
    }
    m_drained.wait(lock, drained);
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
    for (;;) {
        std::string bytes;
        if (m_pipe->read(bytes)) {
            // Every drain request made so far was made after its writer had finished, so one more look at the pipe
            // finds the last of their bytes.
            uint64_t request;
            {
                const std::lock_guard lock(m_mutex);
                request = m_drainRequested;
            }
            m_pipe->readAvailable(bytes);
            handle(bytes);
            const std::lock_guard lock(m_mutex);
            m_drainCompleted = std::max(m_drainCompleted, request);
            m_drained.notify_all();
        } else if (!bytes.empty()) {
            handle(bytes);
        }
    }
}

} // namespace bv::scripthost
