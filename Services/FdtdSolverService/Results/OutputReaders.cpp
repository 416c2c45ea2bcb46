/*
 * Reads the small text formats of a solver run: the time step in the printed output, ".norm"
 * factors, frequencies within dump file names, and lines of numbers. File access goes through
 * readRunFile, which confines it to the run's root folder. Number words go through parseDouble, so
 * the process locale does not change how a decimal point is read. Most readers report absence by
 * an empty or zero result, while readNormalizationFactor throws.
 */
#include "FdtdSolverService/Results/OutputReaders.h"

#include "BVSystem/Files/ConfinedFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace bv::fdtd::outputReaders {

namespace {

/// strtod in the "C" locale; `end` is where the number stopped, or `text` for a number too large for a double. One
/// too small for a normal double, such as the 5e-324 that Python prints for a field the wave has barely reached, is
/// read as the nearest double.
double parseDouble(const char* text, const char** end)
{
    // The locale object is created once and kept. uselocale switches the calling thread only, and
    // the previous locale must be put back before returning.
    static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    const locale_t previous = uselocale(classic);
    char* stop = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be mistaken for a new one.
    errno = 0;
    const double value = std::strtod(text, &stop);
    uselocale(previous);
    // ERANGE is raised for values too large and too small alike. For 1e999 the result is infinite
    // and counts as overflow; for 5e-324 it is below the smallest normal double and is kept.
    const bool overflow = errno == ERANGE && std::abs(value) > std::numeric_limits<double>::min();
    *end = overflow ? text : stop;
    return value;
}

} // namespace

double getTimestepWidth(const std::string& output)
{
    static constexpr std::string_view marker = "FDTD timestep is: ";
    const size_t start = output.find(marker);
    if (start == std::string::npos)
        return 0;
    const size_t semicolon = output.find(';', start + marker.size());
    if (semicolon == std::string::npos)
        return 0;
    // From "FDTD timestep is: 1.9e-12 s; ..." this takes "1.9e-12 s". The number ends at the blank
    // and the unit is ignored; only a text that starts with no number gives 0.
    const std::string text = output.substr(start + marker.size(), semicolon - start - marker.size());
    const char* end = nullptr;
    const double value = parseDouble(text.c_str(), &end);
    return end == text.c_str() ? 0 : value;
}

std::optional<std::string> readRunFile(const std::filesystem::path& path, const std::filesystem::path& root)
{
    return ConfinedFiles::read(root.empty() ? path.parent_path() : root, path);
}

std::complex<double> readNormalizationFactor(const std::filesystem::path& path, const std::filesystem::path& root)
{
    const std::optional<std::string> text = readRunFile(path, root);
    if (!text)
        throw std::runtime_error("Cannot open normalization file: " + path.string());
    std::istringstream file(*text);
    file.imbue(std::locale::classic());
    double magnitude = 0, phase = 0;
    if (!(file >> magnitude >> phase))
        throw std::runtime_error("Invalid normalization file format: " + path.string());
    if (!std::isfinite(magnitude) || !std::isfinite(phase) || magnitude < 0)
        throw std::runtime_error("Invalid normalization values: " + path.string());
    // The phase is passed on unconverted because it is already in radians, unlike the degrees of
    // the far-field table.
    return std::polar(magnitude, phase);
}

std::vector<char> readFileContent(const std::filesystem::path& path, const std::filesystem::path& root)
{
    const std::optional<std::string> text = readRunFile(path, root);
    if (!text)
        return {};
    std::vector<char> bytes(text->begin(), text->end());
    // The extra byte also tells an empty file, which gives one byte, from an unreadable one, which
    // gives none.
    bytes.push_back(0);
    return bytes;
}

std::optional<double> getDumpFrequency(const std::filesystem::path& path)
{
    std::string lower = path.filename().string();
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const size_t marker = lower.find("_f=");
    const size_t suffix = lower.rfind("_abs.vtr");
    if (marker == std::string::npos || suffix == std::string::npos || marker >= suffix)
        return std::nullopt;
    // For "efield_f=2.4e9_abs.vtr" the marker is at 6 and the suffix at 14, leaving the five
    // characters "2.4e9". The marker has no second "_", so the two cannot overlap and the length
    // cannot wrap.
    const std::string number = lower.substr(marker + 3, suffix - marker - 3);
    const char* end = nullptr;
    const double frequency = parseDouble(number.c_str(), &end);
    // strtod skips leading blanks by itself, so they are refused here, as is anything left after
    // the number.
    if (number.empty() || end != number.c_str() + number.size() || std::isspace(static_cast<unsigned char>(number[0])))
        return std::nullopt;
    return frequency;
}

std::string getFrequencyLabel(const std::filesystem::path& path, double frequencyScale)
{
    const std::optional<double> frequency = getDumpFrequency(path);
    if (!frequency)
        return {};
    // The name has the marker, since its frequency was found.
    std::string prefix = path.filename().string();
    std::string lower = prefix;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    prefix.erase(lower.find("_f="));

    const double value = *frequency / frequencyScale;
    std::array<char, 64> buffer{};
    // Zero and non-finite values have no usable logarithm and take exponent 0. A value of 2.4 has
    // exponent 0 and is written "2.4"; 1000000 has exponent 6 and becomes "1e+06".
    const int exponent =
        value == 0 || !std::isfinite(value) ? 0 : static_cast<int>(std::floor(std::log10(std::abs(value))));
    const auto format = exponent >= -4 && exponent <= 5 ? std::chars_format::fixed : std::chars_format::scientific;
    const auto [written, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return prefix + "(f=" + std::string(buffer.data(), written) + ")";
}

size_t removeCloseFrequencies(std::set<double>& values, double relative, double absolute)
{
    if (values.empty())
        return 0;
    size_t removed = 0;
    auto kept = values.begin();
    for (auto current = std::next(kept); current != values.end();) {
        // Comparing with the last kept value stops a chain of near neighbours from vanishing: with
        // an absolute tolerance of 0.1, the values 1.0, 1.05 and 1.12 lose only 1.05, since 1.12
        // is 0.12 from 1.0.
        const double limit = std::max(relative * std::max(std::abs(*current), std::abs(*kept)), absolute);
        if (std::abs(*current - *kept) <= limit) {
            current = values.erase(current);
            ++removed;
        } else {
            kept = current++;
        }
    }
    return removed;
}

bool readNumbers(const std::string& line, std::vector<double>& numbers)
{
    numbers.clear();
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        const char* end = nullptr;
        const double value = parseDouble(word.c_str(), &end);
        // The whole word must be a number, which also refuses overflow, as parseDouble then
        // reports the start. On false, `numbers` holds the words before the bad one; a blank line
        // succeeds with none.
        if (end != word.c_str() + word.size())
            return false;
        numbers.push_back(value);
    }
    return true;
}

} // namespace bv::fdtd::outputReaders
