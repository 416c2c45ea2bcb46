#pragma once

#include "CircuitSolverService/Circuit/CircuitElement.h"

// The elements of the circuit editor's blocks. Each reads the values of its own block class.

namespace bv::circuits {

/// A resistor, capacitor or inductor: one value between two poles.
class Resistor : public CircuitElement {
public:
    std::string getTypeName() const override { return "Resistor"; }
    std::string getNetlistPrefix() const override { return "R"; }
    std::string getValue() const override { return value; }
    void setupFromEntity(const std::shared_ptr<EntityBlock>& block) override;

    std::string value;
};

class Capacitor : public CircuitElement {
public:
    std::string getTypeName() const override { return "Capacitor"; }
    std::string getNetlistPrefix() const override { return "C"; }
    std::string getValue() const override { return value; }
    void setupFromEntity(const std::shared_ptr<EntityBlock>& block) override;

    std::string value;
};

class Inductor : public CircuitElement {
public:
    std::string getTypeName() const override { return "Inductor"; }
    std::string getNetlistPrefix() const override { return "L"; }
    std::string getValue() const override { return value; }
    void setupFromEntity(const std::shared_ptr<EntityBlock>& block) override;

    std::string value;
};

/// Takes its behaviour from its circuit model.
class Diode : public CircuitElement {
public:
    std::string getTypeName() const override { return "Diode"; }
    std::string getNetlistPrefix() const override { return "D"; }
    std::string getValue() const override { return " " + getModelName(); }
    void setupFromEntity(const std::shared_ptr<EntityBlock>&) override {}
};

class VoltageSource : public CircuitElement {
public:
    std::string getTypeName() const override { return "VoltageSource"; }
    std::string getNetlistPrefix() const override { return "V"; }
    std::string getValue() const override { return voltage; }
    void setupFromEntity(const std::shared_ptr<EntityBlock>& block) override;

    /// The DC value.
    std::string voltage;
    /// The function of time with its arguments, such as "PULSE(0 1 0 1n 1n 1m 2m)".
    std::string function;
    std::string functionName;
    std::vector<std::string> parameters;
    std::string amplitude;
};

/// A source of voltage or current given by an expression.
class BehavioralSource : public CircuitElement {
public:
    std::string getTypeName() const override { return "BehavioralSource"; }
    std::string getNetlistPrefix() const override { return "B"; }
    std::string getValue() const override;
    void setupFromEntity(const std::shared_ptr<EntityBlock>& block) override;

    std::string sourceType = "V";
    std::string expression;
};

/// A lossless line between two ports.
class TransmissionLine : public CircuitElement {
public:
    std::string getTypeName() const override { return "TransmissionLine"; }
    std::string getNetlistPrefix() const override { return "T"; }
    std::string getValue() const override { return "Z0=" + impedance + " TD=" + transmissionDelay; }
    std::vector<std::string> getPositivePoles() const override;
    std::vector<std::string> getNegativePoles() const override;
    std::vector<std::string> getAllPoles() const override;
    bool keepsRepeatedNodes() const override { return true; }
    void setupFromEntity(const std::shared_ptr<EntityBlock>& block) override;

    std::string impedance;
    std::string transmissionDelay;
};

class VoltageMeter : public CircuitElement {
public:
    std::string getTypeName() const override { return "VoltageMeter"; }
    std::string getNetlistPrefix() const override { return "VM"; }
    std::string getValue() const override { return {}; }
    bool isMeter() const override { return true; }
    void setupFromEntity(const std::shared_ptr<EntityBlock>&) override {}
};

/// Stands in the netlist as a voltage source of 0 V between its poles, whose current ngspice records.
class CurrentMeter : public CircuitElement {
public:
    std::string getTypeName() const override { return "CurrentMeter"; }
    std::string getNetlistPrefix() const override { return "CM"; }
    std::string getValue() const override { return {}; }
    bool isMeter() const override { return true; }
    void setupFromEntity(const std::shared_ptr<EntityBlock>&) override {}
};

/// An instance of another circuit of the project.
class CircuitElementSubcircuit : public CircuitElement {
public:
    std::string getTypeName() const override { return "Subcircuit"; }
    std::string getNetlistPrefix() const override { return "X"; }
    std::string getValue() const override { return subcircuitName; }
    /// "Connectable<n>" pins by number, else the terminal order where it names a connected pin, else by name.
    std::vector<std::string> getAllPoles() const override;
    bool keepsRepeatedNodes() const override { return true; }
    void setupFromEntity(const std::shared_ptr<EntityBlock>& block) override;

    /// The definition's name as the netlist spells it.
    std::string subcircuitName;
    std::vector<std::string> terminalOrder;
};

} // namespace bv::circuits
