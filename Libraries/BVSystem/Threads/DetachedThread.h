#pragma once

#include "BVSystem/Export.h"

#include <cstddef>
#include <functional>

namespace bv {

/// Runs `work`, which must not throw, on a detached thread with a stack of the given size.
/// Throws std::system_error when the system has no thread left.
BV_SYSTEM_EXPORT void startDetachedThread(size_t stackBytes, std::function<void()> work);

} // namespace bv
