/*
 * Translates a solver entity's settings into one ngspice analysis line, and a voltage source into
 * the value text that suits the chosen analysis. Each analysis looks up its properties, returns
 * "failed" when one is missing or of the wrong kind, converts the texts through Settings, checks
 * the numbers and finally joins the converted texts. A converted value may carry no number; checks
 * that need it are then skipped and its text goes into the line unchecked. The checks depend on
 * their order, because a refusal throws and later ones divide by, or take logarithms of, values
 * that earlier ones have restricted. The strategies hold no state, so every call stands alone.
 */
#include "CircuitSolverService/Netlist/SimulationStrategy.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Properties/EntityPropertiesString.h"
#include "CircuitSolverService/Circuit/Circuit.h"
#include "CircuitSolverService/Circuit/CircuitElements.h"
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"
#include "CircuitSolverService/Netlist/NetlistGenerator.h"
#include "CircuitSolverService/Netlist/SpiceValue.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace bv::circuits {

namespace {

// Serves both as the result of a line that could not be built and as the marker compared with the
// extracted element name, so the two uses change together.
constexpr char failed[] = "failed";
/// ngspice counts the points of an analysis in an int: beyond this, it runs another number of points than was asked.
constexpr double mostPoints = std::numeric_limits<int>::max();
/// The most points that one sweep or time-domain run may ask for. ngspice keeps every point of every vector in
/// memory, so that a run of more would take hours and run out of memory before it ended.
constexpr double maximumPoints = 1e6;
// Must be changed together with maximumPoints: this text is what the user reads in a refusal,
// while the number is what is compared.
constexpr char maximumPointsText[] = "1000000";
constexpr char retrievalError[] = "Failed to retrieve one or more properties from the solver entity.";

// The result points into the solver's properties and is not owned by the caller. Callers test it
// for null before they rely on it.
const EntityPropertiesBase* lookUp(const EntityBase& solver, const char* name)
{
    return solver.getProperties().getProperty(name);
}

/// The values of string properties, or nothing when one is missing or of another kind.
std::optional<std::vector<std::string>> textsOf(const std::vector<const EntityPropertiesBase*>& properties)
{
    // Values keep the order of the given properties, and callers pick them by position. A null
    // property fails the cast just like one of another type, so both end in nullopt.
    std::vector<std::string> values;
    for (const EntityPropertiesBase* property : properties) {
        const auto* text = dynamic_cast<const EntityPropertiesString*>(property);
        if (!text)
            return std::nullopt;
        values.push_back(text->getValue());
    }
    return values;
}

// Tested apart from the type check so that a missing property and one of the wrong type get
// different log messages.
bool anyMissing(std::initializer_list<const EntityPropertiesBase*> properties)
{
    for (const EntityPropertiesBase* property : properties) {
        if (!property)
            return true;
    }
    return false;
}

/// The settings of one solver, each read whole and named in a refusal.
class Settings {
public:
    Settings(const EntityBase& solver, const NetlistGenerator& values) : m_solver(solver), m_values(values) {}

    /// A setting given as an expression of the project's parameters has the number that ngspice computes for it, and
    /// is checked like a typed one.
    NetlistGenerator::Converted read(const std::string& name, const std::string& text, const Quantity& quantity) const
    {
        // The names of the setting and the solver travel with the text, so that a problem found
        // during conversion can be tied to them.
        return m_values.convert({text, quantity, name, m_solver.getName()});
    }

    // Being noreturn matters to callers: code after a refused case may rely on the condition that
    // was checked, such as a positive start frequency or a chosen quantity.
    [[noreturn]] void refuse(const std::string& name, const std::string& text, const std::string& problem) const
    {
        throw ValueRefused::about(name, m_solver.getName(), text, problem);
    }

private:
    // Both members are references, so a Settings object must not outlive the solver and the
    // generator; it is made as a local within one call.
    const EntityBase& m_solver;
    const NetlistGenerator& m_values;
};

} // namespace

// The comparison is exact and case-sensitive. ".tran" or ".DC" would therefore fall through to the
// AC analysis.
std::unique_ptr<SimulationStrategy> SimulationStrategy::create(const std::string& simulationType)
{
    if (simulationType == ".dc")
        return std::make_unique<DCSimulationStrategy>();
    if (simulationType == ".TRAN")
        return std::make_unique<TRANSimulationStrategy>();
    return std::make_unique<ACSimulationStrategy>();
}

// An amplitude text of "5" gives "DC 0 AC 5"; the source's voltage and function play no part here.
std::string ACSimulationStrategy::generateVoltageSourceValue(const VoltageSource& source) const
{
    return "DC 0 AC " + source.amplitude;
}

