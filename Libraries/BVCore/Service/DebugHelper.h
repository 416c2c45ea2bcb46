#pragma once

#include "BVCore/Service/ServiceDebugInformation.h"

namespace bv {

/// Writes the log record by which the developer tools learn of a service.
class BV_CORE_EXPORT DebugHelper {
public:
    /// Logs, as a detailed record, the prefix followed by the JSON text of the information.
    static void serviceSetupCompleted(const ServiceDebugInformation& information);

    static std::string getSetupCompletedMessagePrefix() { return "Service Setup Completed: "; }
};

} // namespace bv
