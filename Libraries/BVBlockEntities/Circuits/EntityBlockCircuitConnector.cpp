/*
 * Sets up a wire junction with title and icon but no pin list, and draws it as an intersection
 * item.
 */
#include "BVBlockEntities/Circuits/EntityBlockCircuitConnector.h"

#include "BVGui/GraphicsShapes/BasicGraphicsIntersectionItem.h"
#include "BVModelEntities/Entity/EntityFactory.h"

namespace bv {

BV_REGISTER_ENTITY(EntityBlockCircuitConnector);

EntityBlockCircuitConnector::EntityBlockCircuitConnector(UID id, EntityBase* parent, EntityObserver* observer,
                                                         ModelState* modelState)
    : EntityBlock(id, parent, observer, modelState)
{
    setBlockDefaults("Connector", "Default/Diod2");
}

std::unique_ptr<GraphicsItemCfg> EntityBlockCircuitConnector::createBlockCfg()
{
    auto item = std::make_unique<BasicGraphicsIntersectionItem>();
    item->setUid(getEntityID());
    // Wires refer to this item by the entity's full name, unlike EntityBlockCircuitElement, which
    // names its item after the class.
    item->setName(getName());
    return item;
}

} // namespace bv
