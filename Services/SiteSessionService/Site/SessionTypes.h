#pragma once

#include "BVCore/Service/ServiceBase.h"

#include <list>
#include <map>
#include <string>

namespace bv::siteSession {

/// For each type of session, which is the type of its project, the services that it starts, in the order in which they
/// are run.
using MandatoryServices = std::map<std::string, std::list<ServiceBase>>;

MandatoryServices getDefaultMandatoryServices();

} // namespace bv::siteSession
