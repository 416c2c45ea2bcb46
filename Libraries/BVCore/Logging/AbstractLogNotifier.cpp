#include "BVCore/Logging/AbstractLogNotifier.h"

#include "BVCore/Logging/LogDispatcher.h"

namespace bv {

AbstractLogNotifier::~AbstractLogNotifier()
{
    // The dispatcher outlives even static receivers.
    LogDispatcher::instance().forgetReceiver(this);
}

} // namespace bv
