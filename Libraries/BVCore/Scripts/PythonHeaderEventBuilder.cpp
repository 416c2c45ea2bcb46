/*
 * Turns the event entries of a script's header into a map from event to function name. A
 * PythonHeaderAnalyser splits the header first; complete entries are then bound, and the rest are
 * described in the report. Problems with other entry types do not affect the result.
 */
#include "BVCore/Scripts/PythonHeaderEventBuilder.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Scripts/PythonHeaderAnalyser.h"
#include "BVCore/Text/EnumTexts.h"

using namespace bv;

namespace {

// Both keys are in normalised form, because the analyser normalises member names before they are
// looked up here.
constexpr char nameKey[] = "name";
constexpr char functionKey[] = "function";

// Texts must be lower case without blanks, as names are normalised before the search: "Item
// Deleted" becomes "itemdeleted".
constexpr auto eventNames = makeEnumTexts<PythonEventType>({
    {PythonEventType::PropertyUpdated, "propertyupdated"},
    {PythonEventType::ItemDeleted, "itemdeleted"},
    {PythonEventType::TaskStarted, "taskstarted"},
    {PythonEventType::TaskFinished, "taskfinished"},
    {PythonEventType::TableFilterChanged, "tablefilterchanged"},
});

} // namespace

bool PythonHeaderEventBuilder::interpret(std::string_view script)
{
    // A fresh analyser for each call keeps entries of an earlier script from being bound again.
    PythonHeaderAnalyser analyser;
    // The returned value covers every entry type, so success is judged below from the event
    // entries and unreadable event lines alone.
    analyser.analysePythonScript(script);

    bool allBound = true;
    for (const auto& entry : analyser.getEntriesOfType(PythonHeaderEntryType::Event)) {
        if (isComplete(entry.details)) {
            bind(entry.details);
        } else {
            m_report += "Detected in line: " + std::to_string(entry.lineNumber) + "\n";
            allBound = false;
        }
    }
    for (const int32_t lineNumber : analyser.getUnreadableLines(PythonHeaderEntryType::Event)) {
        m_report += "Entry is not valid JSON.\nDetected in line: " + std::to_string(lineNumber) + "\n";
        allBound = false;
    }
    return allBound;
}

std::optional<std::string> PythonHeaderEventBuilder::getFunctionName(PythonEventType event) const
{
    const auto found = m_functions.find(event);
    return found != m_functions.end() ? std::optional(found->second) : std::nullopt;
}

bool PythonHeaderEventBuilder::isComplete(const JsonValue& details)
{
    // Goes on after the first missing key, so that the report names both if both are absent.
    bool complete = true;
    for (const std::string key : {nameKey, functionKey}) {
        if (!json::exists(details, key)) {
            m_report += "Entry missing: " + key + "\n";
            complete = false;
        }
    }
    return complete;
}

// Expects details that passed isComplete.
void PythonHeaderEventBuilder::bind(const JsonValue& details)
{
    const std::string name = PythonHeaderAnalyser::normalise(json::getString(details, nameKey));
    const auto event = eventNames.findValue(name);
    // The first binding wins, also across calls: "on_a" and then "on_b" for the same event leaves
    // "on_a".
    if (!event)
        m_report += "Unsupported event type: " + name + "\n";
    else if (!m_functions.emplace(*event, json::getString(details, functionKey)).second)
        m_report += "Duplicate event type: " + name + ". Skipping duplicates.\n";
}
