/*
 * Turns the properties of a dump entity into the checked values a simulation setup takes, and
 * throws a std::runtime_error naming the dump where a setting cannot be run. makeFieldDump and
 * makeFarfieldDump are the entry points that gather a whole dump; the smaller readers they call
 * can also be used alone. Frequencies pass from typed text through readFrequencies, which splits
 * and validates them, to readFrequenciesInHertz, which scales them. Nothing is kept between calls:
 * results depend on the arguments and on constant tables. Some readers return an empty result for
 * an absent setting, and the two entry points decide whether that is an error.
 */
#include "FdtdSolverService/Run/DumpSettings.h"

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVSystem/Text/DecimalComma.h"
#include "FdtdSolverService/Run/PropertyReading.h"
#include "FdtdSolverService/Script/ScriptText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace bv::fdtd::dumpSettings {

namespace {

// One selectable field type. The name is the key and must equal the text of the "Type" selection
// exactly, since findType compares whole strings.
struct DumpType {
    const char* name;
    int code;
    const char* quantity;
    // Empty where the table gives the quantity no unit, as for "SAR-Raw"; getDumpQuantity still
    // returns true then.
    const char* unit;
};

// A new row in the frequency domain needs "(Frequency Domain)" in its name, because
// isFrequencyDomainDump looks for that text and not at the code. Quantity names repeat between the
// two domains, so a quantity alone does not identify a row.
constexpr DumpType dumpTypes[] = {
    {"Electric Field (Time Domain)", 0, "E-Field", "V/m"},
    {"Magnetic Field (Time Domain)", 1, "H-Field", "A/m"},
    {"Electric Current Density (Time Domain)", 2, "J-Field", "A/m^2"},
    {"Total Current Density (Time Domain)", 3, "Jtot-Field", "A/m^2"},
    {"Electric Field (Frequency Domain)", 10, "E-Field", "V/m"},
    {"Magnetic Field (Frequency Domain)", 11, "H-Field", "A/m"},
    {"Electric Current Density (Frequency Domain)", 12, "J-Field", "A/m^2"},
    {"Total Current Density (Frequency Domain)", 13, "Jtot-Field", "A/m^2"},
    {"Local SAR (Frequency Domain)", 20, "SAR", "W/kg"},
    {"1 g Averaged SAR (Frequency Domain)", 21, "SAR-1g", "W/kg"},
    {"10 g Averaged SAR (Frequency Domain)", 22, "SAR-10g", "W/kg"},
    {"SAR Raw Data (Frequency Domain)", 29, "SAR-Raw", ""},
};

// The pointer leads into the constant table, so it stays valid and must not be freed. Null means
// either that the dump has no "Type" or that its text matches no row.
const DumpType* findType(const EntityProperties& dump)
{
    const std::optional<std::string> type = findValue<EntityPropertiesSelection>(dump, "Type");
    if (!type)
        return nullptr;
    const auto found = std::ranges::find_if(dumpTypes, [&](const DumpType& known) { return *type == known.name; });
    return found == std::end(dumpTypes) ? nullptr : &*found;
}

constexpr const char* blanks = " \t\r\n";

// The result is a view into the caller's text and must not outlive it. Text of nothing but blanks
// gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // A character that is not blank exists here, so find_last_not_of cannot fail and the length is
    // at least 1.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

/// Why a piece of a frequency list is no frequency; empty when it is one, which is then in `value`.
std::string refusePiece(std::string_view piece, double& value)
{
    if (piece.empty())
        return "a frequency is missing between two commas";
    const std::string quoted = "\"" + std::string(piece) + "\"";
    // std::from_chars accepts a minus sign but no plus sign, so one leading plus is skipped: "+5"
    // reads as 5, while "++5" is refused as not a number.
    const std::string_view digits = piece.starts_with('+') ? piece.substr(1) : piece;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Checked before the range, because from_chars reports where the number ended even when it is
    // too large: "1e999x" is not a number, "1e999" is one out of range. Unread characters, as in
    // "5 GHz", are refused here too.
    if (end != digits.data() + digits.size() || (error != std::errc() && error != std::errc::result_out_of_range))
        return quoted + " is not a number";
    if (error == std::errc::result_out_of_range)
        return quoted + " lies outside the range of numbers";
    // from_chars also reads "inf" and "nan", so a successful parse alone does not make a usable
    // frequency.
    if (!std::isfinite(value) || !(value > 0))
        return quoted + " is no frequency, which must lie above 0";
    return {};
}

/// A comma between two digits that makes one number when read as a decimal point, as in "1,5e9": the user may have
/// meant either. Empty where there is none.
std::string refuseDecimalComma(std::string_view text)
{
    const auto isDigit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', comma + 1)) {
        // Only a comma with a digit directly on both sides is ambiguous. In "2.4, 5" the blank
        // after the comma already shows that two frequencies are meant.
        if (comma == 0 || !isDigit(comma - 1) || !isDigit(comma + 1))
            continue;
        // The search starts before the current comma so that it finds the one preceding it. In
        // "7,1,5e9" the second comma has the neighbours "1" and "5e9", and the 7 takes no part.
        const size_t previous = text.rfind(',', comma - 1);
        const size_t begin = previous == std::string_view::npos ? 0 : previous + 1;
        // Without a further comma, find returns npos, which std::min reduces to the end of the
        // text.
        const size_t end = std::min(text.find(',', comma + 1), text.size());
        const std::string before(trimmed(text.substr(begin, comma - begin)));
        const std::string after(trimmed(text.substr(comma + 1, end - comma - 1)));
        if (const std::optional<std::string> why = NumberText::explainDecimalComma(before + "," + after))
            return "\"" + before + "," + after + "\" " + *why + ", or, for two frequencies, " + before + ", " + after;
    }
    return {};
}

