/*
 * Lists the units of each quantity with their factors to SI, and uses these tables both for the
 * selections in the property grid and for the conversions. A conversion takes the selected unit
 * from the property, finds its factor in the table of the quantity and multiplies. Temperature has
 * its own conversion because of its offset. The tables are indexed with the Quantity enumeration,
 * so both must keep the same order.
 */
#include "BVModelEntities/Setup/EntityUnits.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVSystem/Exceptions/Exception.h"

BV_REGISTER_ENTITY(EntityUnits);

namespace {

constexpr char unitsGroup[] = "Units";

struct UnitTable {
    // Serves as the name of the property too, so getUnit finds the selection through it.
    const char* quantity;
    // Must be spelled like one of the units below, since it is preselected among them.
    const char* defaultUnit;
    // A value times the factor of its unit is the value in SI: 5 mm times 1e-3 is 0.005 m. Case
    // matters, as "mV" is 1e-3 and "MV" is 1e6.
    std::vector<std::pair<std::string, double>> scalesToSI;
    /// Whether some service reads values in this unit. The grid offers only those, so that no choice is ignored.
    bool isApplied = true;
};

const std::vector<UnitTable>& getUnitTables()
{
    static const std::vector<UnitTable> tables = {
        {"Dimension",
         "m",
         {{"nm", 1e-9},
          {"um", 1e-6},
          {"mm", 1e-3},
          {"cm", 1e-2},
          {"m", 1},
          {"mil", 2.54e-5},
          {"in", 0.0254},
          {"ft", 0.3048}}},
        // Temperatures also have an offset, so these factors are never applied.
        {"Temperature", "degC", {{"degC", 1}, {"K", 1}, {"degF", 1}}, false},
        {"Frequency", "Hz", {{"Hz", 1}, {"kHz", 1e3}, {"MHz", 1e6}, {"GHz", 1e9}, {"THz", 1e12}, {"PHz", 1e15}}},
        {"Time", "s", {{"fs", 1e-15}, {"ps", 1e-12}, {"ns", 1e-9}, {"us", 1e-6}, {"ms", 1e-3}, {"s", 1}}},
        {"Voltage", "V", {{"nV", 1e-9}, {"uV", 1e-6}, {"mV", 1e-3}, {"V", 1}, {"kV", 1e3}, {"MV", 1e6}}},
        {"Current", "A", {{"nA", 1e-9}, {"uA", 1e-6}, {"mA", 1e-3}, {"A", 1}, {"kA", 1e3}, {"MA", 1e6}}, false},
        {"Conductance", "S", {{"nS", 1e-9}, {"uS", 1e-6}, {"mS", 1e-3}, {"S", 1}, {"kS", 1e3}, {"MS", 1e6}}, false},
        {"Resistance",
         "Ohm",
         {{"nOhm", 1e-9}, {"uOhm", 1e-6}, {"mOhm", 1e-3}, {"Ohm", 1}, {"kOhm", 1e3}, {"MOhm", 1e6}, {"GOhm", 1e9}}},
        {"Inductance", "H", {{"pH", 1e-12}, {"nH", 1e-9}, {"uH", 1e-6}, {"mH", 1e-3}, {"H", 1}}},
        {"Capacitance", "F", {{"fF", 1e-15}, {"pF", 1e-12}, {"nF", 1e-9}, {"uF", 1e-6}, {"mF", 1e-3}, {"F", 1}}},
        {"Conductivity", "S/m", {{"S/m", 1}}},
    };
    return tables;
}

// The attribute tells the compiler that getScale needs no return statement after its loop.
[[noreturn]] void throwUnknownUnit(const UnitTable& table, const std::string& unit)
{
    throw bv::InvalidArgumentException("The project's unit \"" + unit + "\" is no unit of \"" + table.quantity + "\"");
}

} // namespace

EntityUnits::EntityUnits(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Default/Units");
}

void EntityUnits::createProperties()
{
    const PropertyDefiner units(getProperties(), unitsGroup, unitsGroup);
    for (const UnitTable& table : getUnitTables()) {
        std::vector<std::string> options;
        for (const auto& [unit, scale] : table.scalesToSI)
            options.push_back(unit);
        // A quantity that is not applied still gets its property, only hidden, so its default unit
        // can be read like the others.
        units.addSelection(table.quantity, options, table.defaultUnit).setVisible(table.isApplied);
    }
}

bool EntityUnits::updateFromProperties()
{
    // A new selection needs no further work, because getUnit reads the property at each call.
    setModified();
    getProperties().forceResetUpdateForAllProperties();
    return false;
}

void EntityUnits::addVisualizationNodes()
{
    // An entity without a name gets no node in the tree.
    if (getName().empty())
        return;
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddContainer);
    sendToViewer(message);
}

// Converts to kelvin: 25 degC becomes 298.15, and 212 degF becomes (212 - 32) * 5 / 9 + 273.15 =
// 373.15. Besides the units of the table it accepts longer spellings such as "Celsius". If the
// unit is unknown, the value is unchanged when the exception leaves, but the unit has already been
// overwritten.
void EntityUnits::TurnToSITemperature(double& value, std::string& unit) const
{
    constexpr double zeroCelsius = 273.15;

    unit = getUnit(Temperature);
    if (unit == "degC" || unit == "C" || unit == "Celsius")
        value += zeroCelsius;
    else if (unit == "degF" || unit == "F" || unit == "Fahrenheit")
        value = (value - 32) * 5 / 9 + zeroCelsius;
    else if (unit != "K" && unit != "Kelvin")
        throwUnknownUnit(getUnitTables()[Temperature], unit);
}

std::string EntityUnits::getUnit(Quantity quantity) const
{
    return PropertyHelper::getSelectionPropertyValue(this, getUnitTables()[quantity].quantity);
}

// The comparison is exact, so an empty selection matches no entry and ends in the exception.
double EntityUnits::getScale(Quantity quantity) const
{
    const UnitTable& table = getUnitTables()[quantity];
    const std::string selected = getUnit(quantity);
    for (const auto& [unit, scale] : table.scalesToSI) {
        if (unit == selected)
            return scale;
    }
    throwUnknownUnit(table, selected);
}

void EntityUnits::turnToSI(Quantity quantity, double& value, std::string& unit) const
{
    // The factor comes first: if getScale throws, neither the value nor the unit has changed. With
    // "GHz" selected, 2 becomes 2e9 and the unit reads "GHz", not "Hz".
    value *= getScale(quantity);
    unit = getUnit(quantity);
}
