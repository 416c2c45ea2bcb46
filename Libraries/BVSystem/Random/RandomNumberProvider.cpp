/*
 * Holds the one shared provider and swaps the generator behind it.
 */
#include "BVSystem/Random/RandomNumberProvider.h"

#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Random/RandomNumberGeneratorSW.h"

namespace bv {

RandomNumberProvider::RandomNumberProvider() : m_generator(std::make_unique<RandomNumberGeneratorSW>())
{}

RandomNumberProvider& RandomNumberProvider::getInstance()
{
    // Built on the first call, and only once even when several threads arrive together.
    static RandomNumberProvider provider;
    return provider;
}

void RandomNumberProvider::setRandomNumberGenerator(std::unique_ptr<RandomNumberGenerator> generator)
{
    if (!generator)
        throw InvalidArgumentException(
            "RandomNumberProvider::setRandomNumberGenerator: _generator must not be nullptr");
    // getGenerator() returns a reference, so this replaces the shared pointer itself.
    getGenerator() = std::move(generator);
}

} // namespace bv
