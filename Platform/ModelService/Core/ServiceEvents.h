#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace bv {
class JsonDocument;
}

namespace bv::modelService {

/// Delivers the model's events to the other services of the session, each in order and on a thread of its own.
///
/// A service calls the model from inside its handlers, holding its own lock. Posting therefore never waits, and nobody
/// who holds the model's lock, or serves a service's request, may wait for a reply.
class ServiceEvents {
public:
    /// The text of the reply. Empty when the service is not connected or cannot be reached.
    using Reply = std::shared_future<std::string>;

    void connect(const std::string& name, const std::string& url);
    void disconnect(const std::string& name);
    bool isConnected(const std::string& name) const;

    Reply post(const std::string& name, const JsonDocument& event);
    void broadcast(const JsonDocument& event);

    /// Waits until all is delivered, except for services that have been on one event for longer than the patience.
    void waitForDelivery(std::chrono::milliseconds patience);

private:
    struct Lane {
        std::string url;
        /// The first is being delivered.
        std::deque<std::pair<std::string, std::promise<std::string>>> events;
        std::chrono::steady_clock::time_point busySince;
        bool isClosed = false;
    };

    Reply post(Lane& lane, std::string event);
    void deliver(const std::shared_ptr<Lane>& lane);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::shared_ptr<Lane>> m_lanes;
};

} // namespace bv::modelService
