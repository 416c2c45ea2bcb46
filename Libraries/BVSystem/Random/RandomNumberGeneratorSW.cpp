/*
 * Fills a buffer of the requested size from the kernel's random source.
 */
#include "BVSystem/Random/RandomNumberGeneratorSW.h"

#include "BVSystem/Exceptions/Exception.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

namespace bv {

std::vector<unsigned char> RandomNumberGeneratorSW::createRandomBytes(uint64_t size)
{
    if (size == 0)
        throw OutOfBoundsException("Size must be > 0");
    if (size > UINT32_MAX)
        throw OutOfBoundsException("Requested buffer is too large for the RandomNumberGeneratorSW");

    std::vector<unsigned char> bytes(size);
    // getrandom may deliver fewer bytes than asked, for instance when a signal cuts a large
    // request short, so each round asks for the rest.
    for (size_t filled = 0; filled < size;) {
        const ssize_t count = TEMP_FAILURE_RETRY(getrandom(bytes.data() + filled, size - filled, 0));
        if (count <= 0)
            throw RuntimeException("Random number generation failed");
        filled += static_cast<size_t>(count);
    }
    return bytes;
}

} // namespace bv
