/*
 * Turns the bytes of a RAW file into a RawDataset, for narrow and UTF-16 files with binary or text
 * values. readTable detects the encoding, parses the header, checks the announced counts against
 * the bytes at hand, sizes the dataset and then fills it; read finally refuses a table with
 * infinite or undefined numbers. Narrow binary data has a fixed layout, whereas the layout of a
 * UTF-16 file's payload is inferred from its size. Failures are reported as exceptions with a text
 * for the user.
 */
#include "SpiceLinkService/RawFile/RawFileReader.h"

#include "BVCore/Text/String.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace bv::spiceLink {

namespace {

// parseHeader wants a marker alone on its trimmed line, while the UTF-16 scan accepts a line that
// merely begins with one. readTable therefore adds the bare marker behind the scanned header
// before parsing it.
constexpr char binaryMarker[] = "Binary:";
constexpr char valuesMarker[] = "Values:";
/// Of the start of a file, for the encoding; and of a UTF-16 payload, for the test of 16-bit units.
constexpr size_t encodingWindow = 512;
constexpr size_t payloadWindow = 1024;

// The result still points into the caller's characters. readAsciiValues relies on that when it
// works out a line number from a value's address.
std::string_view trim(std::string_view text)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// The decimal number that the text is as a whole, around white space and an optional "+"; none otherwise.
template <typename Number>
std::optional<Number> readWhole(std::string_view text)
{
    text = trim(text);
    // std::from_chars accepts no leading plus, so a single one is removed here. "+-5" and "++5"
    // keep theirs and fail.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // Leftover characters, as in "5V", fail the whole text, and so does a number outside the range
    // of the type.
    if (error != std::errc() || rest != end)
        return std::nullopt;
    return value;
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string_view withoutTrailingSeparators(std::string_view text)
{
    while (!text.empty() && (text.back() == ',' || text.back() == ';'))
        text.remove_suffix(1);
    return text;
}

// An absent or empty entry counts as 0. For the variables that makes parseHeader fall back on the
// number of listed ones; for the points it means an empty table.
uint64_t readCount(const std::map<std::string, std::string>& entries, const std::string& key)
{
    const auto found = entries.find(key);
    if (found == entries.end() || found->second.empty())
        return 0;
    const std::optional<int64_t> count = readWhole<int64_t>(found->second);
    if (!count)
        throw std::runtime_error("RAW header: " + key + " is " + quoted(found->second) + ", which is no whole number");
    if (*count < 0)
        throw std::runtime_error("RAW header: " + key + " is negative (" + found->second + ")");
    return static_cast<uint64_t>(*count);
}

/// Null when the product does not fit.
std::optional<uint64_t> multiply(std::initializer_list<uint64_t> factors)
{
    uint64_t product = 1;
    for (const uint64_t factor : factors) {
        // The factors come from the file, and a wrapped product could look small enough to pass a
        // size check.
        if (__builtin_mul_overflow(product, factor, &product))
            return std::nullopt;
    }
    return product;
}

/// That the file holds enough bytes for the table that its header announces, before the table is allocated.
void requireRoom(uint64_t variableCount, uint64_t pointCount, uint64_t bytesPerValue, uint64_t available,
                 const char* kind)
{
    // A product that overflows counts as too large. For example, 3 variables, 1000 points and 8
    // bytes a value need 24000 bytes, and no points need none.
    const std::optional<uint64_t> needed = multiply({variableCount, pointCount, bytesPerValue});
    if (needed && *needed <= available)
        return;
    if (std::string_view(kind) == "binary")
        throw std::runtime_error(
            "Binary payload too short: expected " +
            (needed ? std::to_string(*needed) : "more than " + std::to_string(std::numeric_limits<uint64_t>::max())) +
            " bytes, got " + std::to_string(available));
    throw std::runtime_error(
        std::string("RAW header counts exceed the ") + kind + " data: No. Points=" + std::to_string(pointCount) +
        " No. Variables=" + std::to_string(variableCount) + " for " + std::to_string(available) + " bytes");
}

// Both bytes at the offset must exist; the callers check that. The unsigned casts keep a byte
// above 0x7F from spreading its sign into the other half. Bytes 41 00 give 0x0041 in little-endian
// order and 0x4100 in big-endian order.
char16_t unitAt(std::string_view bytes, size_t offset, RawTextEncoding encoding)
{
    const auto first = static_cast<unsigned char>(bytes[offset]);
    const auto second = static_cast<unsigned char>(bytes[offset + 1]);
    return encoding == RawTextEncoding::Utf16LittleEndian ? static_cast<char16_t>(first | second << 8)
                                                          : static_cast<char16_t>(first << 8 | second);
}

// Zero is no text byte, so a pair of two zeros speaks for neither byte order in detectEncoding.
bool isTextByte(unsigned char byte)
{
    return byte == 9 || byte == 10 || byte == 13 || (byte >= 32 && byte <= 126);
}

/// Little-endian IEEE 754 numbers from a payload.
class PayloadReader {
public:
    explicit PayloadReader(std::string_view payload) : m_payload(payload) {}

    // The width must be 4 or 8, because anything but 4 is read as eight bytes while only the given
    // width is checked. A float is widened to double on return.
    double read(uint64_t width, const char* failure)
    {
        // The position never passes the end, so this subtraction cannot wrap around.
        if (m_payload.size() - m_position < width)
            throw std::runtime_error(failure);
        const char* bytes = m_payload.data() + m_position;
        m_position += width;
        if (width == 4) {
            uint32_t bits = 0;
            // The payload may begin at any address, so the bytes are copied rather than read
            // through a cast pointer.
            std::memcpy(&bits, bytes, 4);
            if constexpr (std::endian::native == std::endian::big)
                bits = __builtin_bswap32(bits);
            return std::bit_cast<float>(bits);
        }
        uint64_t bits = 0;
        std::memcpy(&bits, bytes, 8);
        if constexpr (std::endian::native == std::endian::big)
            bits = __builtin_bswap64(bits);
        return std::bit_cast<double>(bits);
    }

    double readValue(uint64_t width)
    {
        return read(width, width == 4 ? "Unexpected EOF while reading float32" : "Unexpected EOF while reading double");
    }

private:
    std::string_view m_payload;
    size_t m_position = 0;
};

} // namespace

// A byte order mark decides at once. Without one, the start of the file is judged by how many byte
// pairs look like ASCII text in UTF-16, meaning a text byte next to a zero.
RawTextEncoding RawFileReader::detectEncoding(std::string_view bytes)
{
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE")
        return RawTextEncoding::Utf16LittleEndian;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF")
        return RawTextEncoding::Utf16BigEndian;
    const std::string_view window = bytes.substr(0, encodingWindow);
    if (window.size() < 4)
        return RawTextEncoding::Narrow;
    size_t pairs = 0, little = 0, big = 0;
    for (size_t offset = 0; offset + 1 < window.size(); offset += 2) {
        const auto first = static_cast<unsigned char>(window[offset]);
        const auto second = static_cast<unsigned char>(window[offset + 1]);
        ++pairs;
        if (second == 0 && isTextByte(first))
            ++little;
        if (first == 0 && isTextByte(second))
            ++big;
    }
    // Fewer than 16 bytes are too little evidence for UTF-16.
    if (pairs < 8)
        return RawTextEncoding::Narrow;
    // Three quarters of the pairs must agree, which is 192 of the 256 pairs in a full window. That
    // leaves room for some characters beyond ASCII and for binary data that begins within the
    // window.
    if (4 * little >= 3 * pairs)
        return RawTextEncoding::Utf16LittleEndian;
    if (4 * big >= 3 * pairs)
        return RawTextEncoding::Utf16BigEndian;
    return RawTextEncoding::Narrow;
}

// Writes one to three bytes, depending on the size of the unit. For example, 0x00B5 becomes C2 B5:
// 0xB5 >> 6 is 2, and its low six bits are 0x35.
void RawFileReader::appendUtf8(std::string& text, char16_t unit)
{
    if (unit < 0x80) {
        text += static_cast<char>(unit);
    } else if (unit < 0x800) {
        text += static_cast<char>(0xC0 | unit >> 6);
        text += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | unit >> 12);
        text += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

// Makes "\r" and "\r\n" into "\n", so that readAsciiValues can number lines by counting that one
// character. Zero units are left out, and so is an odd last byte.
std::string RawFileReader::decodeUtf16(std::string_view bytes, RawTextEncoding encoding)
{
    std::string text;
    text.reserve(bytes.size() / 2);
    for (size_t offset = 0; offset + 1 < bytes.size(); offset += 2) {
        const char16_t unit = unitAt(bytes, offset, encoding);
        if (unit == u'\r') {
            text += '\n';
            // The next unit must be complete before it is read, hence the 3.
            if (offset + 3 < bytes.size() && unitAt(bytes, offset + 2, encoding) == u'\n')
                offset += 2;
        } else if (unit != 0) {
            appendUtf8(text, unit);
        }
    }
    return text;
}

// Works on the raw bytes instead of decoding the whole file, since what follows a "Binary:" line
// is not text. It returns the header as UTF-8 without the marker line, and the byte offset at
// which the data begins.
Utf16HeaderScan RawFileReader::scanUtf16Header(std::string_view bytes, RawTextEncoding encoding, uint64_t start)
{
    Utf16HeaderScan scan;
    const auto beginsWith = [&](size_t offset, std::string_view marker) {
        for (size_t index = 0; index < marker.size(); ++index) {
            // A character of the marker takes two bytes, so character 3 lies 6 bytes behind the
            // offset.
            const size_t at = offset + 2 * index;
            if (at + 1 >= bytes.size() || unitAt(bytes, at, encoding) != static_cast<char16_t>(marker[index]))
                return false;
        }
        return true;
    };
    size_t offset = start;
    // Passes the line at the offset and its end, "\n", "\r" or "\r\n", and appends its text to `line` if given.
    const auto passLine = [&](std::string* line) {
        while (offset + 1 < bytes.size()) {
            const char16_t unit = unitAt(bytes, offset, encoding);
            offset += 2;
            if (unit == u'\n')
                return;
            if (unit == u'\r') {
                if (offset + 1 < bytes.size() && unitAt(bytes, offset, encoding) == u'\n')
                    offset += 2;
                return;
            }
            if (line)
                appendUtf8(*line, unit);
        }
    };
    while (offset + 1 < bytes.size()) {
        const bool binary = beginsWith(offset, binaryMarker);
        if (binary || beginsWith(offset, valuesMarker)) {
            // The marker line is passed without keeping its text, which leaves the offset on the
            // first byte of the data.
            passLine(nullptr);
            scan.dataOffset = std::min<uint64_t>(offset, bytes.size());
            scan.binary = binary;
            return scan;
        }
        passLine(&scan.headerText);
        // Empty lines get their line end too, so the count of line ends equals the count of header
        // lines; readTable uses that for line numbers in messages.
        scan.headerText += '\n';
    }
    throw std::runtime_error("UTF-16 RAW: missing 'Binary:' or 'Values:' marker in header");
}

// Reads "key: value" lines up to "Variables:", then variable lines up to a marker. On return the
// position lies behind the marker line, where the caller finds the data.
RawHeader RawFileReader::parseHeader(std::string_view text, size_t& position)
{
    RawHeader header;
    bool inVariables = false;
    while (const std::optional<std::string_view> read = String::nextLine(text, position)) {
        const std::string_view line = trim(*read);
        if (line.empty())
            continue;
        if (!inVariables && line == "Variables:") {
            inVariables = true;
            continue;
        }
        // Tested before the variable lines, because the marker is what ends their list.
        if (line == binaryMarker || line == valuesMarker) {
            header.marker = std::string(line);
            header.binary = line == binaryMarker;
            break;
        }
        if (inVariables) {
            std::vector<std::string_view> tokens;
            // Stops after three tokens, so further attributes on a variable's line are ignored.
            for (size_t at = 0; at < line.size() && tokens.size() < 3;) {
                const size_t begin = line.find_first_not_of(" \t\r\v\f", at);
                if (begin == std::string_view::npos)
                    break;
                const size_t end = std::min(line.find_first_of(" \t\r\v\f", begin), line.size());
                tokens.push_back(line.substr(begin, end - begin));
                at = end;
            }
            // A line with fewer than three tokens is passed over, while a complete one with a bad
            // index is an error.
            if (tokens.size() < 3)
                continue;
            const std::optional<int32_t> index = readWhole<int32_t>(tokens[0]);
            if (!index)
                throw std::runtime_error("RAW header: the variable line " + quoted(line) +
                                         " does not begin with the variable's index");
            header.variables.push_back({*index, std::string(tokens[1]), std::string(tokens[2])});
            continue;
        }
        // Split at the first colon, so "Date: Mon 10:20:30" keeps its time in the value. A
        // repeated key keeps its last value.
        if (const size_t colon = line.find(':'); colon != std::string_view::npos)
            header.entries[std::string(trim(line.substr(0, colon)))] = std::string(trim(line.substr(colon + 1)));
    }
    if (const auto flags = header.entries.find("Flags"); flags != header.entries.end())
        header.flags = flags->second;
    header.variableCount = readCount(header.entries, "No. Variables");
    header.pointCount = readCount(header.entries, "No. Points");
    // The announced count takes precedence over the listed variables. When it is larger, readTable
    // names the remaining columns.
    if (header.variableCount == 0)
        header.variableCount = header.variables.size();
    if (header.marker.empty())
        throw std::runtime_error("RAW header missing 'Binary:' or 'Values:' marker");
    return header;
}

// Finds a layout whose size equals the payload's exactly, or none. The order of rules and
// candidates decides where several would fit. For example, 3 real variables and 10 points in 160
// bytes match a double scale with floats: (8 + 4 + 4) * 10.
std::optional<BinaryLayout> RawFileReader::inferBinaryLayout(uint64_t payloadSize, uint64_t variableCount,
                                                             uint64_t pointCount, bool complex, bool preferFloat)
{
    // The header's own count comes first, then one more and one less.
    std::vector<uint64_t> candidates{variableCount, variableCount + 1};
    if (variableCount > 0)
        candidates.push_back(variableCount - 1);
    const auto fits = [&](std::optional<uint64_t> size) { return size && *size == payloadSize; };

    struct Rule {
        // The scale in column 0 takes 8 bytes, whatever the width of the other values.
        bool timeAsDouble;
        uint64_t valueBytes;
    };
    std::vector<Rule> rules;
    // Complex tables have no rule with a separate scale width: both parts of every value, the
    // scale included, have the same size.
    if (complex) {
        rules = preferFloat ? std::vector<Rule>{{false, 4}, {false, 8}} : std::vector<Rule>{{false, 8}, {false, 4}};
    } else {
        rules = {{true, 4}, {true, 8}};
        if (preferFloat)
            rules.insert(rules.end(), {{false, 4}, {false, 8}});
        else
            rules.insert(rules.end(), {{false, 8}, {false, 4}});
    }
    // The rules form the outer loop, so an earlier rule is tried with all the candidate counts
    // before a later rule gets its turn.
    for (const Rule& rule : rules) {
        for (const uint64_t candidate : candidates) {
            std::optional<uint64_t> size;
            if (complex)
                size = multiply({2 * rule.valueBytes, pointCount, candidate});
            else if (rule.timeAsDouble)
                size = multiply({pointCount, candidate <= 1 ? 8 : rule.valueBytes * candidate + (8 - rule.valueBytes)});
            else
                size = multiply({rule.valueBytes, pointCount, candidate});
            if (fits(size))
                return BinaryLayout{rule.timeAsDouble, rule.valueBytes, candidate};
        }
    }
    return std::nullopt;
}

// The dataset must already be resized to the layout's count of variables, because the columns are
// taken from the dataset and the position in the payload advances with them.
void RawFileReader::readBinaryValues(std::string_view payload, RawDataset& dataset, const BinaryLayout& layout)
{
    PayloadReader reader(payload);
    const uint64_t columns = dataset.getVariableCount();
    if (dataset.isComplex()) {
        for (uint64_t point = 0; point < dataset.getPointCount(); ++point) {
            for (uint64_t column = 0; column < columns; ++column) {
                // The two parts are read in separate statements to fix their order, real before
                // imaginary.
                const double real = reader.readValue(layout.valueBytes);
                const double imaginary = reader.readValue(layout.valueBytes);
                dataset.setComplex(point, column, {real, imaginary});
            }
        }
        return;
    }
    for (uint64_t point = 0; point < dataset.getPointCount(); ++point) {
        // Only the scale may be wider than the rest. With floats and a double scale, the second
        // column of the first point begins at byte 8.
        const double scale = layout.timeAsDouble ? reader.read(8, "Unexpected EOF while reading time (double)")
                                                 : reader.readValue(layout.valueBytes);
        dataset.setReal(point, 0, scale);
        for (uint64_t column = 1; column < columns; ++column)
            dataset.setReal(point, column, reader.readValue(layout.valueBytes));
    }
}

// A point is an index line that also carries the scale, followed by one line for each further
// variable. Blank lines in between are skipped. firstLine is the number of file lines before the
// text and serves only the messages.
void RawFileReader::readAsciiValues(std::string_view text, size_t position, RawDataset& dataset, uint64_t firstLine)
{
    const bool complex = dataset.isComplex();
    // Adds the variable, the point counted from 1 and the line to a parse error. The dataset's own
    // kind and range errors derive from std::logic_error and pass through unchanged.
    const auto store = [&](uint64_t point, uint64_t column, std::string_view value) {
        try {
            if (complex)
                dataset.setComplex(point, column, parseComplex(value));
            else
                dataset.setReal(point, column, parseReal(value));
        } catch (const std::runtime_error& error) {
            // The value is a view into the text, so its line is the count of line ends before it.
            const auto line = firstLine + 1 + std::count(text.data(), value.data(), '\n');
            const std::string& name =
                column < dataset.variables.size() ? dataset.variables[column].name : std::to_string(column);
            throw std::runtime_error("The value of " + name + " at point " + std::to_string(point + 1) + ", on line " +
                                     std::to_string(line) + ", cannot be read: " + error.what());
        }
    };
    for (uint64_t point = 0; point < dataset.getPointCount(); ++point) {
        std::optional<std::string_view> line = String::nextLine(text, position);
        if (!line)
            throw std::runtime_error("Unexpected EOF in ASCII data (index line)");
        // An empty line cannot be an index line, but running out of text while skipping such lines
        // means that points are missing.
        while (trim(*line).empty()) {
            line = String::nextLine(text, position);
            if (!line)
                throw std::runtime_error("Unexpected EOF in ASCII data (blank lines)");
        }
        const std::string_view indexLine = trim(*line);
        const char* begin = indexLine.data();
        const char* const end = begin + indexLine.size();
        // As in readWhole, std::from_chars would refuse the plus sign.
        if (begin != end && *begin == '+')
            ++begin;
        int32_t index = 0;
        const auto [rest, error] = std::from_chars(begin, end, index);
        // The index must end at white space or at the end of the line, so "1.5" is refused as an
        // index. Its value is not compared with the point's number.
        if (error != std::errc() || (rest != end && !std::isspace(static_cast<unsigned char>(*rest))))
            throw std::runtime_error("Failed to parse point index in ASCII data, on line " +
                                     std::to_string(firstLine + 1 + std::count(text.data(), indexLine.data(), '\n')) +
                                     ": " + quoted(indexLine));
        // What remains behind the index is the scale: "0 1e-3" stores 1e-3 in column 0.
        store(point, 0, trim(std::string_view(rest, static_cast<size_t>(end - rest))));

        // The column advances only after a value was stored, so a blank line does not use one up.
        for (uint64_t column = 1; column < dataset.getVariableCount();) {
            line = String::nextLine(text, position);
            if (!line)
                throw std::runtime_error("Unexpected EOF in ASCII data (variable lines)");
            const std::string_view value = trim(*line);
            if (value.empty())
                continue;
            // A comma or bracket may belong to a complex pair with a space inside, such as "(1,
            // 2)", and taking the last word would cut it apart.
            if (value.find_first_of(",(") != std::string_view::npos) {
                store(point, column, value);
            } else {
                // Otherwise the last word is the value, whatever stands before it on the line.
                const size_t last = value.find_last_of(" \t\v\f\r");
                store(point, column, last == std::string_view::npos ? value : value.substr(last + 1));
            }
            ++column;
        }
    }
    // The writers end every line. A file cut within its last line would otherwise give a shortened last value.
    if (dataset.getPointCount() > 0 && (position == 0 || text[position - 1] != '\n'))
        throw std::runtime_error("Unexpected EOF in ASCII data (last value)");
}

// Accepts a decimal point or an unambiguous decimal comma: "1,25" is read as 1.25. Separators at
// the end are dropped first, so "1.5," does not count as having a decimal comma.
double RawFileReader::parseReal(std::string_view text)
{
    std::string value(trim(withoutTrailingSeparators(trim(text))));
    const size_t comma = value.find(',');
    if (comma == std::string::npos)
        return readFinite(value);
    // A decimal comma is taken only where it can be nothing else: one comma between digits, no full stop, and not
    // three digits behind it alone, which may as well group thousands.
    const auto isDigit = [&](size_t index) {
        return index < value.size() && std::isdigit(static_cast<unsigned char>(value[index])) != 0;
    };
    // Counts the digits directly behind the comma: "1,250" has three and ends there, while
    // "1,250e3" has three and goes on.
    const size_t digitsBehind = value.find_first_not_of("0123456789", comma + 1);
    const size_t behind = (digitsBehind == std::string::npos ? value.size() : digitsBehind) - comma - 1;
    if (comma == 0 || !isDigit(comma - 1) || !isDigit(comma + 1) ||
        value.find_first_of(".,", comma + 1) != std::string::npos || value.find('.') != std::string::npos)
        throw std::runtime_error(quoted(value) + " is no number");
    // "1,250" could be 1.25 or 1250 and is refused rather than guessed. With an exponent behind
    // the digits, as in "1,250e3", the comma can only be a decimal one.
    if (behind == 3 && digitsBehind == std::string::npos)
        throw std::runtime_error(quoted(value) + " is no number: its comma may be a decimal comma or group thousands");
    // Keeps the spelling with the comma, so that an error quotes what the file holds.
    const std::string written = value;
    value[comma] = '.';
    return readFinite(value, written);
}

// The text is what gets parsed; written, if not empty, is what an error quotes.
double RawFileReader::readFinite(std::string_view text, std::string_view written)
{
    const std::optional<double> value = readWhole<double>(text);
    if (!value)
        throw std::runtime_error(quoted(written.empty() ? text : written) + " is no number");
    // std::from_chars also accepts "inf" and "nan", which must not enter the table.
    if (!std::isfinite(*value))
        throw std::runtime_error(quoted(written.empty() ? text : written) + " is no finite number");
    return *value;
}

// Takes "re,im" with or without brackets. The first comma separates the parts, so these need
// decimal points: "(1.5,-2)" gives 1.5 and -2, whereas "1,5,2" fails on its second part "5,2".
std::complex<double> RawFileReader::parseComplex(std::string_view text)
{
    text = trim(text);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = trim(text.substr(1, text.size() - 2));
    text = withoutTrailingSeparators(text);
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        throw std::runtime_error("Invalid complex literal (expected re,im): " + std::string(text));
    const auto part = [](std::string_view piece) { return readFinite(withoutTrailingSeparators(trim(piece))); };
    return {part(text.substr(0, comma)), part(text.substr(comma + 1))};
}

// Copies the header into a dataset without allocating values. A count of zero is refused here
// because column 0, the scale, must exist when the values are read.
RawDataset RawFileReader::setUp(const RawHeader& header)
{
    if (header.variableCount == 0)
        throw std::runtime_error("The RAW file declares no variables");
    RawDataset dataset;
    dataset.entries = header.entries;
    dataset.flags = header.flags;
    dataset.variables = header.variables;
    return dataset;
}

// Text values were already checked while parsing, but a binary payload can hold the bit patterns
// of infinity or NaN, so the finished table is checked as a whole.
RawDataset RawFileReader::read(std::string_view bytes)
{
    RawDataset dataset = readTable(bytes);
    requireFinite(dataset);
    return dataset;
}

void RawFileReader::requireFinite(const RawDataset& dataset)
{
    const bool complex = dataset.holdsComplex();
    for (uint64_t point = 0; point < dataset.getPointCount(); ++point) {
        for (uint64_t column = 0; column < dataset.getVariableCount(); ++column) {
            const bool finite = complex ? std::isfinite(dataset.complex(point, column).real()) &&
                                              std::isfinite(dataset.complex(point, column).imag())
                                        : std::isfinite(dataset.real(point, column));
            // Looking up the name works for unlisted columns too, since readTable has named them
            // by now.
            if (!finite)
                throw std::runtime_error("The RAW file holds a value of " + dataset.variables.at(column).name +
                                         " that is not a finite number, at point " + std::to_string(point + 1));
        }
    }
}

// In each branch the room or the layout is settled first, then the dataset is resized, then
// filled. Resizing before the check would allocate whatever size the header claims.
RawDataset RawFileReader::readTable(std::string_view bytes)
{
    const RawTextEncoding encoding = detectEncoding(bytes);
    // Must run after resize, which sets the count it fills up to. With 3 listed variables and 4
    // columns, the last one becomes "__extra3".
    const auto nameExtraVariables = [](RawDataset& dataset) {
        while (dataset.variables.size() < dataset.getVariableCount()) {
            const auto index = static_cast<int32_t>(dataset.variables.size());
            dataset.variables.push_back({index, "__extra" + std::to_string(index), "unknown"});
        }
    };

    if (encoding == RawTextEncoding::Narrow) {
        size_t position = 0;
        const RawHeader header = parseHeader(bytes, position);
        RawDataset dataset = setUp(header);
        const std::string_view data = bytes.substr(position);
        if (header.binary) {
            const uint64_t width = dataset.isComplex() ? 16 : 8;
            requireRoom(header.variableCount, header.pointCount, width, data.size(), "binary");
            dataset.resize(header.variableCount, header.pointCount);
            nameExtraVariables(dataset);
            // No inference takes place here: the scale and the other values are all read as
            // doubles, or pairs of doubles for complex data, matching the width checked above.
            readBinaryValues(data, dataset, {false, 8, header.variableCount});
        } else {
            if (header.marker != valuesMarker)
                throw std::runtime_error("Expected 'Values:' section for ASCII RAW");
            // A value in text takes at least one character, so one byte each is a lower bound that
            // still stops absurd counts before the allocation.
            requireRoom(header.variableCount, header.pointCount, 1, data.size(), "text");
            dataset.resize(header.variableCount, header.pointCount);
            nameExtraVariables(dataset);
            // The whole file is passed along with the position, so the line ends counted for a
            // message include those of the header.
            readAsciiValues(bytes, position, dataset);
        }
        return dataset;
    }

    // The encoding may have been guessed without a mark, in which case the header begins at byte 0
    // and nothing may be skipped.
    const bool hasMark =
        bytes.size() >= 2 && (encoding == RawTextEncoding::Utf16LittleEndian ? bytes.substr(0, 2) == "\xFF\xFE"
                                                                             : bytes.substr(0, 2) == "\xFE\xFF");
    const Utf16HeaderScan scan = scanUtf16Header(bytes, encoding, hasMark ? 2 : 0);
    const std::string headerText = scan.headerText + (scan.binary ? binaryMarker : valuesMarker) + "\n";
    size_t position = 0;
    const RawHeader header = parseHeader(headerText, position);
    RawDataset dataset = setUp(header);

    if (!scan.binary) {
        // Decoding starts at the data, and the room is then judged by the decoded size rather than
        // by the file's.
        const std::string text = decodeUtf16(bytes.substr(scan.dataOffset), encoding);
        requireRoom(header.variableCount, header.pointCount, 1, text.size(), "text");
        dataset.resize(header.variableCount, header.pointCount);
        nameExtraVariables(dataset);
        // The decoded text begins behind the marker line, after the header's lines.
        readAsciiValues(text, 0, dataset, std::ranges::count(scan.headerText, '\n') + 1);
        return dataset;
    }

    std::string_view payload = bytes.substr(scan.dataOffset);
    const bool complex = dataset.isComplex();
    std::string lowerFlags = header.flags;
    std::ranges::transform(lowerFlags, lowerFlags.begin(), [](unsigned char c) { return std::tolower(c); });
    // This merely changes the order in which widths are tried; the payload's size still has to
    // fit.
    const bool preferFloat = lowerFlags.find("float") != std::string::npos;
    const auto infer = [&](std::string_view data) {
        return inferBinaryLayout(data.size(), header.variableCount, header.pointCount, complex, preferFloat);
    };
    // Drops a layout that fits only with a count other than the header's, so that the shrunk
    // payload gets a chance before such a layout is accepted.
    const auto withHeaderCount = [&](std::optional<BinaryLayout> layout) {
        return layout && layout->variableCount == header.variableCount ? layout : std::nullopt;
    };

    // A payload written as 16-bit units with zero high bytes shrinks back to its bytes. Real data that begins with
    // zeros has mostly zero bytes too, so the payload is shrunk only when it does not fit as it stands: first with the
    // header's own count of variables, then with any.
    const size_t window = std::min(payloadWindow, payload.size());
    size_t examined = 0, zeros = 0;
    // Looks at the second byte of each unit. At least 32 bytes are needed, which gives 16 samples;
    // a full window gives 512.
    for (size_t offset = 1; window >= 32 && offset < window; offset += 2) {
        ++examined;
        zeros += payload[offset] == 0;
    }
    std::string shrunk;
    // Four fifths of the samples must be zero, so 410 out of 512.
    if (examined >= 16 && 5 * zeros >= 4 * examined) {
        shrunk.reserve(payload.size() / 2 + 1);
        // Keeps the first byte of each unit: 41 00 42 00 becomes 41 42.
        for (size_t offset = 0; offset < payload.size(); offset += 2)
            shrunk += payload[offset];
    }
    const bool mayShrink = !shrunk.empty();
    // From here to the error below, the first layout found wins, and the payload is switched
    // together with it. The payload may then view the shrunk string, which therefore has to live
    // until the values are read.
    std::optional<BinaryLayout> layout = withHeaderCount(infer(payload));
    if (!layout && mayShrink && (layout = withHeaderCount(infer(shrunk))))
        payload = shrunk;
    if (!layout)
        layout = infer(payload);
    if (!layout && mayShrink && (layout = infer(shrunk)))
        payload = shrunk;
    if (!layout)
        throw std::runtime_error("Cannot reconcile payload size (" + std::to_string(payload.size()) +
                                 " bytes) with header counts: No. Points=" + std::to_string(header.pointCount) +
                                 " No. Variables=" + std::to_string(header.variableCount) + " Flags=" + header.flags);

    // The size follows the same formula as in inferBinaryLayout, so a change to one needs the same
    // change in the other. With 3 variables, a double scale and floats, a point takes 2 * 4 + 8 =
    // 16 bytes.
    const uint64_t parts = complex ? 2 : 1;
    const uint64_t expected =
        layout->timeAsDouble
            ? header.pointCount *
                  (layout->variableCount < 2 ? 8 : (layout->variableCount - 1) * layout->valueBytes * parts + 8)
            : parts * layout->valueBytes * header.pointCount * layout->variableCount;
    if (payload.size() < expected)
        throw std::runtime_error("Binary payload too short: expected " + std::to_string(expected) + " bytes, got " +
                                 std::to_string(payload.size()));
    // Uses the layout's count rather than the header's, as the two may differ by one.
    dataset.resize(layout->variableCount, header.pointCount);
    nameExtraVariables(dataset);
    readBinaryValues(payload, dataset, *layout);
    return dataset;
}

} // namespace bv::spiceLink