// The values of one angle: the cut alone when "Type" equals `cutType`, otherwise an even sweep
// from `min` to `max`. The result is empty without a "Type" or with a step count below 1.
std::vector<double> angleList(const EntityProperties& dump, const char* cutType, const char* cut, const char* min,
                              const char* max, const char* steps)
{
    const std::optional<std::string> type = findValue<EntityPropertiesSelection>(dump, "Type");
    if (!type)
        return {};
    if (*type == cutType)
        return {valueOr<EntityPropertiesDouble>(dump, cut, 0.0)};
    const double low = valueOr<EntityPropertiesDouble>(dump, min, 0.0);
    const double high = valueOr<EntityPropertiesDouble>(dump, max, 0.0);
    const int count = valueOr<EntityPropertiesInteger>(dump, steps, 0);
    std::vector<double> angles;
    // Steps are intervals, so both ends are included and there is one angle more than steps: 0 to
    // 180 in 2 steps gives 0, 90 and 180. Testing the count in the condition also keeps the
    // division below from running with zero.
    for (int step = 0; count > 0 && step <= count; ++step)
        angles.push_back(low + (high - low) / count * step);
    return angles;
}

/// Each direction of the far field is computed from the whole recorded surface, written to the table and read back, so
/// a step count that asks for more than this many directions of one frequency does not finish.
constexpr int64_t maxFarfieldDirections = 1'000'000;

/// Refuses by name an angle that is no finite number, and step counts that give no direction or too many of them.
void requireRunnableAngles(const EntityProperties& dump, const std::string& owner)
{
    const std::string type = valueOr<EntityPropertiesSelection>(dump, "Type", std::string());
    // Starts at 1 because an angle held constant contributes a single value. The 64-bit type holds
    // the product of two 32-bit step counts, each plus one, without overflow.
    int64_t directions = 1;
    std::string counts;
    for (const std::string angle : {"Theta", "Phi"}) {
        const bool isCut = type == "1D (" + angle + " constant)";
        // Just the properties that angleList will use for this type are checked, so an unusable
        // value left in a property of the other type does not stop the run.
        for (const std::string& name :
             isCut ? std::vector{angle + " cut (deg.)"} : std::vector{angle + " min (deg.)", angle + " max (deg.)"}) {
            const double value = valueOr<EntityPropertiesDouble>(dump, name, 0.0);
            if (!std::isfinite(value))
                throw std::runtime_error("\"" + name + "\" of " + owner + " is " + NumberText::toText(value) +
                                         "; it must be a finite number of degrees.");
        }
        if (isCut)
            continue;
        const int32_t steps = countOr(dump, angle + " steps", 0, 1, owner);
        // Adds one for the end point, as angleList does: 180 theta steps and 360 phi steps make
        // 181 * 361 = 65341 directions.
        directions *= int64_t{steps} + 1;
        counts += (counts.empty() ? "\"" : " and \"") + angle + " steps\" " + std::to_string(steps);
    }
    if (directions > maxFarfieldDirections)
        throw std::runtime_error(counts + " of " + owner + " ask for " + std::to_string(directions) +
                                 " directions of the far field; at most " + std::to_string(maxFarfieldDirections) +
                                 " can be computed for one frequency.");
}

} // namespace

