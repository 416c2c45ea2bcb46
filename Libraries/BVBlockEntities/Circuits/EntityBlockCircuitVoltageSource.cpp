/*
 * Implements a voltage source whose DC value, AC amplitude and function of time are edited as
 * properties. One table ties each function to its parameters, and it drives the creation of the
 * properties, their visibility and the argument lists that callers read. The parameters of all
 * functions exist at all times, and choosing a function only changes which of them are visible.
 * Reading from the database also converts an amplitude stored as an integer.
 */
#include "BVBlockEntities/Circuits/EntityBlockCircuitVoltageSource.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVSystem/Text/NumberText.h"

BV_REGISTER_ENTITY(EntityBlockCircuitVoltageSource);

const EntityBlockCircuitVoltageSource::Kind EntityBlockCircuitVoltageSource::kind{
    "V", "Voltage Source", "Default/VoltageSource", "VoltageSource"};

namespace {

// One argument of a function: the group and name of the property that holds it, and its default.
// Names must be unique across all functions, because the look-ups use the name without the group.
struct SourceParameter {
    std::string_view function;
    const char* group;
    const char* name;
    const char* value;
};

/// In the order of each function's arguments.
constexpr SourceParameter c_sourceParameters[] = {
    {"PULSE", "Pulse Properties", "Pulse Initial value", "0"},
    {"PULSE", "Pulse Properties", "Pulse Pulsed value", "0"},
    {"PULSE", "Pulse Properties", "Delay time", "0.0"},
    {"PULSE", "Pulse Properties", "Rise time", "0.0"},
    {"PULSE", "Pulse Properties", "Fall time", "0.0"},
    {"PULSE", "Pulse Properties", "Pulse width", "0.0"},
    {"PULSE", "Pulse Properties", "Period", "0.0"},
    {"PULSE", "Pulse Properties", "Number of Pulses", "0"},
    {"SIN", "Sin Properties", "Offset", "0"},
    {"SIN", "Sin Properties", "Amplitude", "0"},
    {"SIN", "Sin Properties", "Frequency", "0"},
    {"SIN", "Sin Properties", "Delay", "0.0"},
    {"SIN", "Sin Properties", "Damping factor", "0.0"},
    {"SIN", "Sin Properties", "Phase", "0.0"},
    {"EXP", "Exponential Properties", "Exponential Initial Value", "0"},
    {"EXP", "Exponential Properties", "Exponential Pulsed Value", "0"},
    {"EXP", "Exponential Properties", "Rise delay time", "0.0"},
    {"EXP", "Exponential Properties", "Rise time constant", "0.0"},
    {"EXP", "Exponential Properties", "Fall delay time", "0.0"},
    {"EXP", "Exponential Properties", "Fall time constant", "0.0"},
};

constexpr char c_amplitude[] = "AC-Amplitude";

} // namespace

EntityBlockCircuitVoltageSource::EntityBlockCircuitVoltageSource(bv::UID id, EntityBase* parent,
                                                                 EntityObserver* observer, ModelState* modelState)
    : TwoPoleCircuitElement(id, parent, observer, modelState, kind)
{}

void EntityBlockCircuitVoltageSource::createProperties()
{
    TwoPoleCircuitElement::createProperties();
    const PropertyDefiner source(getProperties(), "DC-Properties", "default");
    source.addString("DC-Voltage", "100");
    source.inGroup("TRAN-Properties").addSelection("TRAN", {"", "PULSE", "SIN", "EXP"}, "");
    for (const SourceParameter& parameter : c_sourceParameters)
        source.inGroup(parameter.group).addString(parameter.name, parameter.value);
    source.inGroup("AC-Properties").addDouble(c_amplitude, 0);
    // Runs after the loop, since setParametersVisible skips properties that do not exist yet. With
    // the default empty function it hides all the parameters.
    showParametersOf(getFunction());
}

bool EntityBlockCircuitVoltageSource::updateFromProperties()
{
    const bool changed = TwoPoleCircuitElement::updateFromProperties();
    const std::string function = getFunction();
    // The reset is needed only when some parameter was shown or hidden; editing a value alone does
    // not cause it.
    if ((function == "PULSE" || function == "SIN" || function == "EXP") && showParametersOf(function))
        getProperties().forceResetUpdateForAllProperties();
    return changed;
}

void EntityBlockCircuitVoltageSource::readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap)
{
    // The stored properties must be loaded before the type of the amplitude can be checked.
    TwoPoleCircuitElement::readSpecificDataFromDataBase(document, entityMap);
    // A source stored when the amplitude took whole numbers only now takes any.
    if (const auto* whole = getProperties().getProperty<EntityPropertiesInteger>(c_amplitude)) {
        // Everything needed is copied out now, because the pointer must not be used once the
        // property is deleted. The deletion in turn has to come before the new property takes the
        // same name.
        const std::string group = whole->getGroup();
        const bool visible = whole->getVisible();
        const double value = whole->getValue();
        getProperties().deleteProperty(c_amplitude);
        PropertyDefiner(getProperties(), group, "default").addDouble(c_amplitude, value).setVisible(visible);
        getProperties().forceResetUpdateForAllProperties();
    }
}

bool EntityBlockCircuitVoltageSource::showParametersOf(std::string_view function)
{
    // All three are always called.
    bool changed = SetVisiblePULSEProperties(function == "PULSE");
    // With || in place of |=, a change from PULSE to SIN would stop after hiding the eight pulse
    // parameters and never show the six sine ones.
    changed |= SetVisibleSINProperties(function == "SIN");
    changed |= SetVisibleEXPProperties(function == "EXP");
    return changed;
}

bool EntityBlockCircuitVoltageSource::setParametersVisible(std::string_view function, bool visible)
{
    bool changed = false;
    for (const SourceParameter& parameter : c_sourceParameters) {
        EntityPropertiesBase* property = getProperties().getProperty(parameter.name);
        if (parameter.function == function && property)
            changed |= property->updateVisible(visible);
    }
    // The entity is marked as modified only for a real change, so calling this again with the same
    // state has no effect.
    if (changed)
        setModified();
    return changed;
}

std::vector<std::string> EntityBlockCircuitVoltageSource::getParameters(std::string_view function) const
{
    std::vector<std::string> texts;
    // Table order becomes result order. A new SIN source gives "0", "0", "0", "0.0", "0.0", "0.0",
    // for offset, amplitude, frequency, delay, damping factor and phase.
    for (const SourceParameter& parameter : c_sourceParameters) {
        if (parameter.function == function)
            texts.push_back(getParameterText(parameter.name));
    }
    return texts;
}

std::vector<std::string> EntityBlockCircuitVoltageSource::getParameterNames(std::string_view function)
{
    std::vector<std::string> names;
    // The same filter over the same table as in getParameters, so equal indexes in both results
    // belong to one parameter.
    for (const SourceParameter& parameter : c_sourceParameters) {
        if (parameter.function == function)
            names.emplace_back(parameter.name);
    }
    return names;
}

std::string EntityBlockCircuitVoltageSource::getParameterText(std::string_view name) const
{
    // Each typed look-up gives null if the property has another type, so at most one of the three
    // matches. A missing property falls through to "0".
    if (const auto* integer = getProperties().getProperty<EntityPropertiesInteger>(name))
        return std::to_string(integer->getValue());
    if (const auto* number = getProperties().getProperty<EntityPropertiesDouble>(name))
        return bv::NumberText::toText(number->getValue());
    const auto* text = getProperties().getProperty<EntityPropertiesString>(name);
    return text ? text->getValue() : "0";
}
