#pragma once

#include "SiteDirectoryService/Processes/Service.h"

// What a service's site session service is told. Each report is sent once; one that cannot be delivered is logged.
namespace bv::sitedirectory {

void serviceStartFailed(const ServiceInitData& initData);
void notifyServiceShutdownCompleted(const Service& service);
void notifySessionEmergencyShutdown(const Service& service);

} // namespace bv::sitedirectory
