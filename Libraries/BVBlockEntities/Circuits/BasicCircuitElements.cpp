/*
 * Defines the simple circuit elements mostly as data: a macro turns a list of Kind values into the
 * static kind, the constructor and the registration of a class. The constructor hands the kind to
 * EntityBlockCircuitElement, which derives pins, title, icon and item file from it. What remains
 * by hand is createProperties, where an element adds its own values to the shared ones under the
 * names its getters read.
 */
#include "BVBlockEntities/Circuits/BasicCircuitElements.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

/// Defines the class's kind and constructor, and registers it.
#define BV_DEFINE_CIRCUIT_ELEMENT(Class, Base, ...)                                                                    \
    const Class::Kind Class::kind{__VA_ARGS__};                                                                        \
    Class::Class(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)                     \
        : Base(id, parent, observer, modelState, kind)                                                                 \
    {}                                                                                                                 \
    BV_REGISTER_ENTITY(Class)

// clang-format off
BV_DEFINE_CIRCUIT_ELEMENT(EntityBlockCircuitResistor, TwoPoleCircuitElement,
    "R", "Resistor", "Default/ResistorBG", "Resistor");
// The strings are abbreviation, folder, icon and symbol, in the order of Kind. With the pins left
// out, the two default poles apply, and the item file is "Circuit/Capacitor.bv.json".
BV_DEFINE_CIRCUIT_ELEMENT(EntityBlockCircuitCapacitor, TwoPoleCircuitElement,
    "C", "Capacitor", "Default/Capacitor", "Capacitor");
BV_DEFINE_CIRCUIT_ELEMENT(EntityBlockCircuitInductor, TwoPoleCircuitElement,
    "L", "Inductor", "Default/Inductor", "Inductor");
BV_DEFINE_CIRCUIT_ELEMENT(EntityBlockCircuitDiode, TwoPoleCircuitElement,
    "D", "Diode", "Default/Diod2", "Diode");
// Folder and symbol are not interchangeable: models are found under "Circuit Models/Voltage
// Meter", but the item file is "Circuit/VoltageMeter.bv.json".
BV_DEFINE_CIRCUIT_ELEMENT(EntityBlockCircuitVoltageMeter, TwoPoleCircuitElement,
    "VM", "Voltage Meter", "Default/VoltMeter", "VoltageMeter");
BV_DEFINE_CIRCUIT_ELEMENT(EntityBlockCircuitCurrentMeter, TwoPoleCircuitElement,
    "CM", "Current Meter", "Default/CurrentMeter", "AmpereMeter");
BV_DEFINE_CIRCUIT_ELEMENT(EntityBlockCircuitBehavioralSource, TwoPoleCircuitElement,
    "B", "Behavioral Source", "Default/VoltageSource", "BehavioralSource");
// The fifth value replaces the default poles with a single pin, which is why the base is not
// TwoPoleCircuitElement.
BV_DEFINE_CIRCUIT_ELEMENT(EntityBlockCircuitGND, EntityBlockCircuitElement,
    "GND", "GND", "Default/GND", "GND", {bv::pins::Ground});
// The preprocessor splits the braced pin list at its commas, and __VA_ARGS__ puts it together
// again. A named macro parameter could not take it.
BV_DEFINE_CIRCUIT_ELEMENT(EntityBlockCircuitTransmissionLine, EntityBlockCircuitElement,
    "T", "Transmission Line", "Default/TranLine", "TransmissionLine",
    {bv::pins::Positive1, bv::pins::Negative1, bv::pins::Positive2, bv::pins::Negative2});
// clang-format on

#undef BV_DEFINE_CIRCUIT_ELEMENT

// Adds the resistance ahead of the shared properties, whereas the other elements here add their
// values after them.
void EntityBlockCircuitResistor::createProperties()
{
    addElementValue("Resistance", "200");
    EntityBlockCircuitElement::createProperties();
}

void EntityBlockCircuitCapacitor::createProperties()
{
    EntityBlockCircuitElement::createProperties();
    addElementValue("Capacity", "10");
}

void EntityBlockCircuitInductor::createProperties()
{
    EntityBlockCircuitElement::createProperties();
    addElementValue("Inductance", "100");
}

void EntityBlockCircuitBehavioralSource::createProperties()
{
    EntityBlockCircuitElement::createProperties();
    // The source type is a selection in the same group as the text values. getTextValue reads both
    // kinds, so getSourceType needs no special path.
    PropertyDefiner(getProperties(), "Element Property", "default").addSelection("Source Type", {"V", "I"}, "V");
    addElementValue("Expression", "5");
}

// Both values are kept as text. A name changed here but not in its getter would make that getter
// return an empty string.
void EntityBlockCircuitTransmissionLine::createProperties()
{
    EntityBlockCircuitElement::createProperties();
    addElementValue("Characteristic Impedance", "50");
    addElementValue("Transmission Delay", "10");
}
