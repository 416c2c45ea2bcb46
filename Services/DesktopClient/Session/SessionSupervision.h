#pragma once

#include "BVCommunication/Hosting/PeriodicTask.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

/// Pings the site session service of the open session every 20 seconds, and reports once, on the pinging thread,
/// when it no longer answers. Ending the supervision waits for a ping under way, and for nothing else.
class SessionSupervision {
public:
    SessionSupervision(std::string sessionServiceUrl, std::function<void()> lost);
    ~SessionSupervision();

    SessionSupervision(const SessionSupervision&) = delete;
    SessionSupervision& operator=(const SessionSupervision&) = delete;

private:
    bv::PeriodicTask::Pause check();

    std::string m_url;
    std::function<void()> m_lost;
    std::atomic<bool> m_running = true;
    std::optional<bv::PeriodicTask> m_task;
};
