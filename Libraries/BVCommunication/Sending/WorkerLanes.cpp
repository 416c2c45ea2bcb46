/*
 * Runs jobs on detached threads, with one queue for each list of receivers. A single mutex guards
 * the queues and counts, and is released while a job runs.
 */
#include "BVCommunication/Sending/WorkerLanes.h"

#include "BVCore/Guards/CatchAll.h"

#include <thread>

namespace bv::intern {
namespace {

constexpr size_t MaxWorkersPerLane = 32;
constexpr std::chrono::seconds IdleTime(2);

} // namespace

WorkerLanes& WorkerLanes::instance()
{
    static WorkerLanes* const lanes = new WorkerLanes;
    return *lanes;
}

void WorkerLanes::run(const Receivers& receivers, std::function<void()> job)
{
    const std::lock_guard lock(m_mutex);
    const auto entry = m_lanes.try_emplace(receivers).first;
    Lane& lane = entry->second;
    // Queued jobs count as claims on idle workers: with 2 workers, 1 busy and 1 job waiting, 2 <=
    // 1 + 1 starts a third.
    if (lane.workers <= lane.busyWorkers + lane.jobs.size() && lane.workers < MaxWorkersPerLane) {
        std::thread(&WorkerLanes::work, this, entry).detach();
        ++lane.workers;
    }
    lane.jobs.push_back(std::move(job));
    lane.jobAdded.notify_one();
}

void WorkerLanes::work(Lanes::iterator entry)
{
    Lane& lane = entry->second;
    std::unique_lock lock(m_mutex);
    while (lane.jobAdded.wait_for(lock, IdleTime, [&] { return !lane.jobs.empty(); })) {
        const std::function<void()> job = std::move(lane.jobs.front());
        lane.jobs.pop_front();
        ++lane.busyWorkers;
        lock.unlock();
        catchAll("bv::intern::sendAsyncWorker", job);
        lock.lock();
        --lane.busyWorkers;
    }
    // The lock is held and the queue is empty here, so no job is lost with the lane.
    if (--lane.workers == 0)
        m_lanes.erase(entry);
}

} // namespace bv::intern