std::optional<int> getDumpTypeCode(const EntityProperties& dump)
{
    const DumpType* type = findType(dump);
    return type ? std::optional<int>(type->code) : std::nullopt;
}

// Decides by the text of the selection alone, so it can be true for a type that is not in the
// table; makeFieldDump rejects such a type before asking.
bool isFrequencyDomainDump(const EntityProperties& dump)
{
    const std::optional<std::string> type = findValue<EntityPropertiesSelection>(dump, "Type");
    return type && type->find("(Frequency Domain)") != std::string::npos;
}

// On false, `quantity` and `unit` keep what the caller had in them.
bool getDumpQuantity(const EntityProperties& dump, std::string& quantity, std::string& unit)
{
    const DumpType* type = findType(dump);
    if (!type)
        return false;
    quantity = type->quantity;
    unit = type->unit;
    return true;
}

// The frequencies in the unit the user typed, in their order and with duplicates kept. A missing
// or blank property gives an empty list; a piece that is no positive finite number throws with the
// whole text quoted.
std::vector<double> readFrequencies(const EntityBase& dump)
{
    std::vector<double> values;
    const std::optional<std::string> text = findValue<EntityPropertiesString>(dump.getProperties(), "Frequencies");
    if (!text)
        return values;
    const auto refuse = [&](const std::string& why) {
        return std::runtime_error("\"Frequencies\" of " + dump.getName() + " is \"" + *text + "\": " + why + ".");
    };
    // Must come before the splitting, which would take "1,5e9" as the two valid frequencies 1 and
    // 5e9 without complaint.
    if (const std::string why = refuseDecimalComma(*text); !why.empty())
        throw refuse(why);
    // A comma at the end adds no frequency.
    std::string_view list = trimmed(*text);
    // Removes one comma only: "2.4, 5," gives two values, while "2.4,," still has an empty piece
    // and is refused.
    if (list.ends_with(','))
        list.remove_suffix(1);
    // The `<=` lets an empty piece after the last comma be seen and refused. After the final
    // piece, `begin` is one past the size, which ends the loop.
    for (size_t begin = 0; !list.empty() && begin <= list.size();) {
        const size_t comma = std::min(list.find(',', begin), list.size());
        double value = 0;
        if (const std::string why = refusePiece(trimmed(list.substr(begin, comma - begin)), value); !why.empty())
            throw refuse(why + "; write the frequencies as numbers separated by commas, such as 2.4, 5");
        values.push_back(value);
        begin = comma + 1;
    }
    return values;
}

// `frequencyScale` is the number of hertz in one typed unit, so 2.4 with a scale of 1e9 gives
// 2.4e9.
std::vector<double> readFrequenciesInHertz(const EntityBase& dump, double frequencyScale)
{
    std::vector<double> values = readFrequencies(dump);
    for (double& value : values) {
        const double typed = value;
        value *= frequencyScale;
        // A number that was finite as typed can overflow through the scale, so it is tested again;
        // the message shows the typed value, which the user can find in the property.
        if (!std::isfinite(value))
            throw std::runtime_error("\"Frequencies\" of " + dump.getName() + " holds " + NumberText::toText(typed) +
                                     ", which in hertz lies outside the range of numbers.");
    }
    return values;
}

