/*
 * Compares the six destination members; the defaulted comparison of LibraryElement relies on this
 * for its base part, before its own members.
 */
#include "BVModelEntities/Library/LibraryElementDestination.h"

namespace bv {

bool LibraryElementDestination::operator==(const LibraryElementDestination& other) const
{
    return m_collectionName == other.m_collectionName && m_requestingEntityID == other.m_requestingEntityID &&
           m_callBackService == other.m_callBackService && m_entityType == other.m_entityType &&
           m_newEntityFolder == other.m_newEntityFolder && m_propertyName == other.m_propertyName;
}

} // namespace bv
