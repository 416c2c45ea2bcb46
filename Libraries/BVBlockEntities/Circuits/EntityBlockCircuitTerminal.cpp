/*
 * Implements the terminal block, which names a net and marks a port of its circuit. Its properties
 * are the name, "IN" by default, and the side on which a subcircuit block shows the pin. A new
 * name goes through the checks of the base class before it becomes the block's title.
 */
#include "BVBlockEntities/Circuits/EntityBlockCircuitTerminal.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

BV_REGISTER_ENTITY(EntityBlockCircuitTerminal);

const EntityBlockCircuitTerminal::Kind EntityBlockCircuitTerminal::kind{
    "T", "Terminals", "CircuitElementImages/Terminal", "Terminal", {bv::pins::Terminal}, "Terminal"};

EntityBlockCircuitTerminal::EntityBlockCircuitTerminal(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                                       ModelState* modelState)
    : NetNamingElement(id, parent, observer, modelState, kind, "Terminal Name")
{}

void EntityBlockCircuitTerminal::createProperties()
{
    NetNamingElement::createProperties();
    createNameProperty("Terminal Properties", "IN");
    PropertyDefiner(getProperties(), "Terminal Properties", "default")
        .addSelection("Side", {"Left", "Right", "Top", "Bottom"}, "Left");
}

void EntityBlockCircuitTerminal::setTerminalName(const std::string& name)
{
    // This comes first because it throws for a refused name, which then never reaches the title.
    setNetName(name);
    setBlockTitle(name);
}

void EntityBlockCircuitTerminal::setTerminalSide(const std::string& side)
{
    if (auto* property = getProperties().getProperty<EntityPropertiesSelection>("Side")) {
        property->setValue(side);
        setModified();
    }
}

bool EntityBlockCircuitTerminal::updateFromProperties()
{
    // A refused edit returns false here, so the title keeps the last accepted name.
    if (applyEditedName())
        setBlockTitle(getTerminalName());
    if (wasEdited("Side")) {
        setModified();
        reportChangedConnectors();
    }
    return NetNamingElement::updateFromProperties();
}
