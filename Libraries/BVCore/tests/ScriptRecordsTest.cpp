/*
 * Checks how entries in the comment header of a Python script are read, how event entries are
 * bound to function names, and how parameters for scripts pass through JSON. The analyser collects
 * entries by type with their line numbers and reports faulty lines; the event builder adds rules
 * of its own about names, duplicates and missing fields.
 */
#include "BVCore/Scripts/PythonHeaderAnalyser.h"
#include "BVCore/Scripts/PythonHeaderEventBuilder.h"
#include "BVCore/Scripts/PythonParameterBuilders.h"
#include "BVCore/Text/String.h"

#include <gmock/gmock.h>

using namespace bv;
using testing::MatchesRegex;

TEST(PythonHeader, EntriesAreTheSameWithEitherLineEnd)
{
    // Tags match in either case and with spaces around them, and text after the closing brace is
    // ignored. Outer keys lose their spaces and capitals, so " Default Value" becomes
    // "defaultvalue", while the nested "Re" stays. The blank line does not end the header but the
    // import does, so the last port is not read.
    const std::string script = "#!/usr/bin/python3\n"
                               "#@port: {\"Name\": \"In\", \"type\": \"in\"}\n"
                               "\n"
                               "#@ Property : {\" Default Value\": {\"Re\": 1.0}} in ohms\n"
                               "#@PORT: {}\n"
                               "import math\n"
                               "#@port: {\"name\": \"Too late\"}\n";
    for (const std::string& text : {script, String::replace(script, "\n", "\r\n")}) {
        PythonHeaderAnalyser analyser;
        EXPECT_TRUE(analyser.analysePythonScript(text)) << analyser.getAnalysisReport();

        const auto& ports = analyser.getEntriesOfType(PythonHeaderEntryType::Port);
        ASSERT_EQ(ports.size(), 2u);
        EXPECT_EQ(ports.front().details.toJson(), R"({"name":"In","type":"in"})");
        EXPECT_EQ(ports.back().lineNumber, 5);
        EXPECT_EQ(analyser.getEntriesOfType(PythonHeaderEntryType::Property).front().details.toJson(),
                  R"({"defaultvalue":{"Re":1.0}})");
    }
}

TEST(PythonHeader, EachFaultyLineIsReportedAndTheOthersAreRead)
{
    PythonHeaderAnalyser analyser;
    // One bad line makes the result false, though the valid fourth line is still collected.
    EXPECT_FALSE(analyser.analysePythonScript("#@ports : {}\n#@port: name\n#@port: {'name': 1}\n#@port: {}"));
    // The wording of the JSON errors is left open; line numbers and order are fixed.
    EXPECT_THAT(analyser.getAnalysisReport(),
                MatchesRegex("Line 1 had no supported entry type.\nException in reading line 2: [^\n]+\n"
                             "Exception in reading line 3: [^\n]+\n"));
    EXPECT_EQ(analyser.getEntriesOfType(PythonHeaderEntryType::Port).size(), 1u);
}

TEST(PythonHeader, EventsAreBoundOnce)
{
    PythonHeaderEventBuilder events;
    // "Item Deleted" and "itemdeleted" are the same event once normalised, and the first binding
    // wins. Duplicates and unsupported names are reported but do not make the call fail, unlike
    // the missing function below.
    EXPECT_TRUE(events.interpret(R"(#@event: {"name": "Item Deleted", "function": "first"}
#@event: {"name": "itemdeleted", "function": "second"}
#@event: {"name": "Lunch", "function": "third"})"));
    EXPECT_EQ(events.getFunctionName(PythonEventType::ItemDeleted), "first");
    EXPECT_FALSE(events.getFunctionName(PythonEventType::TaskStarted));
    EXPECT_EQ(events.getReport(),
              "Duplicate event type: itemdeleted. Skipping duplicates.\nUnsupported event type: lunch\n");

    PythonHeaderEventBuilder incomplete;
    EXPECT_FALSE(incomplete.interpret("\n#@event: {\"name\": \"TaskStarted\"}"));
    EXPECT_EQ(incomplete.getReport(), "Entry missing: function\nDetected in line: 2\n");
    EXPECT_FALSE(PythonHeaderEventBuilder().interpret("#@event: {name}"));
}

TEST(PythonParameter, BothPayloadsComeBackFromJson)
{
    const auto throughJson = [](const std::string& text) {
        JsonDocument document;
        document.fromJson(text);
        PythonParameter read;
        read.setFromJsonObject(document.getConstObject());
        return read;
    };

    // The three lengths of list take different forms: one value is written bare, several as an
    // array and none as an empty array. Extraction has to turn the bare 1 back into a list.
    const PyhonParameterBuilderGeneric::ValuesByName values = {{"a", {1}}, {"b", {2.5, "x"}}, {"c", {}}};
    const std::string generic = PyhonParameterBuilderGeneric::create("Block", values).toJson();
    EXPECT_EQ(generic, R"({"EntityName":"Block","AdditionalParam":{"a":1,"b":[2.5,"x"],"c":[]},"Type":"Generic"})");
    EXPECT_TRUE(PyhonParameterBuilderGeneric::extract(throughJson(generic)) == values);
    EXPECT_TRUE(PyhonParameterBuilderGeneric::extract(throughJson(R"({"EntityName":"","Type":""})")).empty());

    using Builder = PyhonParameterBuilderValueComparisons;
    const Builder::Comparisons comparisons = {{"f", "<", "2", "double", "Hz"}};
    EXPECT_TRUE(Builder::extract(throughJson(Builder::create("Table", comparisons).toJson())) == comparisons);
    // A payload of the other kind gives an empty result instead of an exception.
    EXPECT_TRUE(Builder::extract(throughJson(generic)).empty());
}
