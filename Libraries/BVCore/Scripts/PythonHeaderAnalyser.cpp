/*
 * Walks the lines at the head of a script, picks those that begin with the entry marker, and files
 * each under its type. The word before the colon gives the type, the braces give the details as
 * JSON. A line that fails is noted in the report and does not stop the others.
 */
#include "BVCore/Scripts/PythonHeaderAnalyser.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Text/EnumTexts.h"
#include "BVCore/Text/String.h"

using namespace bv;

namespace {

constexpr std::string_view entryMarker = "#@";

constexpr auto typeWords = makeEnumTexts<PythonHeaderEntryType>({
    {PythonHeaderEntryType::Property, "property"},
    {PythonHeaderEntryType::Port, "port"},
    {PythonHeaderEntryType::Event, "event"},
});

// Parses from the first brace to the last closing one, so text around them is ignored: port:
// {"name": "V"} // input leaves {"name": "V"}. Errors are thrown for readEntry to record.
JsonDocument readDetails(std::string_view line)
{
    const size_t start = line.find('{');
    if (start == std::string_view::npos)
        throw std::runtime_error("The entry has no details in braces.");
    line.remove_prefix(start);
    if (const size_t end = line.rfind('}'); end != std::string_view::npos)
        line = line.substr(0, end + 1);

    JsonDocument written;
    if (const rapidjson::ParseResult result = written.parse(line); result.IsError())
        throw std::runtime_error(json::toErrorString(result));

    // Copies the members under normalised names, so that "Name" in a script is found as "name".
    JsonDocument details;
    for (const auto& member : written.getConstObject())
        details.add(PythonHeaderAnalyser::normalise(member.name.GetString()), member.value);
    return details;
}

} // namespace

bool PythonHeaderAnalyser::analysePythonScript(std::string_view script)
{
    // Only the report starts afresh; the collected entries stay.
    m_report.clear();
    int32_t lineNumber = 0;
    for (std::string_view line : String::split(script, '\n')) {
        ++lineNumber;
        // Without this, an empty line ending in CR LF would look like code and end the header.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // A line of blanks is not empty, and so ends the header.
        if (!line.empty() && !line.starts_with('#'))
            break;
        if (line.starts_with(entryMarker))
            readEntry(line.substr(entryMarker.size()), lineNumber);
    }
    return m_report.empty();
}

std::string PythonHeaderAnalyser::normalise(std::string_view word)
{
    std::string normalised = String::toLower(word);
    String::removeControlCharacters(normalised);
    String::removeWhitespaces(normalised);
    return normalised;
}

void PythonHeaderAnalyser::readEntry(std::string_view line, int32_t lineNumber)
{
    // Without any colon the whole line is taken as the type word. "Port : {...}" gives "port".
    const auto type = typeWords.findValue(normalise(line.substr(0, line.find(':'))));
    if (!type) {
        m_report += "Line " + std::to_string(lineNumber) + " had no supported entry type.\n";
        return;
    }

    Lines& lines = m_lines[static_cast<size_t>(*type)];
    try {
        lines.entries.push_back({lineNumber, readDetails(line)});
    } catch (const std::exception& error) {
        // The type was known, so the line is also kept under it, for callers interested in that
        // type alone.
        lines.unreadable.push_back(lineNumber);
        m_report += "Exception in reading line " + std::to_string(lineNumber) + ": " + error.what() + "\n";
    }
}
