#include "LoggerService/Listener.h"

#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

namespace bv::logger {

Listener::Listener(std::string url)
    : m_url(std::move(url)), m_sender("Listener::sendOldest", [this] { return sendOldest(); })
{}

void Listener::forward(const LogMessage& record)
{
    const std::scoped_lock lock(m_mutex);
    m_waiting.add(record);
    m_sender.wake();
}

PeriodicTask::Pause Listener::sendOldest()
{
    std::unique_lock lock(m_mutex);
    const std::optional<LogMessage> record = m_waiting.takeOldest();
    lock.unlock();
    if (!record || m_lost)
        return PeriodicTask::UntilWoken;

    // One at a time: of a batch, listeners would not keep the times at which the records arrived here.
    JsonDocument request = makeRequest(actions::logger::Log);
    if (!executeUnlogged(m_url, request.add(keys::logger::LogMessage, *record))) {
        BV_LOG_WARNING("The listener at \"" << m_url << "\" cannot be reached and gets no more records");
        m_lost = true;
    }
    return {};
}

} // namespace bv::logger
