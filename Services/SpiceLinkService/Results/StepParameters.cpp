/*
 * Reads the step lines of a simulation log into named numbers and cuts the points of a RAW table
 * into the matching runs. readStepParameters turns a UTF-16 log into UTF-8, walks its lines and
 * has readSpiceNumber read each value. splitSteps finds the runs from the scale alone and uses the
 * number of steps as a check. The runs and the step values are matched by position, so both keep
 * the order of their source. No state is kept between calls.
 */
#include "SpiceLinkService/Results/StepParameters.h"

#include "BVCore/Text/String.h"
#include "SpiceLinkService/RawFile/RawFileReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace bv::spiceLink {

namespace {

// The cast matters here and in the tests below: bytes of UTF-8 text from 0x80 up are negative
// where char is signed, and the <cctype> functions are undefined for such values.
bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isNameStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool isNamePart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.' || c == '-';
}

/// A letter of a unit behind a number, such as "Ohm", "F" or the ohm sign.
bool isUnitPart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80;
}

size_t skipSpace(std::string_view text, size_t position)
{
    while (position < text.size() && isSpace(text[position]))
        ++position;
    return position;
}

/// The length of the step command at the start of the line, white space around it included; 0 when it has none.
size_t stepPrefixLength(std::string_view line)
{
    size_t position = skipSpace(line, 0);
    if (position >= line.size() || line[position] != '.')
        return 0;
    position = skipSpace(line, position + 1);
    constexpr std::string_view command = "step";
    // The position is at most the line's size here, so the unsigned subtraction cannot wrap.
    if (line.size() - position < command.size())
        return 0;
    for (size_t index = 0; index < command.size(); ++index) {
        if (std::tolower(static_cast<unsigned char>(line[position + index])) != command[index])
            return 0;
    }
    position += command.size();
    // The word must end here: ".steps" and ".step_a" are refused, while ".STEP r=1k" matches and
    // gives 6, the index of the "r".
    if (position < line.size() && (std::isalnum(static_cast<unsigned char>(line[position])) || line[position] == '_'))
        return 0;
    return skipSpace(line, position);
}

/// The length of a decimal number with optional sign, fraction and exponent at the start; 0 for none.
size_t numberLength(std::string_view text)
{
    // Gives 6 for "1.5e-3k", 2 for ".5" and for "5.", and 0 for a lone sign or point.
    size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        ++position;
    const size_t digitsBegin = position;
    while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])))
        ++position;
    bool anyDigit = position > digitsBegin;
    if (position < text.size() && text[position] == '.') {
        const size_t fraction = ++position;
        while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])))
            ++position;
        anyDigit = anyDigit || position > fraction;
    }
    if (!anyDigit)
        return 0;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        size_t exponent = position + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const size_t exponentDigits = exponent;
        while (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent])))
            ++exponent;
        // An "e" without digits behind it is not an exponent: "2eV" gives 1 and leaves "eV" to the
        // caller.
        if (exponent > exponentDigits)
            position = exponent;
    }
    return position;
}

} // namespace

// The text must begin with the number itself. `length` becomes the count of characters used, scale
// included but unit left out, and means something only when a value is returned.
std::optional<double> readSpiceNumber(std::string_view text, size_t& length)
{
    const size_t digits = numberLength(text);
    if (digits == 0)
        return std::nullopt;
    // std::from_chars accepts a leading minus but no plus, so the plus is stepped over.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    double value = 0;
    // Fails for a number outside the range of double, such as 1e999.
    if (std::from_chars(begin, text.data() + digits, value).ec != std::errc())
        return std::nullopt;
    length = digits;

    const std::string_view rest = text.substr(digits);
    // Gives a null character past the end, so the comparisons below need no test of the length.
    const auto lower = [&](size_t index) {
        return index < rest.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(rest[index]))) : '\0';
    };
    double scale = 1;
    size_t scaleLength = 0;
    bool inPlaceOfPoint = true;
    // The three-letter scales come before the single letters; otherwise the "m" of "2.2Meg" would
    // make it 2.2e-3 instead of 2.2e6.
    if (lower(0) == 'm' && lower(1) == 'e' && lower(2) == 'g') {
        scale = 1e6;
        scaleLength = 3;
    } else if (lower(0) == 'm' && lower(1) == 'i' && lower(2) == 'l') {
        // A thousandth of an inch, in metres; no one writes it in place of a decimal point.
        scale = 25.4e-6;
        scaleLength = 3;
        inPlaceOfPoint = false;
    } else if (rest.starts_with("\xC2\xB5") || rest.starts_with("\xCE\xBC")) {
        // The micro sign, as the program writes it, and the Greek letter mu.
        scale = 1e-6;
        scaleLength = 2;
    } else {
        // Upper and lower case mean the same, so "5M" is 0.005, and an "F" right behind the number
        // is femto: "10F" is 1e-14.
        static constexpr std::pair<char, double> suffixes[] = {{'f', 1e-15}, {'p', 1e-12}, {'n', 1e-9}, {'u', 1e-6},
                                                               {'m', 1e-3},  {'k', 1e3},   {'g', 1e9},  {'t', 1e12}};
        for (const auto& [suffix, factor] : suffixes) {
            if (lower(0) == suffix) {
                scale = factor;
                scaleLength = 1;
                break;
            }
        }
    }
    if (scaleLength == 0)
        return value;
    length += scaleLength;

    // The scale in place of the decimal point, as in 1k5 or 4n7: the digits after it are the fraction.
    const std::string_view number = text.substr(0, digits);
    const std::string_view after = rest.substr(scaleLength);
    size_t fraction = 0;
    while (fraction < after.size() && std::isdigit(static_cast<unsigned char>(after[fraction])))
        ++fraction;
    // For "4n7" the text "4.7" is read and scaled to 4.7e-9, with a length of 3. In "1.5k5" the
    // number already has a point, so the last 5 stays unread and readStepParameters refuses the
    // value.
    if (inPlaceOfPoint && fraction > 0 && number.find_first_of(".eE") == std::string_view::npos) {
        const std::string whole = std::string(begin, text.data() + digits) + "." + std::string(after.substr(0, fraction));
        if (std::from_chars(whole.data(), whole.data() + whole.size(), value).ec != std::errc())
            return std::nullopt;
        length += fraction;
    }
    return value * scale;
}

