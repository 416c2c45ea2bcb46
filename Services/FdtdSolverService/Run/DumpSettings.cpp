#include "FdtdSolverService/Run/DumpSettings.h"

#include "BVModelEntities/Entity/EntityBase.h"
#include "FdtdSolverService/Run/PropertyReading.h"
#include "FdtdSolverService/Script/ScriptText.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace bv::fdtd::dumpSettings {

namespace {

struct DumpType {
    const char* name;
    int code;
    const char* quantity;
    const char* unit;
};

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

const DumpType* findType(const EntityProperties& dump)
{
    const std::optional<std::string> type = findValue<EntityPropertiesSelection>(dump, "Type");
    if (!type)
        return nullptr;
    const auto found = std::ranges::find_if(dumpTypes, [&](const DumpType& known) { return *type == known.name; });
    return found == std::end(dumpTypes) ? nullptr : &*found;
}

bool isBlank(char character)
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

/// Like std::stod, but in the "C" locale: leading blanks are skipped, no number throws std::invalid_argument and
/// one out of range std::out_of_range. `used` is the count of characters read.
double stodClassic(const std::string& text, size_t& used)
{
    static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    const locale_t previous = uselocale(classic);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    const int error = errno;
    uselocale(previous);
    if (end == text.c_str())
        throw std::invalid_argument("invalid stod argument");
    if (error == ERANGE)
        throw std::out_of_range("stod argument out of range");
    used = static_cast<size_t>(end - text.c_str());
    return value;
}

/// The numbers of the "Frequencies" text, up to the first piece that is empty or holds more than a number.
std::vector<double> readFrequencyPieces(const EntityProperties& dump, bool& stoppedEarly)
{
    stoppedEarly = false;
    std::vector<double> values;
    const std::optional<std::string> text = findValue<EntityPropertiesString>(dump, "Frequencies");
    if (!text)
        return values;
    size_t begin = 0;
    while (begin < text->size()) {
        const size_t comma = std::min(text->find(',', begin), text->size());
        const std::string piece = text->substr(begin, comma - begin);
        if (piece.empty()) {
            stoppedEarly = true;
            return values;
        }
        size_t used = 0;
        const double value = stodClassic(piece, used);
        // Infinity, not-a-number and negative values are no frequency of a dump: the list is refused as a whole.
        if (!std::all_of(piece.begin() + static_cast<std::ptrdiff_t>(used), piece.end(), isBlank) ||
            !std::isfinite(value) || value < 0) {
            stoppedEarly = true;
            return values;
        }
        values.push_back(value);
        begin = comma + 1;
    }
    return values;
}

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
    for (int step = 0; count > 0 && step <= count; ++step)
        angles.push_back(low + (high - low) / count * step);
    return angles;
}

} // namespace

std::optional<int> getDumpTypeCode(const EntityProperties& dump)
{
    const DumpType* type = findType(dump);
    return type ? std::optional<int>(type->code) : std::nullopt;
}

bool isFrequencyDomainDump(const EntityProperties& dump)
{
    const std::optional<std::string> type = findValue<EntityPropertiesSelection>(dump, "Type");
    return type && type->find("(Frequency Domain)") != std::string::npos;
}

bool getDumpQuantity(const EntityProperties& dump, std::string& quantity, std::string& unit)
{
    const DumpType* type = findType(dump);
    if (!type)
        return false;
    quantity = type->quantity;
    unit = type->unit;
    return true;
}

std::vector<double> readFrequencies(const EntityProperties& dump)
{
    bool stoppedEarly = false;
    std::vector<double> values = readFrequencyPieces(dump, stoppedEarly);
    return stoppedEarly ? std::vector<double>() : values;
}

std::vector<std::string> getDumpFrequencyList(const EntityProperties& dump, double frequencyScale)
{
    std::vector<std::string> texts;
    for (const double value : readFrequencies(dump))
        texts.push_back(scriptText::exact(value * frequencyScale / frequencyScale));
    return texts;
}

std::optional<std::array<int, 3>> getDumpSubSampling(const EntityProperties& dump)
{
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
        if (std::ranges::all_of(range, [](const std::optional<double>& value) { return value.has_value(); })) {
            for (int axis = 0; axis < 3; ++axis) {
                start[axis] = std::max(start[axis], *range[2 * axis]);
                stop[axis] = std::min(stop[axis], *range[2 * axis + 1]);
            }
        }
    }
    return {start, stop};
}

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
    setup.dumpMode = 2;
    setup.frequencyDomain = isFrequencyDomainDump(properties);
    if (setup.frequencyDomain) {
        for (const double value : readFrequencies(properties))
            setup.frequencies.push_back(value * frequencyScale);
        if (setup.frequencies.empty())
            throw std::runtime_error("Invalid frequencies list for field dump: " + dump.getName());
    }
    setup.subSampling = getDumpSubSampling(properties);
    if (setup.subSampling) {
        for (const char* step : {"Step x", "Step y", "Step z"})
            countOr(properties, step, 1, 1, dump.getName());
    }
    setup.resolution = getDumpResolution(properties);
    setup.name = getDumpName(dump, solverName);
    std::tie(setup.start, setup.stop) = getDumpBox(properties, lines, setup.dumpMode);
    return setup;
}

SimulationSetup::FarfieldDump makeFarfieldDump(const EntityBase& dump, double frequencyScale)
{
    const EntityProperties& properties = dump.getProperties();
    SimulationSetup::FarfieldDump setup;
    setup.name = dump.getName();
    for (const double value : readFrequencies(properties))
        setup.frequencies.push_back(value * frequencyScale);
    if (setup.frequencies.empty())
        throw std::runtime_error("Invalid frequencies list for farfield dump: " + dump.getName());
    setup.frequencyTexts = getDumpFrequencyList(properties, frequencyScale);
    setup.theta = getFarfieldThetaList(properties);
    setup.phi = getFarfieldPhiList(properties);
    // Without a step, an angle that is swept has no value at all.
    if (setup.theta.empty())
        countOr(properties, "Theta steps", 0, 1, dump.getName());
    if (setup.phi.empty())
        countOr(properties, "Phi steps", 0, 1, dump.getName());
    return setup;
}

} // namespace bv::fdtd::dumpSettings
