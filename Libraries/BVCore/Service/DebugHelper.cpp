#include "BVCore/Service/DebugHelper.h"

#include "BVCore/Logging/Log.h"

namespace bv {

void DebugHelper::serviceSetupCompleted(const ServiceDebugInformation& information)
{
    BV_LOG_DETAILED(getSetupCompletedMessagePrefix() << information);
}

} // namespace bv
