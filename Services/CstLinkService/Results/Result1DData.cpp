/*
 * Decodes the connector's binary upload of 1D curves into runs, files and parameters, and supplies
 * the line and number readers that the settings import uses too. Result1DData::read walks the
 * buffer with one position that readUInt64 and readString move on, so fields must be read in
 * exactly the order in which they were written. A file's text then goes to the parameter reader or
 * to the curve reader, which splits it into lines and points. An error in such a text is rethrown
 * with the file name and run ID, and the runs are filled only once the whole buffer was read.
 */
#include "CstLinkService/Results/Result1DData.h"

#include "BVCore/Text/NumberReading.h"
#include "BVCore/Text/String.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace bv::cstLink {

namespace {

// Compared with the whole name, so only a file outside any folder is taken for the parameters.
constexpr char parametersFile[] = "parameters.info";

[[noreturn]] void overflow()
{
    throw std::runtime_error("buffer overflow when reading data");
}

} // namespace

std::string_view nextConnectorLine(std::string_view text, size_t& position)
{
    // The text is not copied: the line is a view into it, and the caller must keep the text alive.
    std::string_view line = String::nextLine(text, position).value_or("");
    // The NUL has to go before the "\r": in "abc\r\0" the "\r" is the last character only once the
    // NUL is removed.
    if (!line.empty() && line.back() == '\0')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

double leadingNumber(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    if (text.size() > 1 && text.front() == '+')
        text.remove_prefix(1);
    // std::from_chars leaves the value alone when it finds no number, so the 0 set here is the
    // result for such a text. It stops at the first character that does not fit, so "12.5 GHz"
    // gives 12.5, and it ignores the locale.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<double> readConnectorNumber(std::string_view text)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // An imaginary part split off behind its sign keeps a "+", which the reader of numbers does not take.
    if (text.size() > 1 && text.front() == '+' && text[1] != '+' && text[1] != '-')
        text.remove_prefix(1);
    const std::optional<double> value = readWholeNumber<double>(text);
    // Infinity and NaN count as no number, so callers need only one check.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

namespace {

/// One data line as the connector writes a point, "(x, y)" with y real or complex as "(re+imj)", "imj" or "re".
struct DataPoint {
    double x = 0;
    std::optional<double> real, imaginary;
};

// Brackets and spaces are dropped first, so "(1.5, (2-3e-1j))" becomes "1.5,2-3e-1j". What
// precedes the first comma is x, the rest is y. A part that the line does not give stays unset
// rather than 0, since the caller must tell the two apart.
DataPoint readDataPoint(std::string_view line, uint64_t lineNumber)
{
    const auto refuse = [&](const std::string& reason) -> std::runtime_error {
        return std::runtime_error("line " + std::to_string(lineNumber) + " (\"" + std::string(line) + "\") " + reason);
    };
    const auto number = [&](std::string_view text, const char* part) {
        const std::optional<double> value = readConnectorNumber(text);
        if (!value)
            throw refuse(std::string("has ") + part + " that is no finite number: \"" + std::string(text) + "\"");
        return *value;
    };
    std::string cleaned;
    for (const char c : line) {
        if (c != ' ' && c != '(' && c != ')')
            cleaned += c;
    }
    const size_t comma = cleaned.find(',');
    if (comma == std::string::npos)
        throw refuse("is no point \"(x, y)\"");
    DataPoint point;
    point.x = number(std::string_view(cleaned).substr(0, comma), "an x value");
    std::string_view y = std::string_view(cleaned).substr(comma + 1);
    // Without a final "j" the value is real, and the imaginary part stays unset.
    if (y.empty() || y.back() != 'j') {
        point.real = number(y, "a y value");
        return point;
    }
    y.remove_suffix(1);
    size_t sign = std::string_view::npos;
    // Searches from the end for the sign between the two parts, skipping signs of exponents. In
    // "2-3e-1" the "-" at index 4 follows an "e", so the one at index 1 splits it into "2" and
    // "-3e-1". Index 0 is not examined, because a sign there belongs to a purely imaginary value
    // such as "-3j".
    for (size_t index = y.empty() ? 0 : y.size() - 1; index > 0; --index) {
        if ((y[index] == '+' || y[index] == '-') && y[index - 1] != 'e' && y[index - 1] != 'E') {
            sign = index;
            break;
        }
    }
    if (sign != std::string_view::npos)
        point.real = number(y.substr(0, sign), "a real part");
    // The sign stays with the imaginary part, which may therefore begin with "+".
    point.imaginary = number(y.substr(sign == std::string_view::npos ? 0 : sign), "an imaginary part");
    return point;
}

} // namespace

void Result1DFileData::read(std::string_view text)
{
    size_t position = 0;
    title = nextConnectorLine(text, position);
    xLabel = nextConnectorLine(text, position);
    yLabel = nextConnectorLine(text, position);
    const std::string_view countLine = nextConnectorLine(text, position);
    // Cleared before the first check that can throw, and filled only after the last one, so a
    // failed read cannot leave points of an earlier or a damaged text.
    x.clear();
    real.clear();
    imaginary.clear();
    uint64_t lines = 0;
    if (const std::optional<uint64_t> count = readWholeNumber<uint64_t>(countLine))
        lines = *count;
    else
        throw std::runtime_error("line 4 (\"" + std::string(countLine) + "\") is no count of data lines");

    // Every data line takes at least two bytes, so a count beyond that is refused before anything is reserved.
    std::vector<DataPoint> points;
    points.reserve(std::min<uint64_t>(lines, text.size() / 2 + 1));
    // These record that a part was given, not that it differs from 0: "(1, 0)" still makes the
    // curve real. The lines "(1, 2)" and "(2, 3j)" together give real {2, 0} and imaginary {0, 3}.
    bool anyReal = false, anyImaginary = false;
    for (uint64_t line = 0; line < lines; ++line) {
        if (position >= text.size())
            throw std::runtime_error("ends after " + std::to_string(line) + " of its " + std::to_string(lines) +
                                     " data lines");
        points.push_back(readDataPoint(nextConnectorLine(text, position), line + 5));
        anyReal = anyReal || points.back().real;
        anyImaginary = anyImaginary || points.back().imaginary;
    }
    // Empty lines after the last point are accepted; anything else there contradicts the count.
    for (uint64_t line = lines + 5; position < text.size(); ++line) {
        if (!nextConnectorLine(text, position).empty())
            throw std::runtime_error("holds more than its " + std::to_string(lines) + " data lines, on line " +
                                     std::to_string(line));
    }
    // A point given as "imj" has the real part 0, and one given as "re" the imaginary part 0.
    for (const DataPoint& point : points) {
        x.push_back(point.x);
        if (anyReal)
            real.push_back(point.real.value_or(0));
        if (anyImaginary)
            imaginary.push_back(point.imaginary.value_or(0));
    }
}

// Moves the position by 8, and only if 8 bytes are left. The first comparison keeps the
// subtraction from wrapping around when the position lies past the end.
uint64_t Result1DRunData::readUInt64(std::string_view data, size_t& position)
{
    if (data.size() < position || data.size() - position < 8)
        overflow();
    uint64_t value = 0;
    // The last byte is the most significant one, so it is shifted in first: the bytes 01 02
    // followed by six zeros give 513.
    for (int byte = 7; byte >= 0; --byte)
        value = value << 8 | static_cast<unsigned char>(data[position + byte]);
    position += 8;
    return value;
}

std::string Result1DRunData::readString(std::string_view data, size_t& position)
{
    // The count includes the closing NUL, so "abc" is stored with the count 4, and a count of 0 is
    // invalid even for an empty text.
    const uint64_t count = readUInt64(data, position);
    if (count == 0 || count > data.size() - position)
        overflow();
    std::string text(data.substr(position, count - 1));
    position += count;
    if (data[position - 1] != '\0')
        throw std::runtime_error("error when reading string end character");
    return text;
}

void Result1DRunData::readParameters(std::string_view text)
{
    for (size_t position = 0, line = 2; position < text.size(); line += 2) {
        const std::string_view name = nextConnectorLine(text, position);
        const std::string_view value = nextConnectorLine(text, position);
        if (name.empty() || value.empty())
            continue;
        const std::optional<double> number = readConnectorNumber(value);
        if (!number)
            throw std::runtime_error("line " + std::to_string(line) + " gives the parameter \"" + std::string(name) +
                                     "\" the value \"" + std::string(value) + "\", which is no finite number");
        parameters[std::string(name)] = *number;
    }
}

int32_t Result1DRunData::read(std::string_view data, size_t& position)
{
    *this = {};
    // Only the low 32 bits of the field hold the ID, so a field whose low half is FFFFFFFF gives
    // the run -1.
    const auto id = static_cast<int32_t>(static_cast<uint32_t>(readUInt64(data, position)));
    const uint64_t count = readUInt64(data, position);
    metaHash = readString(data, position);
    for (uint64_t file = 0; file < count; ++file) {
        std::string name = readString(data, position);
        // Done before the name is used, as the folder functions look for "/" only.
        std::ranges::replace(name, '\\', '/');
        Result1DFileData content;
        content.hash = readString(data, position);
        const std::string text = readString(data, position);
        // The connector's answer to a failed request is a failed upload, which names the file and its line.
        try {
            if (name == parametersFile)
                readParameters(text);
            else
                content.read(text);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("The 1D result file \"" + name + "\" of run " + std::to_string(id) +
                                     " cannot be read: " + error.what() + ". No 1D result of this upload is stored.");
        }
        if (name == parametersFile)
            continue;
        // A curve without points is not kept, and it also removes an earlier one of the same name
        // in this record.
        if (content.x.empty()) {
            files.erase(name);
            continue;
        }
        files[name] = std::move(content);
    }
    return id;
}

std::vector<std::string> Result1DRunData::getResultFolders() const
{
    std::vector<std::string> folders;
    // The files of one folder need not be neighbours: "A/b/c" sorts between "A/a" and "A/d". Hence
    // the search through all folders found so far. A file directly in "1D Results" is left out,
    // since its folder lacks the "/" after that name.
    for (const auto& [name, file] : files) {
        const size_t slash = name.rfind('/');
        if (slash == std::string::npos)
            continue;
        std::string folder = name.substr(0, slash);
        if ((folder.starts_with("1D Results/") || folder.starts_with("Tasks/")) &&
            std::ranges::find(folders, folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    // The order of files is not that of folders: "A b/f" precedes "A/f", as a space sorts before
    // "/", yet "A" precedes "A b".
    std::ranges::sort(folders);
    return folders;
}

std::vector<std::string> Result1DRunData::getFilesInFolder(const std::string& folder) const
{
    // The folder's files are one range of the ordered map: the names that begin with the folder and "/".
    const std::string prefix = folder + '/';
    std::vector<std::string> inFolder;
    // For the folder "1D Results/A", "1D Results/A/x" is taken and "1D Results/A/B/y" is not,
    // because it has another "/" behind the prefix.
    for (auto file = files.lower_bound(prefix); file != files.end() && file->first.starts_with(prefix); ++file) {
        if (file->first.size() > prefix.size() && file->first.find('/', prefix.size()) == std::string::npos)
            inFolder.push_back(file->first);
    }
    return inFolder;
}

void Result1DData::read(std::string_view data)
{
    runs.clear();
    size_t position = 0;
    const uint64_t count = Result1DRunData::readUInt64(data, position);
    // Collected apart from the member, so that an error in a later run does not leave the earlier
    // ones behind. If an ID comes twice, the last record counts.
    std::map<int32_t, Result1DRunData> read;
    for (uint64_t run = 0; run < count; ++run) {
        Result1DRunData record;
        const int32_t id = record.read(data, position);
        read[id] = std::move(record);
    }
    runs = std::move(read);
}

} // namespace bv::cstLink