std::vector<StepValues> readStepParameters(std::string_view log)
{
    // Owns the converted text that `log` and the lines taken from it view, so it must live as long
    // as the loop below.
    std::string decoded;
    if (const RawTextEncoding encoding = RawFileReader::detectEncoding(log); encoding != RawTextEncoding::Narrow) {
        // A byte-order mark is cut off before decoding; UTF-16 text without one is decoded from
        // its first byte.
        const bool marked = log.size() >= 2 && (log.substr(0, 2) == "\xFF\xFE" || log.substr(0, 2) == "\xFE\xFF");
        decoded = RawFileReader::decodeUtf16(log.substr(marked ? 2 : 0), encoding);
        log = decoded;
    }

    std::vector<StepValues> steps;
    size_t position = 0;
    while (const std::optional<std::string_view> read = String::nextLine(log, position)) {
        const std::string_view line = *read;
        const size_t prefix = stepPrefixLength(line);
        if (prefix == 0)
            continue;

        // For ".step r=1k c=4n7" this ends up with r = 1000 and c = 4.7e-9.
        StepValues values;
        for (size_t at = prefix; at < line.size();) {
            if (!isNameStart(line[at])) {
                ++at;
                continue;
            }
            size_t nameEnd = at;
            while (nameEnd < line.size() && isNamePart(line[nameEnd]))
                ++nameEnd;
            size_t valueStart = skipSpace(line, nameEnd);
            size_t length = 0;
            std::optional<double> value;
            if (valueStart < line.size() && line[valueStart] == '=') {
                valueStart = skipSpace(line, valueStart + 1);
                value = readSpiceNumber(line.substr(valueStart), length);
            }
            if (!value) {
                // A name without "=" or without a readable number is passed over, and the search
                // goes on behind it. The letters of a unit, as in "1kOhm", are skipped the same
                // way after their value has been taken.
                at = nameEnd;
                continue;
            }
            const std::string name(line.substr(at, nameEnd - at));
            at = valueStart + length;
            // Letters behind the number are its unit, which SPICE ignores; anything else, as in "1k5.5" or "1,5",
            // leaves the number open to more than one reading.
            const size_t end = std::find_if(line.begin() + at, line.end(), isSpace) - line.begin();
            if (!std::all_of(line.begin() + at, line.begin() + end, isUnitPart))
                throw std::runtime_error("The step parameter \"" + name + "\" has the value \"" +
                                         std::string(line.substr(valueStart, end - valueStart)) +
                                         "\", which is not a number with a scale and a unit, such as 1.5k or 1k5");
            values[name] = *value;
        }
        // Added even when no pair was read, because the number of entries is what splitSteps
        // compares with the number of runs.
        steps.push_back(std::move(values));
    }
    return steps;
}

// Returns the first point and the number of points of each run. A scale of 0, 1, 2, 0, 1 with two
// steps gives (0, 3) and (3, 2).
std::vector<std::pair<uint64_t, uint64_t>> splitSteps(const RawDataset& dataset, size_t stepCount)
{
    const uint64_t points = dataset.getPointCount();
    // A single step takes the whole table without a search, so a scale that comes back to its
    // first value is no obstacle there.
    if (stepCount <= 1 || points == 0)
        return {{0, points}};

    const bool isTime = !dataset.variables.empty() && dataset.variables.front().type == "time";
    // Uses the magnitude of a time, as buildDatasets does, so that a sign on a point does not hide
    // the start of a run.
    const auto scale = [&](uint64_t point) {
        const double value = dataset.realPart(point, 0);
        return isTime ? std::abs(value) : value;
    };
    std::vector<uint64_t> starts{0};
    const double first = scale(0);
    for (uint64_t point = 1; point < points; ++point) {
        // A run starts where the scale returns to exactly its first value from another one. The
        // second condition keeps repeated first values together: 0, 0, 1, 0, 0, 1 starts runs at 0
        // and 3 only.
        if (scale(point) == first && scale(point - 1) != first)
            starts.push_back(point);
    }
    // A sweep that passes its first value again within a run gives too many starts and is refused
    // here, instead of giving points to the wrong step.
    if (starts.size() != stepCount)
        throw std::runtime_error("The RAW file holds " + std::to_string(starts.size()) + " runs, but the log lists " +
                                 std::to_string(stepCount) + " steps");
    std::vector<std::pair<uint64_t, uint64_t>> steps;
    for (size_t step = 0; step < starts.size(); ++step) {
        // Each run ends where the next begins and the last at the end of the table, so the ranges
        // cover all points without gap or overlap.
        const uint64_t end = step + 1 < starts.size() ? starts[step + 1] : points;
        steps.emplace_back(starts[step], end - starts[step]);
    }
    return steps;
}

} // namespace bv::spiceLink
