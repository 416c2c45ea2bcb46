#pragma once

#include "BVSystem/Export.h"

namespace bv {

/// For processes that handle documents of many megabytes: keeps freed buffers of that size for the next document.
/// Otherwise each goes back to the system, and fetching its pages again costs more than filling them.
BV_SYSTEM_EXPORT void keepLargeBuffersForReuse();

/// For processes that pass large messages on and otherwise hold little: each buffer of a megabyte or more goes back to
/// the system when it is freed. Otherwise the C library keeps, after the first large message, what the largest took, and
/// the process holds that for as long as it lives.
BV_SYSTEM_EXPORT void returnLargeBuffersAtOnce();

/// For processes with a thread for each client: the threads share this many heaps. Each heap keeps freed memory for
/// reuse, so with a heap for each busy thread, which is the default, a large request on many connections at once leaves
/// that memory taken once for each of them.
BV_SYSTEM_EXPORT void shareHeapsAmongThreads(int heaps);

} // namespace bv
