/*
 * Feeds small source texts with "@seq" comment commands to a SequenceDiaCfgParser and checks the
 * functions, diagrams and warnings that come out. The fixture writes the texts into a scratch
 * folder, parses that folder and takes the warnings from a log capture, with the folder's path cut
 * off so that the expected texts stay fixed. A call may name a function from another file, so
 * calls and diagrams are checked against the functions of the whole folder.
 */
#include "BVCore/Text/String.h"
#include "BVGui/SequenceDiagrams/SequenceDiaCfgParser.h"
#include "BVGui/tests/JsonForms.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace bv {

namespace {

using testing::ElementsAre;
using testing::Key;

class SequenceDiaParser : public testing::Test {
protected:
    void write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = folder.getPath() / name;
        // Names such as sub/b.cpp need their folder first, as an output stream does not create it.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed before the parser opens it.
        std::ofstream(path) << text;
    }

    void parse(SequenceDiaCfgParser::ParseFlags flags = {})
    {
        // With false the subfolders are searched too, and the empty extension list lets in files
        // such as "a" that have no extension.
        parser.parseDirectory(folder.getPath(), false, {}, {}, flags);
    }

    std::string withoutFolder(const std::string& text) const
    {
        return String::replace(text, folder.getPath().string() + "/", "");
    }

    // Empties the log as well, so a later check sees new messages alone.
    std::vector<std::string> takeWarnings()
    {
        std::vector<std::string> texts = log.takeTexts();
        for (std::string& text : texts)
            text = withoutFolder(text);
        return texts;
    }

    ScratchFolder folder{"sequence"};
    test::LogCapture log;
    SequenceDiaCfgParser parser;
};

TEST_F(SequenceDiaParser, CollectsFunctionsWithTheirCallsAcrossFiles)
{
    // A command may have one blank after the slashes, may be joined to seq as in seqcall, and may
    // use short keys. Commands behind code or after two blanks are skipped. No endfunc follows, so
    // the end of the file closes the function.
    write("a.cpp", R"(//@seq start name="Log in" func="log in"

    // @seq function name = "log in" lifeline="Client"
    code(); //@seq call ignored
    //  @seq call ignored
    //@seqcall check
    //@seq call func="check" txt=" a=b "
    //@seq self Open the window
    //@seq return true or false
)");
    // The line ends in CR LF, which must not get into the text. Its def becomes the text of the
    // call in a.cpp that states none.
    write("sub/b.cpp", "//@seq func name=\"check\" life=\"Server\" def=\"Check\"\r\n");
    parse();

    EXPECT_TRUE(log.isEmpty());
    // The contents are compared on a copy that went through JSON, so reading is covered along with
    // writing.
    const auto copy = test::readFrom<SequenceDiaCfgParser>(parser.toJson());
    EXPECT_EQ(copy.toJson(), parser.toJson());
    EXPECT_THAT(
        withoutFolder(copy.toJson()),
        testing::EndsWith(
            R"("Functions":[{"LifeLine":"Server","Name":"check","DefaultText":"Check","FilePath":"sub/b.cpp","LineNr":1,)"
            R"("ReturnValue":"","Calls":[]},{"LifeLine":"Client","Name":"log in","DefaultText":"","FilePath":"a.cpp",)"
            R"("LineNr":3,"ReturnValue":"true or false","Calls":[)"
            R"({"CallType":"SequenceDiaDirectCallCfg","Text":"Check","FunctionName":"check"},)"
            R"({"CallType":"SequenceDiaDirectCallCfg","Text":" a=b ","FunctionName":"check"},)"
            R"({"CallType":"SequenceDiaSelfCallCfg","Text":"Open the window"}]}],)"
            R"("Diagrams":[{"Name":"Log in","Function":"log in","FilePath":"a.cpp","LineNr":1}]})"));
}

TEST_F(SequenceDiaParser, ReadsOnlyTheFilesAskedFor)
{
    for (const char* name : {"a.CPP", "b.h", "c.hpp", "d", ".cpp", "sub/e.cpp", "build/f.cpp"})
        write(name, "");
    // Extensions are compared without regard to case, which admits a.CPP, b.h and sub/e.cpp. The
    // file named .cpp counts as having no extension, and build/ is ignored.
    parser.parseDirectory(folder.getPath(), false, {".cpp", ".H"}, IgnoreRules::parseFromText("build/"));
    EXPECT_EQ(parser.getFilesParsed(), 3u);
    // With true the search stays in the top folder, which holds five of the files. The count
    // starts anew with each run, or it would be 8.
    parser.parseDirectory(folder.getPath(), true, {}, {});
    EXPECT_EQ(parser.getFilesParsed(), 5u);
    EXPECT_ANY_THROW(parser.parseDirectory(folder.getPath() / "absent", false, {}, {}));
}

