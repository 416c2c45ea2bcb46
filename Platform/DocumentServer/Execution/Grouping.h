#pragma once

#include "DocumentServer/Execution/Source.h"

namespace bv::docserver {

/// The stage "$group" with "$sum". Its expressions are constants and paths such as "$Quantity".
SourcePtr grouped(SourcePtr input, Document definition);

} // namespace bv::docserver
