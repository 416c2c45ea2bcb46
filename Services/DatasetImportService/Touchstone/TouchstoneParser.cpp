/*
 * Turns the text of a Touchstone file into a list of frequencies and one complex matrix per
 * frequency, and refuses the text with the line number at a line it cannot accept. analyse
 * converts the text to UTF-8 and passes it line by line to processLine, which picks the option,
 * keyword or data reader from m_section and the first character. Data numbers flow through
 * processDataLine into addNumber, where m_firstOfPair, m_pairIndex and m_frequencyExpected record
 * how far the current record has come. finish then checks what shows only at the end of the text.
 * analyse resets none of this state, so each text needs a fresh parser. findNumberOfPorts is a
 * separate scan that needs no parser and can supply the port count for analyse.
 */
#include "DatasetImportService/Touchstone/TouchstoneParser.h"

#include "BVCore/Text/EncodingConverters.h"
#include "BVCore/Text/EncodingGuesser.h"
#include "BVCore/Text/String.h"
#include "BVCore/Variable/StringToVariableConverter.h"
#include "DatasetImportService/Touchstone/OptionsParameterHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <limits>
#include <stdexcept>

namespace bv::datasetImport {

namespace {

// An empty line counts as blank too, so a caller that has passed this test may read line.front().
// The characters go in as unsigned char because std::isspace is undefined for negative values.
bool isBlank(std::string_view line)
{
    return std::ranges::all_of(line, [](unsigned char c) { return std::isspace(c) != 0; });
}

// Splits at the blank character alone, so tabs and line ends must have been turned into blanks
// first, as cleaned does. A run of blanks yields no empty entries, and callers rely on that when
// they read entry.front().
std::vector<std::string> splitAtBlanks(const std::string& line)
{
    std::vector<std::string> entries;
    size_t start = 0;
    while (start < line.size()) {
        // After the last entry find returns npos; the minimum turns it into the line's length, and
        // start then moves past the end and stops the loop.
        const size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            entries.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

/// A line may end with CR alone, as old editors wrote them; it ends a line as LF does.
std::string withLineFeeds(std::string text)
{
    // A CR before LF stays, or CR LF would count as two lines and shift the line numbers in the
    // messages: "a\rb\r\n" becomes "a\nb\r\n". The CR that is left becomes a blank in
    // removeControlCharacters.
    for (size_t index = 0; index < text.size(); ++index)
        if (text[index] == '\r' && (index + 1 == text.size() || text[index + 1] != '\n'))
            text[index] = '\n';
    return text;
}

std::string toUtf8Text(std::string text);

// The encoding is converted first, because the search for lone CR looks at single bytes: in UTF-16
// a zero byte stands between CR and LF, and each CR would seem to be alone.
std::string toUtf8(std::string text)
{
    return withLineFeeds(toUtf8Text(std::move(text)));
}

std::string toUtf8Text(std::string text)
{
    const ByteView bytes(text.data(), text.size());
    switch (EncodingGuesser()(bytes)) {
    case TextEncoding::ISO88591: return EncodingConverter_ISO88591ToUTF8()(bytes);
    case TextEncoding::UTF16_LE_BOM:
    case TextEncoding::UTF16_BE_BOM: return EncodingConverter_UTF16ToUTF8()(EncodingGuesser()(bytes), bytes);
    case TextEncoding::UTF8_BOM:
        // A byte order mark left in place would be the first character of the first line, and
        // processLine would no longer see the "#" or "[" behind it.
        if (text.size() > 2 && text.starts_with("\xEF\xBB\xBF"))
            text.erase(0, 3);
        return text;
    default: return text;
    }
}

/// A leading "+" is what strtod accepts and from_chars does not.
std::string_view withoutPlus(std::string_view text)
{
    // "+-5" keeps its plus so that from_chars refuses it; without the second test it would read as
    // -5. A lone "+" stays as well and is refused as no number.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

// Leading blanks are kept, so a "#" or "[" that is not in the first column is not found by a test
// of the first character.
std::string cleaned(std::string line)
{
    TouchstoneParser::removeComment(line);
    TouchstoneParser::removeControlCharacters(line);
    return line;
}

/// The keyword of a line that begins with "[", in lower case with single blanks, and the entries after its "]".
std::pair<std::string, std::vector<std::string>> splitKeyword(const std::string& line)
{
    // The line must begin with "[", which is skipped unseen. "[Number  of Ports] 2" gives "number
    // of ports" and the entry "2"; without a "]" both parts come back empty, and
    // processKeywordLine takes the empty keyword as the sign of that.
    const size_t close = line.find(']');
    if (close == std::string::npos)
        return {};
    std::string keyword;
    for (const std::string& word : splitAtBlanks(line.substr(1, close - 1)))
        keyword += (keyword.empty() ? "" : " ") + String::toLower(word);
    return {keyword, splitAtBlanks(line.substr(close + 1))};
}

std::string lineText(size_t line)
{
    return " in line " + std::to_string(line);
}

} // namespace

// The end that from_chars reports is not looked at, so "12ab" gives 12; readWholeDouble would
// refuse such a text.
int32_t readLeadingInteger(std::string_view text)
{
    text = withoutPlus(text);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument)
        throw std::invalid_argument("invalid stoi argument");
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("stoi argument out of range");
    return value;
}

// The comparison of end with the end of the text is what refuses "1,5", where reading stops at the
// comma. "nan" and "inf" pass, so callers that need a finite value must test for it, as readNumber
// does.
double readWholeDouble(std::string_view text)
{
    text = withoutPlus(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("stod argument out of range");
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("invalid stod argument");
    return value;
}

TouchstoneParser::TouchstoneParser(std::string fileName) : m_fileName(std::move(fileName))
{}

// The order matters: the port count is checked against the raw text before any matrix is made, the
// lines are read next, and finish runs once all of them are known.
void TouchstoneParser::analyse(std::string text, int32_t numberOfPorts)
{
    if (numberOfPorts < 1)
        throw std::runtime_error("A Touchstone file needs at least one port, not " + std::to_string(numberOfPorts) +
                                 ".");
    // Each number takes a digit and a blank at least. The matrices are made before the data are read, and a count
    // typed in a hurry would make one of gigabytes that no record of the file can fill.
    const double count = static_cast<double>(numberOfPorts);
    // The smallest record is a triangle: one frequency and N(N+1)/2 pairs, hence 1 + N(N+1)
    // numbers. Two ports need 7, which take at least 13 characters: seven digits and six blanks
    // between them. The sum is done in double so that a huge count cannot overflow an integer.
    const double leastNumbers = 1 + count * (count + 1);
    if (2 * leastNumbers - 1 > static_cast<double>(text.size())) {
        // A text without a single digit gets its own message, since no other port count would help
        // it.
        if (std::ranges::none_of(text, [](unsigned char c) { return std::isdigit(c) != 0; }))
            throw std::runtime_error("The file holds no network data.");
        throw std::runtime_error("A record of " + std::to_string(numberOfPorts) + " ports holds at least " +
                                 std::to_string(static_cast<uint64_t>(leastNumbers)) +
                                 " numbers, more than the whole file can hold; check the number of ports.");
    }
    m_numberOfPorts = numberOfPorts;
    const auto ports = static_cast<uint32_t>(numberOfPorts);
    const auto lines = static_cast<size_t>(std::ranges::count(text, '\n'));
    m_quantity = std::make_unique<QuantityDescriptionMatrix>(MatrixEntryPointer(ports, ports), lines);
    m_matrix = GenericDataStructMatrix(ports, ports);

    text = toUtf8(std::move(text));
    size_t position = 0;
    while (const std::optional<std::string_view> line = String::nextLine(text, position))
        processLine(std::string(*line));
    finish();
    m_quantity->optimizeMemory();
}

// For version 1 it adds up the numbers of the first record until a second line with an odd count
// begins the next one. Three ports written as lines of 7, 6 and 6 numbers make 19, and sqrt((19 -
// 1) / 2) gives 3.
std::optional<int32_t> TouchstoneParser::findNumberOfPorts(const std::string& original)
{
    const std::string text = toUtf8(original);
    size_t position = 0;
    bool versionTwo = false;
    size_t numbers = 0;
    bool inRecord = false;
    const auto fromRecord = [&]() -> std::optional<int32_t> {
        // A record holds a frequency and N x N pairs: 1 + 2 N^2 numbers.
        const auto ports = static_cast<int32_t>(std::lround(std::sqrt((double(numbers) - 1) / 2)));
        if (ports >= 1 && size_t(1 + 2 * ports * ports) == numbers)
            return ports;
        return std::nullopt;
    };
    while (const std::optional<std::string_view> raw = String::nextLine(text, position)) {
        const std::string line = cleaned(std::string(*raw));
        if (isBlank(line))
            continue;
        if (line.front() == '[') {
            const auto [keyword, entries] = splitKeyword(line);
            if (keyword == "version")
                versionTwo = true;
            if (keyword == "number of ports" && entries.size() == 1) {
                try {
                    const double ports = readWholeDouble(entries.front());
                    // The range is tested before the cast, because converting a double that does
                    // not fit into int32_t is undefined. "nan" fails the comparisons, and "2.5"
                    // fails the comparison with its floor.
                    if (ports >= 1 && ports <= std::numeric_limits<int32_t>::max() && ports == std::floor(ports))
                        return static_cast<int32_t>(ports);
                } catch (const std::exception&) {
                }
                // A stated count that cannot be used ends the search; the data are not consulted
                // instead.
                return std::nullopt;
            }
            continue;
        }
        // Once [Version] has been seen, data lines are passed over and only [Number of Ports] can
        // give the answer.
        if (line.front() == '#' || versionTwo)
            continue;
        // Version 1: the first line of a record holds the frequency and whole pairs, the others pairs only.
        const std::vector<std::string> entries = splitAtBlanks(line);
        for (const std::string& entry : entries) {
            try {
                readWholeDouble(entry);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
        const size_t count = entries.size();
        // Pairs add an even number of entries, so an odd count means that the line also holds a
        // frequency. The second such line closes the first record before its own entries are
        // added. An even line before any odd one belongs to no record, and the answer is empty.
        if (count % 2 == 1) {
            if (inRecord)
                return fromRecord();
            inRecord = true;
        } else if (!inRecord) {
            return std::nullopt;
        }
        numbers += count;
    }
    // A text with a single record has no following line to close it, so it is evaluated here.
    return inRecord ? fromRecord() : std::nullopt;
}

// The line is the one processLine counted last, so this suits faults of the current line. The text
// comes without its full stop, which is added after the line number.
void TouchstoneParser::fail(const std::string& text) const
{
    throw std::runtime_error(text + lineText(m_lineNumber) + ".");
}

void TouchstoneParser::refuseEntry(const std::string& entry, const std::string& reason) const
{
    throw std::runtime_error("\"" + entry + "\"" + lineText(m_lineNumber) + " " + reason + ".");
}

// Both outer handlers end in refuseEntry, which throws, so the test for a finite value is reached
// only with a number that was read. The entry must not be empty, because its first character is
// inspected.
double TouchstoneParser::readNumber(const std::string& entry) const
{
    double number = 0;
    try {
        number = readWholeDouble(entry);
    } catch (const std::out_of_range&) {
        refuseEntry(entry, "lies outside the range of numbers");
    } catch (const std::invalid_argument&) {
        // The format writes a decimal point; a decimal comma is the likeliest slip, and the advice reads whole. Of
        // "1,000" neither 1 nor 1000 can be told to be the one meant.
        std::string pointed = entry;
        std::ranges::replace(pointed, ',', '.');
        try {
            // The refusals thrown here are std::runtime_error and so pass the std::logic_error
            // handler below. That handler is for entries that are no number even with points:
            // "1,2,3" becomes "1.2.3", cannot be read, and goes on to the general refusals.
            if (pointed != entry && std::isfinite(readWholeDouble(pointed))) {
                if (StringToVariableConverter()(entry, '.').isConstCharPtr())
                    refuseEntry(entry, "is no number; write " + pointed);
                refuseEntry(entry, "is no number; the format writes a decimal point and no thousands separator");
            }
        } catch (const std::logic_error&) {
        }
        // A "#" or "[" arrives here when blanks stand before it, since processLine then takes the
        // line for data.
        if (entry.front() == '#' || entry.front() == '[')
            refuseEntry(entry, "is no number; an option line or a keyword begins in the first column of its line");
        refuseEntry(entry, "is no number");
    }
    // "nan" and "inf" are numbers to the C library, and no value that a network or a frequency can have.
    if (!std::isfinite(number))
        refuseEntry(entry, "is no finite number");
    return number;
}

void TouchstoneParser::processLine(std::string line)
{
    // Skipped lines count too, so that the numbers in the messages match the file.
    ++m_lineNumber;
    if (m_section == Section::End)
        return;
    if (m_section == Section::Information) {
        // Inside the information block nothing but its closing keyword is heeded, so its text may
        // hold anything. The section returns to Header because processKeywordLine lets the block
        // begin nowhere else.
        if (const std::string text = cleaned(line);
            !text.empty() && text.front() == '[' && splitKeyword(text).first == "end information")
            m_section = Section::Header;
        return;
    }
    if (isBlank(line))
        return;
    // The line has not been cleaned yet, so the first column decides. A comment after leading
    // blanks goes to processDataLine, which finds no entries in it and returns.
    switch (line.front()) {
    case '!': return;
    case '#': processOptionLine(std::move(line)); return;
    case '[': processKeywordLine(std::move(line)); return;
    default: processDataLine(std::move(line));
    }
}

void TouchstoneParser::removeComment(std::string& line)
{
    if (const size_t mark = line.find('!'); mark != std::string::npos)
        line.erase(mark);
}

void TouchstoneParser::removeControlCharacters(std::string& line)
{
    std::ranges::replace_if(
        line, [](char c) { return c == '\n' || c == '\t' || c == '\v' || c == '\b' || c == '\r' || c == '\f'; }, ' ');
}

// The line is collected in a local TouchstoneOptions and reaches m_options only when all its
// entries have been accepted. Options it does not name keep their defaults.
void TouchstoneParser::processOptionLine(std::string line)
{
    OptionsParameterHandlerFormat format;
    OptionsParameterHandlerFrequency frequency;
    OptionsParameterHandlerParameter parameter;
    // Each call returns its own link, so the expression yields format, followed by frequency and
    // parameter. The links are borrowed locals and must outlive the loop below.
    OptionsParameterHandler* const chain =
        format.setNextHandler(frequency.setNextHandler(parameter.setNextHandler(nullptr)));

    line = cleaned(std::move(line));
    // With the "#" erased, "#GHz" and "# GHz" give the same entries.
    line.erase(0, 1);
    const std::vector<std::string> entries = splitAtBlanks(line);
    // The options come in any order, and in any case; the reference resistance is "R" and a separate number. Each is
    // given once: of "RI MA" or "R 50 R 75", neither can be told to be the one meant.
    TouchstoneOptions options;
    // The enumerators start at 0, so -1 cannot be mistaken for a choice. After "# MHz S", given
    // holds 2 for the unit, 0 for the kind and -1 for the format, while options keeps
    // MagnitudeAngle. Without given, a stated GHz would look like the default, and "GHz MHz" would
    // pass.
    constexpr int32_t unset = -1;
    TouchstoneOptions given{unset, unset, unset, Variable()};
    bool resistanceGiven = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string entry = String::toLower(entries[i]);
        // R is handled ahead of the chain because it uses two entries, and the chain sees one at a
        // time; ++i below consumes the value.
        if (entry == "r") {
            if (i + 1 == entries.size())
                fail("The option R lacks its reference resistance");
            if (resistanceGiven)
                fail("The option line gives the reference resistance R twice");
            if (readNumber(entries[++i]) <= 0)
                fail("The reference resistance R must be above 0, and " + entries[i] + " is not");
            // readNumber has only checked the value; what is stored is the converter's reading of
            // the same text.
            options.referenceResistance = StringToVariableConverter()(entries[i], '.');
            resistanceGiven = true;
            continue;
        }
        // A fresh set for each entry shows which option the chain wrote: the one that is no longer
        // unset.
        TouchstoneOptions one{unset, unset, unset, Variable()};
        try {
            OptionsParameterHandler::forwardToNext(chain, entry, one);
        } catch (const std::exception&) {
            // "R50": the marker and its value run together.
            try {
                // "r50" leaves "50", a finite number, and so gets the advice "R 50". The refusal
                // is a std::runtime_error and passes the handler below, which catches the failed
                // reading of other entries such as "rx".
                if (entry.size() > 1 && entry.front() == 'r' && std::isfinite(readWholeDouble(entry.substr(1))))
                    refuseEntry(entries[i],
                                "is no option; write R and the reference resistance apart: R " + entries[i].substr(1));
            } catch (const std::logic_error&) {
            }
            refuseEntry(entries[i], "is no option of the Touchstone format, whose options are a frequency unit (Hz, "
                                    "kHz, MHz, GHz), a kind of parameter (S, Y, Z, H, G), a format (DB, MA, RI) and R "
                                    "followed by the reference resistance");
        }
        const std::pair<int32_t TouchstoneOptions::*, const char*> kinds[] = {
            {&TouchstoneOptions::frequencyUnit, "frequency units"},
            {&TouchstoneOptions::dataFormat, "formats"},
            {&TouchstoneOptions::parameterKind, "kinds of parameter"}};
        for (const auto& [member, kind] : kinds) {
            if (one.*member == unset)
                continue;
            // Naming the same value twice is accepted: "GHz GHz" passes and "GHz MHz" fails.
            if (given.*member != unset && given.*member != one.*member)
                fail(std::string("The option line names two ") + kind);
            given.*member = options.*member = one.*member;
        }
    }
    // The options hold for all data of the file, so that a second option line may only repeat the first.
    if (m_optionLineSeen &&
        !(options.frequencyUnit == m_options.frequencyUnit && options.dataFormat == m_options.dataFormat &&
          options.parameterKind == m_options.parameterKind &&
          options.referenceResistance == m_options.referenceResistance))
        fail("A second option line names other options than the first");
    // A second line is compared with its defaults filled in: after "# MHz" a bare "#" is refused,
    // because it means GHz.
    m_options = options;
    m_optionLineSeen = true;
}

// The checks run from general to particular: a complete keyword, no open [Reference] list, the
// version, no repetition, the right place. The branches at the end can therefore rely on all of
// these.
void TouchstoneParser::processKeywordLine(std::string line)
{
    line = cleaned(std::move(line));
    const auto [keyword, entries] = splitKeyword(line);
    if (keyword.empty())
        fail("A keyword lacks its closing \"]\"");
    if (m_referencesPending)
        fail("[Reference] lists fewer impedances than the file has ports");
    if (keyword == "version") {
        // The version is 1 until this keyword sets it to 2.0 or 2.1, so the last test also refuses
        // a second [Version], which returns before m_keywordsSeen is consulted.
        if (m_section != Section::Header || m_optionLineSeen || m_version != 1)
            fail("[Version] must come first");
        if (entries.size() != 1)
            fail("[Version] needs one number");
        m_version = readNumber(entries.front());
        if (m_version != 2.0 && m_version != 2.1)
            fail("[Version] names a version other than 2.0 and 2.1, the ones this reader knows");
        return;
    }
    if (m_version < 2)
        fail("[" + keyword + "] is a keyword of version 2, and the file does not begin with [Version] 2.0");

    const auto wholeNumber = [&, &entries = entries]() -> int64_t {
        if (entries.size() != 1)
            fail("[" + keyword + "] needs one whole number");
        const double value = readNumber(entries.front());
        // Up to 1e15 a double holds whole numbers exactly, so the cast loses nothing. "2.0" counts
        // as 2, and 0 passes, so a keyword that needs more must test for it.
        if (value < 0 || value != std::floor(value) || value > 1e15)
            fail("[" + keyword + "] needs a whole number, not " + entries.front());
        return static_cast<int64_t>(value);
    };
    // Each keyword of the header is given once; a second [Two-Port Data Order] would swap the data silently.
    if (keyword != "begin information" && keyword != "end information" && !m_keywordsSeen.insert(keyword).second)
        fail("[" + keyword + "] is given twice");
    // The matrix format, the data order and the references thus cannot change once records are
    // being read; place and pairsPerRecord depend on that.
    const bool network = m_section == Section::Network || m_section == Section::Noise;
    if (network && keyword != "noise data" && keyword != "end")
        fail("[" + keyword + "] must come before [Network Data]");

    if (keyword == "number of ports") {
        const int64_t stated = wholeNumber();
        if (stated != m_numberOfPorts)
            fail("The file states " + std::to_string(stated) + " ports, and " + std::to_string(m_numberOfPorts) +
                 " were given");
    } else if (keyword == "two-port data order") {
        if (m_numberOfPorts != 2)
            fail("[Two-Port Data Order] belongs to files of two ports");
        if (entries.size() != 1 || (entries.front() != "12_21" && entries.front() != "21_12"))
            fail("[Two-Port Data Order] must be 12_21 or 21_12");
        m_firstOrderIs12 = entries.front() == "12_21";
        m_orderStated = true;
    } else if (keyword == "number of frequencies") {
        m_statedFrequencies = wholeNumber();
        if (*m_statedFrequencies == 0)
            fail("[Number of Frequencies] must be at least 1");
    } else if (keyword == "number of noise frequencies") {
        m_statedNoiseFrequencies = wholeNumber();
    } else if (keyword == "reference") {
        m_references.clear();
        // Set before the entries are added, so that the list may start on the next line. With four
        // ports, "[Reference] 50 75" leaves it pending until the following data lines bring two
        // more values.
        m_referencesPending = true;
        addReferences(entries);
    } else if (keyword == "matrix format") {
        const std::string value = entries.size() == 1 ? String::toLower(entries.front()) : std::string();
        if (value == "full")
            m_matrixFormat = MatrixFormat::Full;
        else if (value == "lower")
            m_matrixFormat = MatrixFormat::Lower;
        else if (value == "upper")
            m_matrixFormat = MatrixFormat::Upper;
        else
            fail("[Matrix Format] must be Full, Lower or Upper");
    } else if (keyword == "mixed-mode order") {
        fail("Mixed-mode network data are not supported");
    } else if (keyword == "begin information") {
        m_section = Section::Information;
    } else if (keyword == "end information") {
        fail("[End Information] without [Begin Information]");
    } else if (keyword == "network data") {
        if (!m_optionLineSeen)
            fail("The option line must come before [Network Data]");
        if (m_numberOfPorts == 2 && !m_orderStated)
            fail("A file of two ports must state its [Two-Port Data Order]");
        if (!m_statedFrequencies)
            fail("[Number of Frequencies] must come before [Network Data]");
        if (!m_keywordsSeen.contains("number of ports"))
            fail("[Number of Ports] must come before [Network Data]");
        m_section = Section::Network;
    } else if (keyword == "noise data") {
        if (m_section != Section::Network)
            fail("[Noise Data] must follow the network data");
        // A frequency is expected exactly when no record is open, so this refuses a matrix that is
        // still incomplete.
        if (!m_frequencyExpected)
            fail("[Noise Data] comes within the record of a frequency");
        m_section = Section::Noise;
    } else if (keyword == "end") {
        // processLine ignores whatever follows.
        m_section = Section::End;
    } else {
        fail("[" + keyword + "] is no keyword of the Touchstone format");
    }
}

// Called for the entries beside the keyword and again for each data line while the list is
// pending. It clears m_referencesPending when there is one value per port.
void TouchstoneParser::addReferences(const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        if (m_references.size() == static_cast<size_t>(m_numberOfPorts))
            fail("[Reference] lists more impedances than the file has ports");
        const double reference = readNumber(entry);
        if (reference <= 0)
            fail("A reference impedance must be above 0, and " + entry + " is not");
        m_references.push_back(reference);
    }
    m_referencesPending = m_references.size() < static_cast<size_t>(m_numberOfPorts);
}

void TouchstoneParser::processDataLine(std::string line)
{
    const std::vector<std::string> entries = splitAtBlanks(cleaned(std::move(line)));
    if (entries.empty())
        return;
    // This comes before the section test, because the lines that continue a [Reference] list stand
    // in the header, where version 2 allows no other data.
    if (m_referencesPending)
        return addReferences(entries);
    if (m_version >= 2 && m_section == Section::Header)
        fail("Network data must follow [Network Data]");
    // Version 1 has no keyword to open its data, so the first data line does it.
    if (m_section == Section::Header)
        m_section = Section::Network;
    if (m_section == Section::Noise)
        return processNoiseNumbers(entries);

    for (size_t i = 0; i < entries.size(); ++i) {
        const double number = readNumber(entries[i]);
        // addNumber sets m_frequencyExpected again when the matrix is full, possibly in the middle
        // of a line.
        if (!m_frequencyExpected) {
            addNumber(number);
            continue;
        }
        // Two-port data read with a count of one show here: of the 9 numbers in the line, 3
        // complete the record, and the fourth would have to be a frequency.
        if (i != 0)
            fail("The record of a frequency must begin a line, so that the data do not fit " +
                 std::to_string(m_numberOfPorts) + " port(s)");
        if (number < 0)
            fail("A frequency cannot be negative, and " + entries[i] + " is");
        const auto& frequencies = m_frequencies.values;
        if (!frequencies.empty() && number <= frequencies.back().getDouble()) {
            // Version 1 has no keyword before the noise parameters of a two-port: they start where the frequency
            // stops growing.
            if (m_version < 2 && m_numberOfPorts == 2 && entries.size() == 5) {
                m_section = Section::Noise;
                return processNoiseNumbers(entries);
            }
            if (m_version < 2 && m_numberOfPorts == 2)
                fail("The frequencies must increase, and " + entries[i] +
                     " does not, nor is the line a noise record of five numbers");
            fail("The frequencies must increase, and " + entries[i] + " does not");
        }
        // The frequency is stored when its record opens and the matrix when it closes, so the two
        // lists match in length only between records.
        m_frequencies.values.emplace_back(number);
        m_frequencyExpected = false;
        m_pairIndex = 0;
    }
    // A record may run over several lines, but a pair may not.
    if (m_firstOfPair)
        fail("The line ends within a value pair");
}

// A line must hold exactly one record: a sixth number meets an empty record away from the start of
// the line, and fewer than five are refused at the end. The values are checked and dropped; the
// number of records and the last frequency are what remains.
void TouchstoneParser::processNoiseNumbers(const std::vector<std::string>& entries)
{
    if (m_numberOfPorts != 2)
        fail("Noise parameters belong to files of two ports");
    for (size_t i = 0; i < entries.size(); ++i) {
        const double number = readNumber(entries[i]);
        if (m_noiseRecord.empty() && i != 0)
            fail("A noise record must begin a line");
        m_noiseRecord.push_back(number);
        if (m_noiseRecord.size() < 5)
            continue;
        // The first record is exempt, because the initial 0 of m_lastNoiseFrequency is no
        // frequency that was read.
        if (m_noiseFrequencies > 0 && m_noiseRecord.front() <= m_lastNoiseFrequency)
            fail("The noise frequencies must increase");
        m_lastNoiseFrequency = m_noiseRecord.front();
        ++m_noiseFrequencies;
        m_noiseRecord.clear();
    }
    if (!m_noiseRecord.empty())
        fail("A noise record holds five numbers: frequency, minimum noise figure, magnitude and angle of the optimum "
             "reflection coefficient, and noise resistance");
}

// With three ports a full matrix has 9 pairs and a triangle, diagonal included, has 6.
uint32_t TouchstoneParser::pairsPerRecord() const
{
    const auto ports = static_cast<uint32_t>(m_numberOfPorts);
    return m_matrixFormat == MatrixFormat::Full ? ports * ports : ports * (ports + 1) / 2;
}

// Rows and columns count from 0. The pair must be below pairsPerRecord, or the place lies outside
// the matrix.
std::pair<uint32_t, uint32_t> TouchstoneParser::place(uint32_t pair) const
{
    const auto ports = static_cast<uint32_t>(m_numberOfPorts);
    switch (m_matrixFormat) {
    case MatrixFormat::Full:
        // Two ports list N11 N21 N12 N22, unless a version-2 file states the order 12_21.
        if (ports == 2 && !m_firstOrderIs12)
            return {pair % 2, pair / 2};
        return {pair / ports, pair % ports};
    case MatrixFormat::Lower: {
        uint32_t row = 0;
        // Row r of the lower triangle holds r + 1 pairs, and each step takes off one row. Pair 4
        // becomes 3 in row 1 and 1 in row 2, hence (2, 1).
        while (pair > row)
            pair -= ++row;
        return {row, pair};
    }
    case MatrixFormat::Upper: {
        uint32_t row = 0;
        // Row r of the upper triangle holds ports - r pairs and begins on the diagonal, which is
        // why row is added to the column. With three ports, pair 4 becomes 1 in row 1, hence (1,
        // 2).
        while (pair >= ports - row)
            pair -= ports - row++;
        return {row, row + pair};
    }
    }
    return {0, 0};
}

// The first number of a pair waits in m_firstOfPair until the second arrives. The two are stored
// as they stand, whatever the data format: under MagnitudeAngle the real part holds the magnitude
// and the imaginary part the angle, so a reader of the matrices needs getOptions too.
void TouchstoneParser::addNumber(double number)
{
    if (!m_firstOfPair) {
        m_firstOfPair = number;
        return;
    }
    const std::complex<double> value(*m_firstOfPair, number);
    m_firstOfPair.reset();
    const auto [row, column] = place(m_pairIndex);
    m_matrix.setValue(MatrixEntryPointer(row, column), value);
    // A triangle stands for a symmetric matrix.
    if (m_matrixFormat != MatrixFormat::Full)
        m_matrix.setValue(MatrixEntryPointer(column, row), value);
    if (++m_pairIndex < pairsPerRecord())
        return;
    const auto ports = static_cast<uint32_t>(m_numberOfPorts);
    m_quantity->addToValues(std::move(m_matrix));
    // The old matrix has been moved away, so the next record needs a new one of full size.
    m_matrix = GenericDataStructMatrix(ports, ports);
    m_frequencyExpected = true;
}

void TouchstoneParser::finish()
{
    // Hides the member of the same name, because these faults concern the file as a whole and the
    // number of its last line would mislead.
    const auto fail = [](const std::string& text) { throw std::runtime_error(text + "."); };
    if (m_referencesPending)
        fail("[Reference] lists fewer impedances than the file has ports");
    if (!m_frequencyExpected)
        fail("The file ends within the record of a frequency");
    if ((m_options.parameterKind == TouchstoneOptions::H || m_options.parameterKind == TouchstoneOptions::G) &&
        m_numberOfPorts != 2)
        fail(std::string("The hybrid parameters ") +
             TouchstoneOptions::parameterKindNames.at(static_cast<size_t>(m_options.parameterKind)) +
             " describe two ports, and the file is read with " + std::to_string(m_numberOfPorts));
    // The checks below rest on keywords that version 1 does not have.
    if (m_version < 2)
        return;
    if (m_section != Section::End)
        fail("A file of version 2 must end with [End]");
    if (m_statedFrequencies && static_cast<size_t>(*m_statedFrequencies) != m_frequencies.values.size())
        fail("[Number of Frequencies] states " + std::to_string(*m_statedFrequencies) + ", and the network data hold " +
             std::to_string(m_frequencies.values.size()));
    if (m_noiseFrequencies > 0 && !m_statedNoiseFrequencies)
        fail("Noise data of version 2 need [Number of Noise Frequencies] before them");
    // A stated count also binds a file without noise data, which then has to state 0.
    if (m_statedNoiseFrequencies && static_cast<size_t>(*m_statedNoiseFrequencies) != m_noiseFrequencies)
        fail("[Number of Noise Frequencies] states " + std::to_string(*m_statedNoiseFrequencies) +
             ", and the noise data hold " + std::to_string(m_noiseFrequencies));
}

} // namespace bv::datasetImport
