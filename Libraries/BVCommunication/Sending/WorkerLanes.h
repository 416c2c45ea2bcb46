#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>

namespace bv::intern {

/// The threads behind msg::sendAsync. Calls with the same receivers share a lane of workers, which wait a moment for
/// more work, so that their connections are reused. A burst queues up in its lane instead of opening a socket for each
/// call, and a receiver that blocks holds up no other lane.
class WorkerLanes {
public:
    using Receivers = std::list<std::string>;

    /// Never destroyed, because its workers may outlive `main`.
    static WorkerLanes& instance();

    /// Throws std::system_error, and drops the job, when a thread is needed and cannot be started.
    void run(const Receivers& receivers, std::function<void()> job);

private:
    struct Lane {
        std::deque<std::function<void()>> jobs;
        std::condition_variable jobAdded;
        size_t workers = 0;
        size_t busyWorkers = 0;
    };
    using Lanes = std::map<Receivers, Lane>;

    void work(Lanes::iterator entry);

    std::mutex m_mutex;
    Lanes m_lanes;
};

} // namespace bv::intern
