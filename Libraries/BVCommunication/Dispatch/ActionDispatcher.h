#pragma once

#include "BVCommunication/Dispatch/ActionDispatcherBase.h"

namespace bv {

/// The dispatcher that all libraries of a process share.
class BV_COMMUNICATION_EXPORT ActionDispatcher : public ActionDispatcherBase {
public:
    /// Never destroyed, because requests may still arrive while the process exits.
    static ActionDispatcher& instance();

private:
    ActionDispatcher() = default;
    ~ActionDispatcher() override = default;
};

} // namespace bv
