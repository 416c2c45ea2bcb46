#pragma once

#include "SiteDirectoryService/Processes/Service.h"

// How log records name a service.
namespace bv::sitedirectory {

/// Members in the manner of JSON, without braces.
std::string serviceLogText(const ServiceInitData& initData);
std::string serviceLogText(const Service& service);

/// The same in braces, after the result of an operation. `kind` starts the names of the result's two members.
std::string resultLogText(const RunResult& result, const Service& service, std::string_view kind = "Error");

/// The short form in braces, for the steps of a service's life.
std::string progressLogText(const Service& service);

} // namespace bv::sitedirectory
