#pragma once

#include "BVModelEntities/Library/LibraryElement.h"

class EntityObserver;

namespace bv {

/// Fetches from the shelf the environment on which a script depends, to become the value of the named property. Empty
/// for a script that needs none, without an observer, and when the shelf fails, which the user is told.
BV_MODEL_ENTITIES_EXPORT std::list<LibraryElement>
fetchScriptEnvironment(const LibraryElement& script, const std::string& propertyName, EntityObserver* observer);

} // namespace bv
