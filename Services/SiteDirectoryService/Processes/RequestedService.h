#pragma once

#include "BVCommunication/Records/ServiceInitData.h"
#include "SiteDirectoryService/Application/Configuration.h"

namespace bv::sitedirectory {

struct RestartCounters {
    explicit RestartCounters(const SupportedService& service)
        : maxCrashRestarts(service.maxCrashRestarts), maxStartupRestarts(service.maxStartupRestarts)
    {}

    /// The processes started for the request so far, and the rounds of pings that the current one has had.
    uint32_t startCounter = 0;
    uint32_t iniAttempt = 0;

    /// Only reported: a service that crashes has lost its state, so its session ends instead.
    uint32_t maxCrashRestarts;
    uint32_t maxStartupRestarts;
};

/// A start request, which keeps its counters over all attempts.
struct RequestedService {
    ServiceInitData initData;
    RestartCounters counters;
};

} // namespace bv::sitedirectory
