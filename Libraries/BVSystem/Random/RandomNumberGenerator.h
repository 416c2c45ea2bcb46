#pragma once

#include "BVSystem/Export.h"

#include <cstdint>
#include <vector>

namespace bv {

/// A source of random numbers that are fit for keys and tokens.
class BV_SYSTEM_EXPORT RandomNumberGenerator {
public:
    virtual ~RandomNumberGenerator() = default;

    /// Uniform from 0 to maxValue, both included. Throws OutOfBoundsException for a maxValue of 0.
    virtual uint64_t createPositiveRandomInt64(uint64_t maxValue);

    /// Exactly that many bytes.
    virtual std::vector<unsigned char> createRandomBytes(uint64_t size) = 0;
};

} // namespace bv
