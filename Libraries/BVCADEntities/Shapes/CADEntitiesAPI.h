#pragma once

#include "BVCADEntities/Export.h"

namespace bv {

class BV_CAD_ENTITIES_EXPORT CADEntitiesAPI {
public:
    /// Does nothing. A program that reaches bodies only through EntityFactory calls it, so that it links the library.
    static void initialize();
};

} // namespace bv
