#pragma once

#include "BVSystem/Export.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace bv {

/// What an account of the machine still holds after its programs have ended: processes that have not been reaped yet,
/// and descriptors in flight on local sockets, which the kernel frees some time after their sockets have closed (its
/// collector of unreachable sockets runs on its own) and counts against the budgets of the account that sent them
/// until then. An account that is handed to a new owner only once nothing of it is left hands over none of this.
class BV_SYSTEM_EXPORT AccountTraces {
public:
    /// What is left of `account`, in words for a log ("2 processes", "descriptors in flight on local sockets"); empty
    /// when nothing is. Descriptors in flight are looked for only by root, who can become the account.
    static std::string find(uint32_t account);

    /// Looks again until nothing of `account` is left or `limit` has passed, and says what is left then (find). The
    /// kernel gives no notice when it has freed what an account held, so this looks at growing intervals.
    static std::string waitUntilGone(uint32_t account, std::chrono::milliseconds limit);
};

} // namespace bv
