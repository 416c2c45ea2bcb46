#pragma once

#include <memory>
#include <string>

class EntityBase;

namespace bv::circuits {

class ElementNamingRegistry;
class NetlistGenerator;
class VoltageSource;

/// What the analysis of a solver makes of a netlist: its analysis line, and the value part of each voltage source.
class SimulationStrategy {
public:
    /// ".dc" is a DC sweep, ".TRAN" a transient, and any other text an AC analysis.
    static std::unique_ptr<SimulationStrategy> create(const std::string& simulationType);

    virtual ~SimulationStrategy() = default;

    virtual std::string generateVoltageSourceValue(const VoltageSource& source) const = 0;
    /// "failed" when the solver's settings are missing or of another type. Reads the settings with `values`, and
    /// throws ValueRefused for one that cannot be simulated as it was typed.
    virtual std::string generateSimulationLine(const EntityBase& solver, const ElementNamingRegistry& registry,
                                               const NetlistGenerator& values) const = 0;
};

/// Every source at DC 0, so that only the magnitudes of the responses to each AC amplitude are computed.
class ACSimulationStrategy : public SimulationStrategy {
public:
    std::string generateVoltageSourceValue(const VoltageSource& source) const override;
    std::string generateSimulationLine(const EntityBase& solver, const ElementNamingRegistry& registry,
                                       const NetlistGenerator& values) const override;
};

class DCSimulationStrategy : public SimulationStrategy {
public:
    std::string generateVoltageSourceValue(const VoltageSource& source) const override;
    std::string generateSimulationLine(const EntityBase& solver, const ElementNamingRegistry& registry,
                                       const NetlistGenerator& values) const override;
};

/// Starts from the operating point, so that a step needs a PULSE source.
class TRANSimulationStrategy : public SimulationStrategy {
public:
    std::string generateVoltageSourceValue(const VoltageSource& source) const override;
    std::string generateSimulationLine(const EntityBase& solver, const ElementNamingRegistry& registry,
                                       const NetlistGenerator& values) const override;
};

} // namespace bv::circuits
