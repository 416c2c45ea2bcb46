#pragma once

#include "BVCommunication/Hosting/PeriodicTask.h"
#include "LoggerService/RecordBuffer.h"

#include <atomic>
#include <mutex>

namespace bv::logger {

/// A process that wants every new record. It is served by a thread of its own, so that it never holds up a sender.
class Listener {
public:
    explicit Listener(std::string url);

    void forward(const LogMessage& record);

    /// After one failed transfer nothing more is sent.
    bool isLost() const { return m_lost; }

private:
    PeriodicTask::Pause sendOldest();

    const std::string m_url;
    std::atomic<bool> m_lost = false;
    std::mutex m_mutex;
    RecordBuffer m_waiting;
    PeriodicTask m_sender;
};

} // namespace bv::logger
