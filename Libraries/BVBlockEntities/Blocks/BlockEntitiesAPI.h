#pragma once

#include "BVBlockEntities/Export.h"

namespace bv {

class BV_BLOCK_ENTITIES_EXPORT BlockEntitiesAPI {
public:
    /// Does nothing. A program that reaches blocks only through EntityFactory calls it, so that it links the library.
    static void initialize();
};

} // namespace bv
