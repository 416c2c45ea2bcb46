/*
 * Built once, on the first call, even when several threads race for it.
 */
#include "BVCore/Objects/OwnerServiceGlobal.h"

namespace bv {

OwnerServiceGlobal& OwnerServiceGlobal::instance()
{
    static OwnerServiceGlobal owner;
    return owner;
}

} // namespace bv
