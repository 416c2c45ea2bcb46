#pragma once

#include <mutex>

namespace bv::geometry {

/// STEP reading and writing share the kernel's process-wide parameters, so they take turns.
std::mutex& stepExchangeMutex();

} // namespace bv::geometry
