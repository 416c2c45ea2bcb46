/*
 * Declares circuit elements that differ mainly in their static Kind and in a few named text
 * values. EntityBlockCircuitElement keeps a pointer to the Kind and does the drawing, the
 * transforming and the choice of a model. Value getters look up the property at each call and
 * return its text, so they give their fallback until createProperties has run. Connector getters
 * build a new connector from a pin name, which has to be one of the names in the Kind for the
 * block to have such a pin.
 */
#pragma once

#include "BVBlockEntities/Circuits/EntityBlockCircuitElement.h"

// The circuit elements that consist of a symbol, fixed pins and a few values.

/// An element between a positive and a negative pole.
class BV_BLOCK_ENTITIES_EXPORT TwoPoleCircuitElement : public EntityBlockCircuitElement {
public:
    bv::Connector getPositiveConnector() const { return createPin(bv::pins::Positive); }
    bv::Connector getNegativeConnector() const { return createPin(bv::pins::Negative); }
    // Left and right are fixed names for the poles and ignore rotation and flips. After a
    // horizontal flip, the left connector is still the positive pole.
    bv::Connector getLeftConnector() const { return getPositiveConnector(); }
    bv::Connector getRightConnector() const { return getNegativeConnector(); }

protected:
    using EntityBlockCircuitElement::EntityBlockCircuitElement;
};

// Adds a resistance to the two poles and keeps it as text under "Resistance".
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitResistor : public TwoPoleCircuitElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitResistor);
    explicit EntityBlockCircuitResistor(bv::UID id = 0, EntityBase* parent = nullptr,
                                        EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    void createProperties() override;
    // Returns the text as entered, "200" for a new resistor, without turning it into a number. It
    // is empty if the property is missing.
    std::string getResistance() const { return getTextValue("Resistance"); }

private:
    // Static, because the base stores just its address and reads it long after construction.
    static const Kind kind;
};

// Keeps its value as text under "Capacity", starting at "10".
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitCapacitor : public TwoPoleCircuitElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitCapacitor);
    explicit EntityBlockCircuitCapacitor(bv::UID id = 0, EntityBase* parent = nullptr,
                                         EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    void createProperties() override;
    /// The capacitance.
    std::string getElementType() const { return getTextValue("Capacity"); }

private:
    static const Kind kind;
};

// Keeps its value as text under "Inductance", starting at "100".
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitInductor : public TwoPoleCircuitElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitInductor);
    explicit EntityBlockCircuitInductor(bv::UID id = 0, EntityBase* parent = nullptr,
                                        EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    void createProperties() override;
    /// The inductance.
    std::string getElementType() const { return getTextValue("Inductance"); }

private:
    static const Kind kind;
};

/// The positive pole is the anode.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitDiode : public TwoPoleCircuitElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitDiode);
    explicit EntityBlockCircuitDiode(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                     ModelState* modelState = nullptr);

private:
    static const Kind kind;
};

// Has no values of its own, so the inherited createProperties is enough: rotation, flips and the
// choice of a model.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitVoltageMeter : public TwoPoleCircuitElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitVoltageMeter);
    explicit EntityBlockCircuitVoltageMeter(bv::UID id = 0, EntityBase* parent = nullptr,
                                            EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

private:
    static const Kind kind;
};

// Like the voltage meter, it relies on the inherited properties alone. Its folder is "Current
// Meter", while its symbol is "AmpereMeter".
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitCurrentMeter : public TwoPoleCircuitElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitCurrentMeter);
    explicit EntityBlockCircuitCurrentMeter(bv::UID id = 0, EntityBase* parent = nullptr,
                                            EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

private:
    static const Kind kind;
};

/// A source whose voltage or current is an expression.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitBehavioralSource : public TwoPoleCircuitElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitBehavioralSource);
    explicit EntityBlockCircuitBehavioralSource(bv::UID id = 0, EntityBase* parent = nullptr,
                                                EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    void createProperties() override;
    /// "V" or "I".
    std::string getSourceType() const { return getTextValue("Source Type", "V"); }
    // The expression is returned as typed, "5" at first, and is neither parsed nor checked here.
    std::string getExpression() const { return getTextValue("Expression"); }

private:
    static const Kind kind;
};

// A ground symbol with one pin, no caption and no circuit model.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitGND : public EntityBlockCircuitElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitGND);
    explicit EntityBlockCircuitGND(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                   ModelState* modelState = nullptr);

    // Leaves out the base version, so there is no model selection. getCircuitModel then returns an
    // empty string, and setCircuitModelFolder does nothing.
    void createProperties() override { createTransformProperties(); }
    // The single pin counts as the left one, and there is no right counterpart.
    bv::Connector getLeftConnector() const { return createPin(bv::pins::Ground); }

protected:
    // Without a caption, createBlockCfg adds no "Name" entry to the item.
    std::optional<std::string> getCaption() const override { return std::nullopt; }

private:
    static const Kind kind;
};

// Has four pins instead of two poles, so it derives from the general element and offers its own
// connector getters.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitTransmissionLine : public EntityBlockCircuitElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitTransmissionLine);
    explicit EntityBlockCircuitTransmissionLine(bv::UID id = 0, EntityBase* parent = nullptr,
                                                EntityObserver* observer = nullptr, ModelState* modelState = nullptr);

    void createProperties() override;
    // Returns free text, "50" for a new line. The delay below works the same way and starts at
    // "10".
    std::string getImpedance() const { return getTextValue("Characteristic Impedance"); }
    std::string getTransmissionDelay() const { return getTextValue("Transmission Delay"); }

    // The side tells the polarity and the digit tells the port: the left getters return the
    // positive pins of ports 1 and 2, the right getters the negative ones.
    bv::Connector getLeftConnectorPos1() const { return createPin(bv::pins::Positive1); }
    bv::Connector getLeftConnectorPos2() const { return createPin(bv::pins::Positive2); }
    bv::Connector getRightConnectorNeg1() const { return createPin(bv::pins::Negative1); }
    bv::Connector getRightConnectorNeg2() const { return createPin(bv::pins::Negative2); }

private:
    static const Kind kind;
};
