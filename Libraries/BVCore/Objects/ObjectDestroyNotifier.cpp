/*
 * Detaches a dying observer; each removal drops all entries of that object, so the loop ends.
 */
#include "BVCore/Objects/ObjectDestroyNotifier.h"

#include "BVCore/Objects/ObjectWithDestroyNotifier.h"

namespace bv {

ObjectDestroyNotifier::~ObjectDestroyNotifier()
{
    while (!m_objects.empty())
        m_objects.front()->removeDestroyNotifier(this);
}

} // namespace bv
