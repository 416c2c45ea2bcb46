/*
 * Gives each connected service a queue and a detached thread that sends its events one after
 * another. Posting adds to the queue and returns a future, which the thread fulfils with the
 * reply. One mutex guards all queues, and one condition variable tells of new events, finished
 * ones and closed lanes.
 */
#include "ModelService/Core/ServiceEvents.h"

#include "BVCommunication/Sending/Send.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

#include <thread>

namespace bv::modelService {

void ServiceEvents::connect(const std::string& name, const std::string& url)
{
    // disconnect locks the same mutex, which one thread cannot lock twice, so it has to run before
    // the lock is taken.
    disconnect(name);
    const std::lock_guard lock(m_mutex);
    const auto lane = m_lanes[name] = std::make_shared<Lane>();
    lane->url = url;
    std::thread(&ServiceEvents::deliver, this, lane).detach();
}

void ServiceEvents::disconnect(const std::string& name)
{
    const std::lock_guard lock(m_mutex);
    // The thread shares ownership of the lane, so after the removal it can still answer the
    // waiting events, with empty text, before it ends.
    if (const auto entry = m_lanes.extract(name)) {
        entry.mapped()->isClosed = true;
        m_changed.notify_all();
    }
}

bool ServiceEvents::isConnected(const std::string& name) const
{
    const std::lock_guard lock(m_mutex);
    return m_lanes.contains(name);
}

ServiceEvents::Reply ServiceEvents::post(const std::string& name, const JsonDocument& event)
{
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_lanes.find(name); found != m_lanes.end())
        return post(*found->second, event.toJson());

    std::promise<std::string> nothing;
    nothing.set_value({});
    return nothing.get_future();
}

void ServiceEvents::broadcast(const JsonDocument& event)
{
    const std::string text = event.toJson();
    const std::lock_guard lock(m_mutex);
    for (const auto& [name, lane] : m_lanes)
        post(*lane, text);
}

ServiceEvents::Reply ServiceEvents::post(Lane& lane, std::string event)
{
    // If events are waiting already, the clock belongs to the first of them and must run on.
    if (lane.events.empty())
        lane.busySince = std::chrono::steady_clock::now();
    m_changed.notify_all();
    return lane.events.emplace_back(std::move(event), std::promise<std::string>()).second.get_future();
}

void ServiceEvents::waitForDelivery(std::chrono::milliseconds patience)
{
    std::unique_lock lock(m_mutex);
    // Waiting releases the mutex, so the map may change meanwhile. The copy keeps the iteration
    // and the lanes valid.
    for (const auto& entry : std::map(m_lanes)) {
        const Lane& lane = *entry.second;
        // Each finished event restarts the clock. With a patience of 500 ms, three events of 400
        // ms each are waited for in full, but one that hangs is given up after 500 ms.
        while (!lane.events.empty() && std::chrono::steady_clock::now() < lane.busySince + patience)
            m_changed.wait_until(lock, lane.busySince + patience);
    }
}

void ServiceEvents::deliver(const std::shared_ptr<Lane>& lane)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return lane->isClosed || !lane->events.empty(); });
        if (lane->events.empty())
            return;

        std::string reply;
        if (!lane->isClosed) {
            // Only the text is moved out. The entry stays at the front during the sending, so the
            // queue does not look empty to post and waitForDelivery.
            const std::string event = std::move(lane->events.front().first);
            lock.unlock();
            catchAll("ServiceEvents::deliver", [&] {
                if (!msg::send({}, lane->url, MessageType::Execute, event, reply, msg::GlobalTimeout, msg::LogRequest))
                    BV_LOG_WARNING("An event could not be delivered to the service at " + lane->url);
            });
            lock.lock();
        }
        lane->events.front().second.set_value(std::move(reply));
        lane->events.pop_front();
        lane->busySince = std::chrono::steady_clock::now();
        m_changed.notify_all();
    }
}

} // namespace bv::modelService