std::string ACSimulationStrategy::generateSimulationLine(const EntityBase& solver, const ElementNamingRegistry&,
                                                         const NetlistGenerator& values) const
{
    const EntityPropertiesBase* variationProperty = lookUp(solver, "Variation");
    const EntityPropertiesBase* pointsProperty = lookUp(solver, "Number of Points");
    const EntityPropertiesBase* startProperty = lookUp(solver, "Starting Frequency");
    const EntityPropertiesBase* finalProperty = lookUp(solver, "Final Frequency");
    // Comes before the casts because a cast of a null pointer also yields null, which would then
    // be logged as a wrong type.
    if (anyMissing({variationProperty, pointsProperty, startProperty, finalProperty})) {
        BV_LOG_ERROR(retrievalError);
        return failed;
    }
    const auto* selection = dynamic_cast<const EntityPropertiesSelection*>(variationProperty);
    const std::optional<std::vector<std::string>> texts = textsOf({pointsProperty, startProperty, finalProperty});
    if (!selection || !texts) {
        BV_LOG_ERROR("One or more properties are not of the expected type.");
        return failed;
    }
    const std::string& variation = selection->getValue();
    // The variation is written into the line as it is, so only the three exact lower-case keywords
    // may pass.
    if (variation != "dec" && variation != "oct" && variation != "lin")
        throw ValueRefused::about("Variation", solver.getName(), variation, "is none of dec, oct and lin");
    const Settings settings(solver, values);
    // Gives names to the positions in texts, which follow the order handed to textsOf: points,
    // start, final. These are references, so texts has to stay alive and unchanged.
    const auto& [pointsText, startText, finalText] = std::tie((*texts)[0], (*texts)[1], (*texts)[2]);
    const NetlistGenerator::Converted points = settings.read("Number of Points", pointsText, Quantity::number);
    // 0 fails the first test and 2.5 the second. A NaN is refused as well, because it is unequal
    // to its own floor; an infinite value passes here and is caught by the next check.
    if (points.number && (*points.number < 1 || *points.number != std::floor(*points.number)))
        settings.refuse("Number of Points", pointsText, "is not a whole number of at least 1");
    // Concerns the single number as typed: 3e9 is refused here, while 2e6 passes and is refused
    // further down by the lower limit on the whole sweep.
    if (points.number && *points.number > mostPoints)
        settings.refuse("Number of Points", pointsText,
                        "is more than the " + SpiceValue::toText(mostPoints) + " points that ngspice can count");
    const NetlistGenerator::Converted start = settings.read("Starting Frequency", startText, Quantity::frequency);
    // Holds for all three variations. The ratio of final to start frequency and its logarithm
    // below rely on a start above zero.
    if (start.number && *start.number <= 0)
        settings.refuse("Starting Frequency", startText, "is not above 0 Hz");
    const NetlistGenerator::Converted stop = settings.read("Final Frequency", finalText, Quantity::frequency);
    // Equal frequencies are let through here, since a sweep of one single frequency is valid for
    // "lin" and "oct" with a count of 1.
    if (start.number && stop.number && *stop.number < *start.number)
        settings.refuse("Final Frequency", finalText,
                        "lies below the \"Starting Frequency\" of " + SpiceValue::toText(*start.number) + " Hz");
    // A "dec" sweep shorter than one of its steps gives no frequency in ngspice, or never ends. Over no range, "lin"
    // and "oct" give the one frequency, whatever the count.
    if (variation == "dec" && points.number && start.number && stop.number &&
        *points.number * std::log10(*stop.number / *start.number) < 1)
        settings.refuse("Final Frequency", finalText,
                        "lies less than one step of " + points.text + " per decade above the \"Starting Frequency\" of " +
                            SpiceValue::toText(*start.number) + " Hz, and ngspice computes no frequency of such a "
                            "\"dec\" sweep; give at least " +
                            SpiceValue::toText(*start.number * std::pow(10.0, 1 / *points.number)) +
                            " Hz, or choose \"lin\"");
    // In practice this meets "lin" and "oct" only: with equal ends the logarithm is 0, so the
    // check above has already refused every "dec" sweep.
    if (points.number && start.number && stop.number && *start.number == *stop.number && *points.number > 1)
        settings.refuse("Number of Points", pointsText,
                        "asks for more than one frequency from " + SpiceValue::toText(*start.number) +
                            " Hz to the same \"Final Frequency\", where ngspice computes the one frequency alone; "
                            "give 1 point, or a \"Final Frequency\" above the start");
    // For "dec" and "oct" the points are per decade or octave, so they are multiplied by the
    // number of those in the range: 10 per decade from 1 Hz to 1e6 Hz is about 60. A range shorter
    // than one decade or octave counts as a full one. For "lin" the number is already the total.
    if (points.number && start.number && stop.number) {
        double count = *points.number;
        if (variation == "dec")
            count *= std::max(1.0, std::log10(*stop.number / *start.number));
        else if (variation == "oct")
            count *= std::max(1.0, std::log2(*stop.number / *start.number));
        // Written as a negated comparison so that a NaN, which compares false with everything, is
        // refused instead of slipping through.
        if (!(count <= maximumPoints))
            settings.refuse("Number of Points", pointsText,
                            "asks for " + SpiceValue::toText(std::ceil(count)) + " frequencies; at most " +
                                maximumPointsText + " can run");
    }
    // The converted texts go into the line, not the typed ones. With "10", "1" and "1000" a decade
    // sweep reads ".ac dec 10 1 1000".
    return ".ac " + variation + " " + points.text + " " + start.text + " " + stop.text;
}

