#pragma once

#include <functional>

namespace bv::host {

/// Runs `work` on a thread of its own and reports what it throws. Every connection and every HTTP/2 stream gets one,
/// so that exports which block, however many, hold up nobody else. Throws std::system_error when none can be started.
void startWorkerThread(std::function<void()> work);

} // namespace bv::host
