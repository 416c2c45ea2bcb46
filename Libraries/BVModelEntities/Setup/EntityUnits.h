/*
 * Offers the selected units in up to three forms: the name, the factor to SI and a conversion in
 * place. The public methods for these mostly just pass their quantity to the private getUnit,
 * getScale and turnToSI, which do the work. Temperature is the exception, with a conversion of its
 * own and neither a name nor a factor getter, since a factor alone could not convert it.
 */
#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

#include <string>

/// The units in which the user enters a project's values. A project has one such entity, named "Units".
///
/// The scale getters and converters throw InvalidArgumentException when the selected unit is unknown or empty.
class BV_MODEL_ENTITIES_EXPORT EntityUnits : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityUnits);

    explicit EntityUnits(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                         ModelState* modelState = nullptr);

    // Needed on a new entity before units are read, since the getters look at the properties that
    // it creates.
    virtual void createProperties();
    bool updateFromProperties() override;
    void addVisualizationNodes() override;

    // The name getters do not compare the selection with the unit tables; that check comes with
    // the scale getters and converters.
    std::string getDimensionUnit() const { return getUnit(Dimension); }
    std::string getFrequencyUnit() const { return getUnit(Frequency); }
    std::string getTimeUnit() const { return getUnit(Time); }
    std::string getVoltageUnit() const { return getUnit(Voltage); }
    std::string getCurrentUnit() const { return getUnit(Current); }
    std::string getConductanceUnit() const { return getUnit(Conductance); }
    std::string getResistanceUnit() const { return getUnit(Resistance); }
    std::string getInductanceUnit() const { return getUnit(Inductance); }
    std::string getCapacitanceUnit() const { return getUnit(Capacitance); }
    std::string getConductivityUnit() const { return getUnit(Conductivity); }

    /// The factors that turn a value in the selected unit into SI.
    double getScaleToSIDimension() const { return getScale(Dimension); }
    // With "GHz" selected this is 1e9.
    double getScaleToSIFrequency() const { return getScale(Frequency); }
    double getScaleToSITime() const { return getScale(Time); }
    double getScaleToSIVoltage() const { return getScale(Voltage); }
    double getScaleToSICurrent() const { return getScale(Current); }
    double getScaleToSIConductance() const { return getScale(Conductance); }
    double getScaleToSIResistance() const { return getScale(Resistance); }
    double getScaleToSIInductance() const { return getScale(Inductance); }
    double getScaleToSICapacitance() const { return getScale(Capacitance); }
    // "S/m" is the only unit in the table, so the factor is 1.
    double getScaleToSIConductivity() const { return getScale(Conductivity); }

    /// Convert the value to SI in place, and name the unit that it had.
    void TurnToSIDimension(double& value, std::string& unit) const { turnToSI(Dimension, value, unit); }
    // Meant for absolute temperatures, not for differences: 10 degC becomes 283.15 K because the
    // offset is added, whereas a difference of 10 degC is 10 K.
    void TurnToSITemperature(double& value, std::string& unit) const;
    // The unit is only an output and is not read, so a second call on the same value scales it
    // again: with "GHz" selected, 2 becomes 2e9 and then 2e18.
    void TurnToSIFrequency(double& value, std::string& unit) const { turnToSI(Frequency, value, unit); }
    void TurnToSITime(double& value, std::string& unit) const { turnToSI(Time, value, unit); }
    void TurnToSIVoltage(double& value, std::string& unit) const { turnToSI(Voltage, value, unit); }
    void TurnToSICurrent(double& value, std::string& unit) const { turnToSI(Current, value, unit); }
    void TurnToSIConductance(double& value, std::string& unit) const { turnToSI(Conductance, value, unit); }
    void TurnToSIResistance(double& value, std::string& unit) const { turnToSI(Resistance, value, unit); }
    void TurnToSIInductance(double& value, std::string& unit) const { turnToSI(Inductance, value, unit); }
    void TurnToSICapacitance(double& value, std::string& unit) const { turnToSI(Capacitance, value, unit); }
    void TurnToSIConductivity(double& value, std::string& unit) const { turnToSI(Conductivity, value, unit); }

private:
    /// In the order of the unit tables.
    enum Quantity {
        // The values count from 0 and serve as indexes into the tables. A new quantity has to take
        // the same place in both, or the quantities after it would use the units of a neighbour.
        Dimension,
        Temperature,
        Frequency,
        Time,
        Voltage,
        Current,
        Conductance,
        Resistance,
        Inductance,
        Capacitance,
        Conductivity
    };

    std::string getUnit(Quantity quantity) const;
    // Not for Temperature, whose table has the factor 1 for each unit.
    double getScale(Quantity quantity) const;
    void turnToSI(Quantity quantity, double& value, std::string& unit) const;
};
