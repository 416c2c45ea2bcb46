#pragma once

#include "BVModelEntities/Entity/EntityVersions.h"
#include "BVModelEntities/Library/LibraryElement.h"

class EntityBase;

namespace bv {

class NewModelStateInfo;

/// An entity that can be filled from an element of the shelf.
class BV_MODEL_ENTITIES_EXPORT LibraryEntityInterface {
public:
    virtual ~LibraryEntityInterface() = default;

    /// The entities that this stores are added to `newEntities`.
    virtual void setLibraryElement(const LibraryElement& element, NewModelStateInfo& newEntities) = 0;
    virtual EntityVersions getDataEntities() const { return {}; }
    virtual bool checkIfLibraryElementContentMatches(const LibraryElement& element) = 0;

    /// The element's ID is kept in a hidden property of the entity. Without one, it reads as the text of invalidUID.
    virtual void setLibraryElementID(UID id, EntityBase* entity);
    virtual std::string getLibraryElementID(EntityBase* entity);
};

} // namespace bv
