#include "BVSystem/Random/RandomNumberGenerator.h"

#include "BVSystem/Exceptions/Exception.h"

namespace bv {
namespace {

uint64_t drawWord(RandomNumberGenerator& generator)
{
    uint64_t word = 0;
    const std::vector<unsigned char> bytes = generator.createRandomBytes(sizeof word);
    for (size_t i = 0; i < sizeof word; ++i)
        word |= uint64_t{bytes.at(i)} << (8 * i);
    return word;
}

} // namespace

uint64_t RandomNumberGenerator::createPositiveRandomInt64(uint64_t maxValue)
{
    if (maxValue == 0)
        throw OutOfBoundsException("maxValue must be > 0");
    uint64_t word = drawWord(*this);
    if (maxValue == UINT64_MAX)
        return word;

    // Without the 2^64 mod n smallest words, each of the n results has equally many.
    const uint64_t count = maxValue + 1;
    while (word < -count % count)
        word = drawWord(*this);
    return word % count;
}

} // namespace bv
