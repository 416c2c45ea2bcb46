#include "BVSystem/Machine/Heap.h"

#include <malloc.h>

namespace bv {

void keepLargeBuffersForReuse()
{
    // The limits that the C library reaches by itself once a block of 32 MiB has been freed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

void returnLargeBuffersAtOnce()
{
    // A threshold that is set stays where it is, rather than rising to the largest block freed so far.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

void shareHeapsAmongThreads(int heaps)
{
    mallopt(M_ARENA_MAX, heaps);
}

} // namespace bv
