/*
 * Creates circuit elements from the class names of their blocks and supplies the default
 * connectors of an element with two poles. Registrar objects fill the table of factories, and
 * createFromClassName looks a name up in it.
 */
#include "CircuitSolverService/Circuit/CircuitElement.h"

#include "BVBlockEntities/Circuits/CircuitPins.h"
#include "BVCore/Logging/Log.h"

namespace bv::circuits {

namespace {

// The table is a local static, built on first use, so registrars in other source files can fill it
// whatever the order in which their globals are initialised.
std::map<std::string, CircuitElement::Factory>& registry()
{
    static std::map<std::string, CircuitElement::Factory> factories;
    return factories;
}

} // namespace

void CircuitElement::registerClass(const std::string& className, Factory factory)
{
    if (!registry().emplace(className, std::move(factory)).second)
        BV_LOG_ERROR("Class with name \"" + className + "\" is already registered.");
}

std::unique_ptr<CircuitElement> CircuitElement::createFromClassName(const std::string& className)
{
    const auto found = registry().find(className);
    if (found == registry().end())
        return nullptr;
    std::unique_ptr<CircuitElement> element = found->second();
    if (!element)
        BV_LOG_ERROR("CircuitElement::createFromClassName: Failed to create instance of class: " + className);
    return element;
}

std::vector<std::string> CircuitElement::getPositivePoles() const
{
    return {pins::Positive};
}

std::vector<std::string> CircuitElement::getNegativePoles() const
{
    return {pins::Negative};
}

// Lists the positive poles before the negative ones; an element whose netlist line needs another
// order overrides this.
std::vector<std::string> CircuitElement::getAllPoles() const
{
    std::vector<std::string> poles = getPositivePoles();
    const std::vector<std::string> negative = getNegativePoles();
    poles.insert(poles.end(), negative.begin(), negative.end());
    return poles;
}

} // namespace bv::circuits