// Gives every voltage source its fixed value, such as "DC 5". The sweep line names the one element
// that is varied.
std::string DCSimulationStrategy::generateVoltageSourceValue(const VoltageSource& source) const
{
    return "DC " + source.voltage;
}

std::string DCSimulationStrategy::generateSimulationLine(const EntityBase& solver,
                                                         const ElementNamingRegistry& registry,
                                                         const NetlistGenerator& values) const
{
    // A missing property and one that is not an entity list both leave a null pointer here, so one
    // message covers them.
    const auto* element = dynamic_cast<const EntityPropertiesEntityList*>(lookUp(solver, "Element"));
    if (!element) {
        BV_LOG_ERROR("Failed to retrieve the 'Elements' property from the solver entity.");
        return failed;
    }
    const std::string name = extractStringAfterDelimiter(element->getValueName(), '/', 2);
    if (name == failed) {
        BV_LOG_ERROR("No Element for DC Simulation found or selected!");
        return failed;
    }
    // An empty result means that the registry does not know the element. It is refused only
    // further down, so missing sweep properties are reported as "failed" first.
    const std::string netlistName = registry.getNetlistName(name);

    const EntityPropertiesBase* from = lookUp(solver, "From");
    const EntityPropertiesBase* to = lookUp(solver, "To");
    const EntityPropertiesBase* step = lookUp(solver, "Step");
    if (anyMissing({from, to, step})) {
        BV_LOG_ERROR(retrievalError);
        return failed;
    }
    const std::optional<std::vector<std::string>> texts = textsOf({from, to, step});
    if (!texts) {
        BV_LOG_ERROR("One or more properties are not of type EntityPropertiesString.");
        return failed;
    }
    // ngspice sweeps the value of a source or of a resistor.
    const Settings settings(solver, values);
    // The prefix of the netlist name decides in which unit the sweep is read. Both remaining
    // branches throw, so the pointer is set once the chain is passed. It is later compared by
    // address with Quantity::resistance, so it must point at that very object and not at a copy.
    const Quantity* quantity = nullptr;
    if (netlistName.starts_with("V_"))
        quantity = &Quantity::voltage;
    else if (netlistName.starts_with("R_"))
        quantity = &Quantity::resistance;
    else if (netlistName.empty())
        settings.refuse("Element", name, "is not an element of the circuit");
    else
        settings.refuse("Element", name,
                        "is neither a voltage source nor a resistor, the elements that a DC sweep varies");
    const auto& [fromText, toText, stepText] = std::tie((*texts)[0], (*texts)[1], (*texts)[2]);
    // All three texts are read with the same quantity, since the step is a difference of two swept
    // values.
    const NetlistGenerator::Converted first = settings.read("From", fromText, *quantity);
    const NetlistGenerator::Converted last = settings.read("To", toText, *quantity);
    // The resistance check that follows multiplies the two ends: a product of 0 or less means that
    // the sweep touches or crosses zero. From 5 to 0 the blame falls on "To"; from 0 to 5, or from
    // -5 to 5, it falls on "From".
    const NetlistGenerator::Converted increment = settings.read("Step", stepText, *quantity);
    // At a swept resistance of zero ngspice computes infinite currents.
    if (quantity == &Quantity::resistance && first.number && last.number && *first.number * *last.number <= 0)
        settings.refuse(*first.number == 0 || *last.number != 0 ? "From" : "To",
                        *first.number == 0 || *last.number != 0 ? fromText : toText,
                        "makes the sweep of " + name +
                            " reach 0 Ohm, where ngspice computes no finite current; sweep on one side of 0");
    // A step of zero would never end, and one away from "To" gives no point.
    if (increment.number && *increment.number == 0)
        settings.refuse("Step", stepText, "is zero");
    // From 5 to 0 with step -1 the product is 5 and passes; with step 1 it is -5 and is refused.
    // When both ends are equal the product is 0, so either sign is accepted.
    if (first.number && last.number && increment.number && (*last.number - *first.number) * *increment.number < 0)
        settings.refuse("Step", stepText, "leads away from \"To\"; give it the sign of To minus From");
    // ngspice would compute the point at "From" alone and never reach the end that the sweep names.
    if (first.number && last.number && increment.number && *first.number != *last.number &&
        std::abs(*increment.number) > std::abs(*last.number - *first.number))
        settings.refuse("Step", stepText,
                        "is larger than the sweep from \"From\" to \"To\" (" +
                            SpiceValue::toText(std::abs(*last.number - *first.number)) + " " + quantity->unit +
                            "), which would then give the point at \"From\" alone");
    // A step too small to move the sweep on, as 1 from 1e20, would never end either.
    if (first.number && last.number && increment.number &&
        (*first.number + *increment.number == *first.number || *last.number - *increment.number == *last.number))
        settings.refuse(
            "Step", stepText,
            "is too small to move the swept value on near \"From\" or \"To\", so that the sweep would never end");
    // The step is not zero here, so the division is defined. The comparison is strict because a
    // sweep has one point more than it has steps, and it is negated so that a NaN is refused too.
    if (first.number && last.number && increment.number &&
        !(std::abs((*last.number - *first.number) / *increment.number) < mostPoints))
        settings.refuse("Step", stepText,
                        "makes more than the " + SpiceValue::toText(mostPoints) +
                            " points from \"From\" to \"To\" that ngspice can count");
    if (first.number && last.number && increment.number) {
        // Counts the whole steps that fit plus the starting point: 0 to 1 in steps of 0.3 gives
        // floor(3.33) + 1 = 4 points, and equal ends give 1. The sign check above keeps the
        // quotient from being negative.
        const double count = std::floor((*last.number - *first.number) / *increment.number) + 1;
        if (!(count <= maximumPoints))
            settings.refuse("Step", stepText,
                            "asks for " + SpiceValue::toText(count) + " points from \"From\" to \"To\"; at most " +
                                maximumPointsText + " can run");
    }
    // Uses the element's netlist name, as that is the name by which the simulator knows it;
    // refusals use the name from the solver's setting instead.
    return ".dc " + netlistName + " " + first.text + " " + last.text + " " + increment.text;
}

