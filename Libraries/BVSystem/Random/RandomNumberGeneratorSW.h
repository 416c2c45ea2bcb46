#pragma once

#include "BVSystem/Random/RandomNumberGenerator.h"

namespace bv {

/// The operating system's generator. Any number of threads may draw from it.
class BV_SYSTEM_EXPORT RandomNumberGeneratorSW : public RandomNumberGenerator {
public:
    /// Throws OutOfBoundsException for a size of 0 or beyond 32 bits, and RuntimeException when the system fails.
    std::vector<unsigned char> createRandomBytes(uint64_t size) override;
};

} // namespace bv
