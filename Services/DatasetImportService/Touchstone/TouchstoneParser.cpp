#include "DatasetImportService/Touchstone/TouchstoneParser.h"

#include "BVCore/Text/EncodingConverters.h"
#include "BVCore/Text/EncodingGuesser.h"
#include "BVCore/Text/String.h"
#include "DatasetImportService/Touchstone/OptionsParameterHandler.h"

#include <algorithm>
#include <charconv>
#include <complex>
#include <stdexcept>

namespace bv::datasetImport {

namespace {

bool isBlank(std::string_view line)
{
    return std::ranges::all_of(line, [](unsigned char c) { return std::isspace(c) != 0; });
}

std::vector<std::string> splitAtBlanks(const std::string& line)
{
    std::vector<std::string> entries;
    size_t start = 0;
    while (start < line.size()) {
        const size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            entries.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

std::string toUtf8(std::string text)
{
    const ByteView bytes(text.data(), text.size());
    switch (EncodingGuesser()(bytes)) {
    case TextEncoding::ISO88591: return EncodingConverter_ISO88591ToUTF8()(bytes);
    case TextEncoding::UTF16_LE_BOM:
    case TextEncoding::UTF16_BE_BOM: return EncodingConverter_UTF16ToUTF8()(EncodingGuesser()(bytes), bytes);
    case TextEncoding::UTF8_BOM:
        if (text.size() > 2 && text.starts_with("\xEF\xBB\xBF"))
            text.erase(0, 3);
        return text;
    default: return text;
    }
}

/// A leading "+" is what strtod accepts and from_chars does not.
std::string_view withoutPlus(std::string_view text)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

} // namespace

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

double readLeadingDouble(std::string_view text)
{
    text = withoutPlus(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument)
        throw std::invalid_argument("invalid stod argument");
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("stod argument out of range");
    return value;
}

TouchstoneParser::TouchstoneParser(const std::string& /*fileName*/)
{}

void TouchstoneParser::analyse(std::string text, int32_t numberOfPorts)
{
    if (numberOfPorts < 1)
        throw std::runtime_error("A Touchstone file needs at least one port, not " + std::to_string(numberOfPorts) +
                                 ".");
    m_numberOfPorts = numberOfPorts;
    const auto ports = static_cast<uint32_t>(numberOfPorts);
    const auto lines = static_cast<size_t>(std::ranges::count(text, '\n'));
    m_quantity = std::make_unique<QuantityDescriptionMatrix>(MatrixEntryPointer(ports, ports), lines);
    m_matrix = GenericDataStructMatrix(ports, ports);

    text = toUtf8(std::move(text));
    size_t position = 0;
    while (const std::optional<std::string_view> line = String::nextLine(text, position))
        processLine(std::string(*line));
    m_quantity->optimizeMemory();
}

void TouchstoneParser::processLine(std::string line)
{
    if (isBlank(line))
        return;
    switch (line.front()) {
    case '!': return;
    case '#': processOptionLine(std::move(line)); return;
    case '[': processKeywordLine(line); return;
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

void TouchstoneParser::processOptionLine(std::string line)
{
    OptionsParameterHandlerFormat format;
    OptionsParameterHandlerFrequency frequency;
    OptionsParameterHandlerParameter parameter;
    OptionsParameterHandlerReference reference('R');
    OptionsParameterHandler* const chain =
        format.setNextHandler(frequency.setNextHandler(parameter.setNextHandler(reference.setNextHandler(nullptr))));

    removeComment(line);
    removeControlCharacters(line);
    line.erase(0, 1);

    // The reference resistance is "R" and a separate value, which the format puts at the end of the line.
    std::string pendingReference;
    for (const std::string& entry : splitAtBlanks(line)) {
        if (entry == "R") {
            pendingReference = "R";
        } else if (!pendingReference.empty()) {
            pendingReference += ' ' + entry;
            OptionsParameterHandler::forwardToNext(chain, pendingReference, m_options);
        } else {
            OptionsParameterHandler::forwardToNext(chain, String::toLower(entry), m_options);
        }
    }
}

void TouchstoneParser::processKeywordLine(const std::string& /*line*/)
{}

void TouchstoneParser::processDataLine(std::string line)
{
    removeComment(line);
    removeControlCharacters(line);
    m_firstOfPair.reset();
    for (const std::string& entry : splitAtBlanks(line)) {
        const double number = readLeadingDouble(entry);
        if (m_frequencyExpected) {
            m_entry = MatrixEntryPointer(0, 0);
            m_frequencies.values.emplace_back(number);
            m_frequencyExpected = false;
        } else {
            addNumber(number);
        }
    }
}

void TouchstoneParser::addNumber(double number)
{
    if (!m_firstOfPair) {
        m_firstOfPair = number;
        return;
    }
    m_matrix.setValue(m_entry, std::complex<double>(*m_firstOfPair, number));
    m_firstOfPair.reset();
    advanceEntryPointer();
}

void TouchstoneParser::advanceEntryPointer()
{
    const auto ports = static_cast<uint32_t>(m_numberOfPorts);
    // Version-1 two-port records are the one exception to row order: N11, N21, N12, N22.
    const bool columnFirst = ports == 2;
    uint32_t fast = columnFirst ? m_entry.getRow() : m_entry.getColumn();
    uint32_t slow = columnFirst ? m_entry.getColumn() : m_entry.getRow();
    if (++fast == ports) {
        fast = 0;
        ++slow;
    }
    if (slow == ports) {
        m_quantity->addToValues(std::move(m_matrix));
        m_matrix = GenericDataStructMatrix(ports, ports);
        m_frequencyExpected = true;
        fast = slow = 0;
    }
    m_entry = columnFirst ? MatrixEntryPointer(fast, slow) : MatrixEntryPointer(slow, fast);
}

} // namespace bv::datasetImport