// One text for each frequency, in the order of readFrequenciesInHertz, so that both lists can be
// matched by index. The product is not range-checked here; makeFarfieldDump calls
// readFrequenciesInHertz first, which does that.
std::vector<std::string> getDumpFrequencyList(const EntityBase& dump, double frequencyScale)
{
    std::vector<std::string> texts;
    // Multiplying and dividing repeats the rounding of a trip to hertz and back, so the text can
    // differ from the typed number in its last digits. Cancelling the scale would change the
    // texts.
    for (const double value : readFrequencies(dump))
        texts.push_back(scriptText::exact(value * frequencyScale / frequencyScale));
    return texts;
}

std::optional<std::array<int, 3>> getDumpSubSampling(const EntityProperties& dump)
{
    // An absent "Mode" compares unequal as well. Since getDumpResolution asks the same property
    // for another value, a dump never has both sub-sampling and a resolution.
    if (findValue<EntityPropertiesSelection>(dump, "Mode") != "Index based")
        return std::nullopt;
    const auto x = findValue<EntityPropertiesInteger>(dump, "Step x");
    const auto y = findValue<EntityPropertiesInteger>(dump, "Step y");
    const auto z = findValue<EntityPropertiesInteger>(dump, "Step z");
    if (!x || !y || !z)
        return std::nullopt;
    return std::array<int, 3>{*x, *y, *z};
}

std::optional<std::array<double, 3>> getDumpResolution(const EntityProperties& dump)
{
    if (findValue<EntityPropertiesSelection>(dump, "Mode") != "Resolution based")
        return std::nullopt;
    const auto x = findValue<EntityPropertiesDouble>(dump, "Resolution x");
    const auto y = findValue<EntityPropertiesDouble>(dump, "Resolution y");
    const auto z = findValue<EntityPropertiesDouble>(dump, "Resolution z");
    if (!x || !y || !z)
        return std::nullopt;
    return std::array<double, 3>{*x, *y, *z};
}

// The box spans the mesh `lines`, which must be ascending with at least one line per axis, and a
// complete subrange narrows it. It can come back with start above stop when the subrange misses
// the mesh; makeFieldDump tests for that.
std::pair<std::array<double, 3>, std::array<double, 3>>
getDumpBox(const EntityProperties& dump, const std::array<std::vector<double>, 3>& lines, int dumpMode)
{
    std::array<double, 3> start{}, stop{};
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<double>& axisLines = lines[axis];
        start[axis] = axisLines.front();
        stop[axis] = dumpMode == 2 && axisLines.size() > 1 ? axisLines[axisLines.size() - 2] : axisLines.back();
    }
    if (findValue<EntityPropertiesBoolean>(dump, "Subrange").value_or(false)) {
        static const char* const bounds[3][2] = {{"Xmin", "Xmax"}, {"Ymin", "Ymax"}, {"Zmin", "Zmax"}};
        std::array<std::optional<double>, 6> range;
        for (int axis = 0; axis < 3; ++axis) {
            range[2 * axis] = findValue<EntityPropertiesDouble>(dump, bounds[axis][0]);
            range[2 * axis + 1] = findValue<EntityPropertiesDouble>(dump, bounds[axis][1]);
        }
        // The subrange counts only when all six bounds are there; with one missing, the whole mesh
        // box stands.
        if (std::ranges::all_of(range, [](const std::optional<double>& value) { return value.has_value(); })) {
            for (int axis = 0; axis < 3; ++axis) {
                // Bounds can shrink the box but not extend it: with a box from 0 to 2, a subrange
                // from 0.5 to 5 becomes 0.5 to 2.
                start[axis] = std::max(start[axis], *range[2 * axis]);
                stop[axis] = std::min(stop[axis], *range[2 * axis + 1]);
            }
        }
    }
    return {start, stop};
}

// Strips the solver's folder, so "OpenEMS1/Field Dumps/E1" of solver "OpenEMS1" becomes "E1". A
// name without that prefix goes to the file name check whole.
std::string getDumpName(const EntityBase& dump, const std::string& solverName)
{
    const std::string prefix = solverName + "/Field Dumps/";
    std::string name = dump.getName();
    if (name.starts_with(prefix))
        name.erase(0, prefix.size());
    scriptText::requirePlainFileName(name, "The field dump name cannot name a file: " + dump.getName());
    return name;
}

