#pragma once

#include "BVCommunication/Debug/HDSDebugInfo.h"
#include "BVCommunication/Hosting/PeriodicTask.h"
#include "BVCommunication/Records/ServiceInitData.h"

#include <list>
#include <mutex>
#include <optional>

namespace bv::hubdirectory {

/// The queue of accepted starts, and the worker that has them carried out one after the other.
class StartupDispatcher {
public:
    /// Returns whether a site has accepted the start. Called on the worker with the queue locked.
    using Placement = std::function<bool(const ServiceInitData&)>;

    explicit StartupDispatcher(Placement place) : m_place(std::move(place)) {}

    void addRequest(std::list<ServiceInitData> requests);

    /// Returns only when no start is under way, so that a notice which follows reaches every site concerned.
    void removeSessionRequests(const std::string& sessionID);

    void getDebugInformation(HDSDebugInfo& information) const;

private:
    void startWorker();
    PeriodicTask::Pause workerServiceStarter();
    void removeRequests(const std::string& sessionID);
    static void serviceStartRequestFailed(const ServiceInitData& request);

    const Placement m_place;
    mutable std::mutex m_mutex;
    std::list<ServiceInitData> m_requests;
    std::optional<PeriodicTask> m_worker;
};

} // namespace bv::hubdirectory
