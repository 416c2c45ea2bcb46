#pragma once

#include "BVCore/Export.h"
#include "BVCore/Logging/LogMessage.h"

namespace bv {

/// A receiver of log records. Several threads may call it at once.
///
/// A receiver that ends before the process calls LogDispatcher::forgetReceiver first thing in its own destructor.
class BV_CORE_EXPORT AbstractLogNotifier {
public:
    AbstractLogNotifier() = default;
    AbstractLogNotifier(const AbstractLogNotifier&) = default;
    AbstractLogNotifier& operator=(const AbstractLogNotifier&) = default;
    virtual ~AbstractLogNotifier();

    /// A record whose flags are enabled.
    virtual void log(const LogMessage& message) = 0;

    /// A record that is meant for the user.
    virtual void userLog(const LogMessage& message) = 0;

    /// Marks a receiver that stays its creator's. Any other is given to the dispatcher for good.
    void setCustomDeleteLogNotifier(bool customDelete) { m_customDeleteLogNotifier = customDelete; }
    bool getCustomDeleteLogNotifier() const { return m_customDeleteLogNotifier; }

private:
    bool m_customDeleteLogNotifier = false;
};

} // namespace bv
