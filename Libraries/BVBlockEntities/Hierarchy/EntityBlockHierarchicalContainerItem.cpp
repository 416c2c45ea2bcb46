/*
 * Registers the container element with the entity factory and sets its block defaults; properties,
 * drawing and storage are all inherited from EntityBlockHierarchicalBase.
 */
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalContainerItem.h"

#include "BVModelEntities/Entity/EntityFactory.h"

namespace bv {

BV_REGISTER_ENTITY(EntityBlockHierarchicalContainerItem);

EntityBlockHierarchicalContainerItem::EntityBlockHierarchicalContainerItem(UID id, EntityBase* parent,
                                                                           EntityObserver* observer,
                                                                           ModelState* modelState)
    : EntityBlockHierarchicalBase(id, parent, observer, modelState)
{
    setBlockDefaults("Container", "Hierarchical/Container");
}

} // namespace bv
