/*
 * Ties a model-choosing property to the shelf: addProperty creates the list with an extra load
 * entry, and createSelection describes the request to make when that entry is picked. Both must be
 * given the same property name and folder.
 */
#include "BVBlockEntities/Blocks/ShelfChoice.h"

#include "BVCommunication/Actions/Shelf.h"
#include "BVModelEntities/Entity/EntityBase.h"

namespace bv::shelfChoice {

void addProperty(const PropertyDefiner& group, const std::string& name, const std::string& folder)
{
    // The list starts with invalidUID as its folder ID, so the real ID has to be set later, as
    // EntityBlockCircuitElement::setCircuitModelFolder does. The load entry is an action and not
    // an entity to choose.
    group.addExtendedEntityList(name, folder, invalidUID)
        .addPrefixOption(c_loadEntry, PropertyBase::ValueHandlingType::Action);
}

LibraryElementSelectionCfg createSelection(const EntityBase& block, const std::string& propertyName,
                                           const std::string& collection, const std::string& entityClass,
                                           const std::string& folder)
{
    LibraryElementSelectionCfg selection;
    selection.setRequestingEntityID(block.getEntityID());
    selection.setCollectionName(collection);
    selection.setCallBackAction(actions::shelf::CreateConfig);
    selection.setEntityType(entityClass);
    selection.setNewEntityFolder(folder);
    selection.setPropertyName(propertyName);
    return selection;
}

} // namespace bv::shelfChoice
