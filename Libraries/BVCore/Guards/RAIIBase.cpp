#include "BVCore/Guards/RAIIBase.h"

namespace bv {

void RAIIBase::dismiss()
{
    m_isValid = false;
    invalidate();
}

void RAIIBase::finalize()
{
    // Cleared first, so that an action that throws does not run again while the stack unwinds.
    const bool isDue = isValid();
    m_isValid = false;
    if (isDue)
        execute();
    invalidate();
}

} // namespace bv
