#include "BVCommunication/Dispatch/ActionDispatcher.h"

namespace bv {

ActionDispatcher& ActionDispatcher::instance()
{
    static ActionDispatcher* const dispatcher = new ActionDispatcher;
    return *dispatcher;
}

} // namespace bv
