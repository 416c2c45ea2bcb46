#pragma once

#include "BVSystem/Random/RandomNumberGenerator.h"

#include <memory>

namespace bv {

/// The process's source of random numbers, at first the operating system's.
class BV_SYSTEM_EXPORT RandomNumberProvider {
public:
    RandomNumberProvider();

    static RandomNumberProvider& getInstance();
    static std::unique_ptr<RandomNumberGenerator>& getGenerator() { return getInstance().m_generator; }
    static RandomNumberGenerator* getRandomNumberGenerator() { return getGenerator().get(); }

    /// Destroys the previous generator, so no other thread may be drawing. Throws InvalidArgumentException for null.
    static void setRandomNumberGenerator(std::unique_ptr<RandomNumberGenerator> generator);

    static std::vector<unsigned char> createRandomBytes(uint64_t size)
    {
        return getGenerator()->createRandomBytes(size);
    }
    static uint64_t createPositiveRandomInt64(uint64_t maxValue)
    {
        return getGenerator()->createPositiveRandomInt64(maxValue);
    }

private:
    std::unique_ptr<RandomNumberGenerator> m_generator;
};

} // namespace bv
