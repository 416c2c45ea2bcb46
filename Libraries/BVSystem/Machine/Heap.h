#pragma once

#include "BVSystem/Export.h"

namespace bv {

/// For processes that handle documents of many megabytes: keeps freed buffers of that size for the next document.
/// Otherwise each goes back to the system, and fetching its pages again costs more than filling them.
BV_SYSTEM_EXPORT void keepLargeBuffersForReuse();

} // namespace bv
