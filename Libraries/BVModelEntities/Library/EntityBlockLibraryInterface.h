#pragma once

#include "BVModelEntities/Library/LibraryElement.h"

class EntityBase;

namespace bv {

class NewModelStateInfo;

/// A block whose content comes from the shelf.
class BV_MODEL_ENTITIES_EXPORT EntityBlockLibraryInterface {
public:
    virtual ~EntityBlockLibraryInterface() = default;

    /// Called when an entity has been made from the element. Returns the further elements that it needs.
    virtual std::list<LibraryElement> libraryElementWasSet(const LibraryElement& /*element*/, EntityBase* /*entity*/,
                                                           NewModelStateInfo& /*newEntities*/)
    {
        return {};
    }
};

} // namespace bv