TEST_F(SequenceDiaParser, DropsMalformedAndRepeatedDefinitionsWithAWarning)
{
    // The comma in the first line becomes part of the next key, so the lifeline is missing and
    // that definition is dropped. A quoting mistake costs just its own pair: the A of the third
    // line is kept, and so is diagram D with its bare colour key.
    write("a", R"(//@seq func name="A", life="L"
//@seq selfcall Outside
//@seq func name="A" life="First" text="open
//@seq call text="No function"
//@seq endfunc
//@seq return 1
//@seq dia name="D" func="A" colour=
)");
    write("b", R"(//@seq func name="A" life="Second"
//@seq diagram name="D" func="B"
)");
    parse();

    std::vector<std::string> functions;
    // Relies on each message coming from a member of the parser: the prefix is cut by length, and
    // substr throws if the name is shorter.
    for (const LogMessage& message : log.getMessages())
        functions.push_back(message.getFunctionName().substr(std::string_view("bv::SequenceDiaCfgParser::").size()));
    EXPECT_THAT(functions, ElementsAre("parseFunctionLine", "parseFunctionLine", "parseFile", "getKeyValuePairs",
                                       "parseFunctionCallLine", "parseFile", "getKeyValuePairs", "parseDiagramLine",
                                       "finalizeFunction"));
    EXPECT_THAT(takeWarnings(),
                ElementsAre(R"(a::1: Unknown key ", life" in function definition. Ignoring...)",
                            "a::1: Invalid function definition. Missing required keys. Ignoring...",
                            "a::2: Ignoring 'seq selfcall' command outside of function",
                            R"(a::3: Missing closing quote for value of key "text")",
                            "a::4: Invalid call definition. Missing required keys. Ignoring...",
                            "a::6: Ignoring 'return' command outside of function",
                            R"(a::7: Missing opening quote for value of key "colour")",
                            R"(b::2: Diagram already defined { "Diagram": "D", "ExistingDefinition": "a::7" })",
                            R"(b::2: Function already defined { "Function": "A", "ExistingDefinition": "a::3" })"));
    EXPECT_EQ(parser.getSequenceFunctions().at("A").getLifeLine(), "First");

    // The log was emptied by takeWarnings, so parsing the same folder again must add nothing.
    parse(SequenceDiaCfgParser::SuppressWarnings);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SequenceDiaParser, RemovesWhatLeadsToAnUndefinedFunctionOrARecursion)
{
    // Each word is a function and those that it calls. H reaches J on two ways, which is no recursion.
    std::string text = "//@seq dia name=\"Good\" func=\"H\"\n//@seq dia name=\"Bad\" func=\"A\"\n";
    for (const std::string word : {"AJB", "BX", "CD", "DE", "ED", "FF", "GE", "HIJ", "IJ", "J"}) {
        // No endfunc is written, so the next func line has to close the function before it.
        text += "//@seq func life=\"L\" name=\"" + word.substr(0, 1) + "\"\n";
        for (const char callee : word.substr(1))
            text += std::string("//@seq call ") + callee + "\n";
    }
    write("a", text);
    parse();

    EXPECT_THAT(parser.getSequenceFunctions(), ElementsAre(Key("H"), Key("I"), Key("J")));
    EXPECT_THAT(parser.getSequenceDiagrams(), ElementsAre(Key("Good")));
    // B, D and F are removed with a warning of their own. A, C, E and G go without one, as each
    // calls a removed function: A calls B, C and E call D, and G calls E.
    EXPECT_EQ(parser.getInvalidFunctions(), 7u);
    EXPECT_EQ(parser.getInvalidDiagrams(), 1u);
    EXPECT_THAT(takeWarnings(), ElementsAre(R"(Function "B" calls undefined function "X". Removing function...)",
                                            R"(Detected recursive function call involving "D". Removing function...)",
                                            R"(Detected recursive function call involving "F". Removing function...)",
                                            R"(Diagram "Bad" references undefined function "A". Removing diagram...)"));
}

} // namespace

} // namespace bv
