/*
 * Sets up the net label block with a name property that starts as "label", and applies an edited
 * name before the base class handles the remaining properties.
 */
#include "BVBlockEntities/Circuits/EntityBlockCircuitLabel.h"

#include "BVModelEntities/Entity/EntityFactory.h"

BV_REGISTER_ENTITY(EntityBlockCircuitLabel);

const EntityBlockCircuitLabel::Kind EntityBlockCircuitLabel::kind{
    "LBL", "Label", "CircuitElementImages/Label", "Label", {bv::pins::Label}, "Label"};

EntityBlockCircuitLabel::EntityBlockCircuitLabel(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                                 ModelState* modelState)
    : NetNamingElement(id, parent, observer, modelState, kind, "Label Name")
{}

void EntityBlockCircuitLabel::createProperties()
{
    createNameProperty("Label-Properties", "label");
    createTransformProperties();
}

bool EntityBlockCircuitLabel::updateFromProperties()
{
    // The result can be ignored, because setNetName has by then rebuilt the item and the entity's
    // name suffix.
    applyEditedName();
    return NetNamingElement::updateFromProperties();
}
