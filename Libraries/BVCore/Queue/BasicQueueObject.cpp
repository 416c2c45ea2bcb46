/*
 * Marks an object as unique by storing its key and behavior, which BasicQueue::push reads, so call
 * this before pushing.
 */
#include "BVCore/Queue/BasicQueueObject.h"

namespace bv {

BasicQueueObject* BasicQueueObject::makeQueueUnique(const std::string& key, UniqueInsertBahavior behavior)
{
    m_isUnique = true;
    m_key = key;
    m_behavior = behavior;
    return this;
}

BasicQueueObject* BasicQueueObject::makeQueueUnique(UniqueInsertBahavior behavior)
{
    return makeQueueUnique(std::string(), behavior);
}

} // namespace bv
