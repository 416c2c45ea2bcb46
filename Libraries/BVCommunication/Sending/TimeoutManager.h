#pragma once

#include "BVCommunication/Export.h"

namespace bv::intern {

class BV_COMMUNICATION_EXPORT TimeoutManager {
public:
    /// The time limit, in seconds, of requests that name none: BRAVINE_GLOBAL_TIMEOUT as it was at the first call, or
    /// the usual limit where that is no positive number.
    static int getTimeout();
};

} // namespace bv::intern