// A source with a time function is written as that function alone, and its voltage is then left
// out. Without one it stays constant, for example "DC 5".
std::string TRANSimulationStrategy::generateVoltageSourceValue(const VoltageSource& source) const
{
    return source.function.empty() ? "DC " + source.voltage : source.function;
}

std::string TRANSimulationStrategy::generateSimulationLine(const EntityBase& solver, const ElementNamingRegistry&,
                                                           const NetlistGenerator& values) const
{
    const EntityPropertiesBase* duration = lookUp(solver, "Duration");
    const EntityPropertiesBase* steps = lookUp(solver, "TimeSteps");
    if (anyMissing({duration, steps})) {
        BV_LOG_ERROR(retrievalError);
        return failed;
    }
    // The step comes first here, unlike in the lookups above, so index 0 is "TimeSteps" and index
    // 1 is "Duration".
    const std::optional<std::vector<std::string>> texts = textsOf({steps, duration});
    if (!texts) {
        BV_LOG_ERROR("One or more properties are not of the expected type.");
        return failed;
    }
    const Settings settings(solver, values);
    // Despite its plural name the setting is read as a time, the length of one step, and not as a
    // number of steps.
    const NetlistGenerator::Converted step = settings.read("TimeSteps", (*texts)[0], Quantity::time);
    if (step.number && *step.number <= 0)
        settings.refuse("TimeSteps", (*texts)[0], "is not above 0 s");
    // Both times are known to be positive once this pair of checks is passed, which the comparison
    // and the division below build on.
    const NetlistGenerator::Converted end = settings.read("Duration", (*texts)[1], Quantity::time);
    if (end.number && *end.number <= 0)
        settings.refuse("Duration", (*texts)[1], "is not above 0 s");
    // ngspice would take a step of its own choosing instead, without a word.
    if (step.number && end.number && *step.number > *end.number)
        settings.refuse("TimeSteps", (*texts)[0],
                        "is longer than the whole \"Duration\" of " + SpiceValue::toText(*end.number) + " s");
    // The quotient is the number of steps: 1 ms in steps of 1 us is about 1000 and runs, while 1 s
    // in steps of 0.1 us is about 1e7 and is refused. The negated form also refuses a NaN.
    if (step.number && end.number && !(*end.number / *step.number <= maximumPoints))
        settings.refuse("TimeSteps", (*texts)[0],
                        "asks for " + SpiceValue::toText(std::ceil(*end.number / *step.number)) +
                            " steps over the \"Duration\"; at most " + maximumPointsText + " can run");
    // The step stands before the end time, so "1u" and "1m" give ".TRAN 1u 1m". Swapping them
    // would ask for steps longer than the run.
    return ".TRAN " + step.text + " " + end.text;
}

} // namespace bv::circuits