std::vector<double> getFarfieldPhiList(const EntityProperties& dump)
{
    return angleList(dump, "1D (Phi constant)", "Phi cut (deg.)", "Phi min (deg.)", "Phi max (deg.)", "Phi steps");
}

std::vector<double> getFarfieldThetaList(const EntityProperties& dump)
{
    return angleList(dump, "1D (Theta constant)", "Theta cut (deg.)", "Theta min (deg.)", "Theta max (deg.)",
                     "Theta steps");
}

SimulationSetup::FieldDump makeFieldDump(const EntityBase& dump, const std::string& solverName,
                                         const std::array<std::vector<double>, 3>& lines, double frequencyScale)
{
    const EntityProperties& properties = dump.getProperties();
    SimulationSetup::FieldDump setup;
    const std::optional<int> code = getDumpTypeCode(properties);
    if (!code)
        throw std::runtime_error("Unknown field type for field dump: " + dump.getName());
    setup.typeCode = *code;
    // Set before getDumpBox reads it; the message about an empty box below also counts on mode 2
    // when it quotes the last line but one.
    setup.dumpMode = 2;
    setup.frequencyDomain = isFrequencyDomainDump(properties);
    if (setup.frequencyDomain) {
        setup.frequencies = readFrequenciesInHertz(dump, frequencyScale);
        if (setup.frequencies.empty())
            throw std::runtime_error("\"Frequencies\" of " + dump.getName() +
                                     " is empty; a dump in the frequency domain needs at least one frequency.");
    }
    setup.subSampling = getDumpSubSampling(properties);
    if (setup.subSampling) {
        // Called for its refusal of a step below 1; the returned count is dropped because
        // getDumpSubSampling has already read the values.
        for (const char* step : {"Step x", "Step y", "Step z"})
            countOr(properties, step, 1, 1, dump.getName());
    }
    setup.resolution = getDumpResolution(properties);
    setup.name = getDumpName(dump, solverName);
    std::tie(setup.start, setup.stop) = getDumpBox(properties, lines, setup.dumpMode);
    // A subrange whose bounds are swapped or that misses the mesh would have the solver dump another box.
    static const char* const bounds[3][2] = {{"Xmin", "Xmax"}, {"Ymin", "Ymax"}, {"Zmin", "Zmax"}};
    for (int axis = 0; axis < 3; ++axis) {
        // Equal bounds pass and give a flat box. The negated form also refuses a bound that is not
        // a number, for which every comparison is false.
        if (!(setup.start[axis] <= setup.stop[axis]))
            throw std::runtime_error(
                "\"" + std::string(bounds[axis][0]) + "\" and \"" + bounds[axis][1] + "\" of " + dump.getName() +
                " are " + NumberText::toText(valueOr<EntityPropertiesDouble>(properties, bounds[axis][0], 0.0)) +
                " and " + NumberText::toText(valueOr<EntityPropertiesDouble>(properties, bounds[axis][1], 0.0)) +
                ", which leave nothing of the cells from " + NumberText::toText(lines[axis].front()) + " to " +
                NumberText::toText(lines[axis][lines[axis].size() > 1 ? lines[axis].size() - 2 : 0]) + " along " +
                "xyz"[axis] + ".");
    }
    return setup;
}

// Unlike a field dump, the far-field dump keeps the entity's full name, folders included.
SimulationSetup::FarfieldDump makeFarfieldDump(const EntityBase& dump, double frequencyScale)
{
    const EntityProperties& properties = dump.getProperties();
    SimulationSetup::FarfieldDump setup;
    setup.name = dump.getName();
    setup.frequencies = readFrequenciesInHertz(dump, frequencyScale);
    if (setup.frequencies.empty())
        throw std::runtime_error("\"Frequencies\" of " + dump.getName() +
                                 " is empty; a far-field dump needs at least one frequency.");
    setup.frequencyTexts = getDumpFrequencyList(dump, frequencyScale);
    // Without a step, an angle that is swept has no value at all.
    requireRunnableAngles(properties, dump.getName());
    // Read only after the angle check, so the lists cannot grow beyond the permitted number of
    // directions.
    setup.theta = getFarfieldThetaList(properties);
    setup.phi = getFarfieldPhiList(properties);
    return setup;
}

} // namespace bv::fdtd::dumpSettings
