#pragma once

#include <cstdint>

namespace bv::test {

/// A free port below the system's dynamic range. No other test gets it while this process lives.
uint16_t reservePort();

} // namespace bv::test
