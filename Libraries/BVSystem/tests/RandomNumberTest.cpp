/*
 * Checks the system's random bytes and how numbers in a range are made from a generator. The
 * generator is shared by the whole process, so the test that replaces it puts the usual one back.
 */
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Random/RandomNumberProvider.h"

#include <gtest/gtest.h>

#include <set>

namespace bv {
namespace {

/// Gives the words 3, 10, 17 and so on.
class CountingGenerator : public RandomNumberGenerator {
public:
    std::vector<unsigned char> createRandomBytes(uint64_t size) override
    {
        std::vector<unsigned char> bytes(size);
        // Only the first byte is set, so a little-endian word equals it; the size must not be
        // zero.
        bytes[0] = static_cast<unsigned char>(3 + 7 * m_draws++);
        return bytes;
    }

private:
    int m_draws = 0;
};

TEST(RandomNumbers, TheSystemFillsTheWholeBuffer)
{
    const std::vector<unsigned char> bytes = RandomNumberProvider::createRandomBytes(1 << 20);
    EXPECT_EQ(std::set(bytes.end() - 20'000, bytes.end()).size(), 256U);
    EXPECT_NE(RandomNumberProvider::createRandomBytes(16), RandomNumberProvider::createRandomBytes(16));
    EXPECT_THROW(RandomNumberProvider::createRandomBytes(0), OutOfBoundsException);
    EXPECT_THROW(RandomNumberProvider::createPositiveRandomInt64(0), OutOfBoundsException);
}

TEST(RandomNumbers, WordsThatWouldBiasTheResultAreDrawnAgain)
{
    std::unique_ptr<RandomNumberGenerator> usual = std::move(RandomNumberProvider::getGenerator());
    RandomNumberProvider::setRandomNumberGenerator(std::make_unique<CountingGenerator>());
    EXPECT_THROW(RandomNumberProvider::setRandomNumberGenerator(nullptr), InvalidArgumentException);
    // Six results are possible, and 2^64 leaves 4 when divided by 6, so four words must be
    // refused. 3 is one of them; the next, 10, gives 4.
    EXPECT_EQ(RandomNumberProvider::createPositiveRandomInt64(5), 10U % 6);
    // Every word is a valid result here, so the third, 17, comes back unchanged.
    EXPECT_EQ(RandomNumberProvider::createPositiveRandomInt64(UINT64_MAX), 17U);
    RandomNumberProvider::setRandomNumberGenerator(std::move(usual));
}

} // namespace
} // namespace bv
