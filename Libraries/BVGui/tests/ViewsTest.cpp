/*
 * Checks the settings that describe views, visualisation requests and chunks of editor text,
 * mostly through their JSON forms. The cases centre on borders: unknown names, absent against
 * empty lists, changes that change nothing, and cuts inside multi-byte characters. Log captures
 * show which inputs are reported and which pass silently.
 */
#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVGui/Views/VisualisationTypes.h"
#include "BVGui/tests/JsonForms.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

namespace bv {

namespace {

using namespace test;
using testing::ElementsAre;
using View = WidgetViewBase;

TEST(WidgetViewBase, UnknownNamesFallBackAndCustomTypesLoseTheirNumber)
{
    LogCapture log;
    // The number 1500 is written as plain "Custom", so it cannot be read back. The flags come out
    // in a fixed order, not in the order in which they are combined here.
    View view("n", "t", View::ViewDockLocation::Right, static_cast<View::ViewType>(1500),
              View::NameAsTitle | View::ViewIsCloseable);
    EXPECT_EQ(view.toJson(), R"({"EntityName":"n","EntityID":0,"EntityVersion":0,"ViewTitle":"t","ViewType":"Custom",)"
                             R"("ViewFlags":["ViewIsCloseable","NameAsTitle"],"DockLocation":"Right"})");
    EXPECT_TRUE(log.isEmpty());

    view.setFromJsonObject(parsed(R"({"EntityName":"n","EntityID":0,"EntityVersion":0,"ViewTitle":"u","ViewType":"2D",)"
                                  R"("ViewFlags":["ViewIsSide","Wide"],"DockLocation":"Up"})")
                               .getConstObject());
    // The known flag survives beside the unknown one, and the dock location is no longer Right but
    // that of a view built without one.
    EXPECT_EQ(view, View("n", "u", View::ViewType::Custom, View::ViewIsSide));
    EXPECT_EQ(log.getMessages().at(0).getFunctionName(), "bv::WidgetViewBase::stringToViewType");
    EXPECT_THAT(log.takeTexts(), ElementsAre("Unknown view type \"2D\"", "Unknown view flag \"Wide\"",
                                             "Unknown view dock location \"Up\""));
}

TEST(VisualisationCfg, TellsAbsentViewFlagsFromEmptyOnes)
{
    VisualisationCfg request("UI.Table.Setup", false, {7}, true, true);
    request.setNextChunkStartIndex(9);
    const std::string start =
        R"({"SetAsActiveView":false,"OverWriteContent":true,"LoadNextChunkOnly":false,"NextChunkStartIndex":9,)"
        R"("VisualisingEntities":[7],"SupressViewHandling":true,"VisualisationType":"UI.Table.Setup","IsAppend":false,)";
    expectJsonForm(request, start + R"("CustomViewFlags":null})");
    // Flags that were never set are written as null, and a list set to empty as [], so a reader
    // can tell the two apart.
    request.setCustomViewFlags({});
    expectJsonForm(request, start + R"("CustomViewFlags":[]})");
}

TEST(VisualisationTypes, MarksOnlyRealChanges)
{
    using Types = VisualisationTypes;
    const LogCapture log;
    Types types(parsed("{}").getConstObject());
    EXPECT_TRUE(log.isEmpty());

    types.addTableVisualisation();
    // Setting an empty list for the first time is a change, because absent flags differ from empty
    // ones.
    types.setCustomViewFlags(Types::Table, {});
    EXPECT_TRUE(types.getVisualizationsModified() && types.getCustomViewFlagsModified());

    types.resetModified();
    types.addTableVisualisation();
    // Only Table is present, so removing the pair leaves it in place, whereas hasVisualisation
    // below is content with one of the two.
    types.removeVisualisation(Types::Table | Types::Plot1D);
    types.setCustomViewFlags(Types::Table, {});
    EXPECT_FALSE(types.getVisualizationsModified() || types.getCustomViewFlagsModified());
    EXPECT_TRUE(types.hasVisualisation(Types::Table | Types::Plot1D));

    types.addPDFVisualisation();
    types.setCustomViewFlags(Types::Table, View::ViewIsTool);
    // 514 is 2 for the table plus 512 for the PDF.
    expectJsonForm(types, R"({"VisualisationTypes":514,"CustomViewFlags":[{"Vis":2,"Flags":["ViewIsTool"]}]})");
    EXPECT_EQ(readFrom<Types>(types.toJson()), types);
}

// Feeds each next start index back in until nothing remains. The limit on the number of chunks
// ends the loop should the index ever stop advancing.
std::vector<std::string> splitIntoChunks(const std::string& text, uint64_t size)
{
    std::vector<std::string> chunks;
    TextEditorCfg editor;
    do {
        editor.setNextChunk(text, editor.getNextChunkStartIndex(), size);
        // Only a piece that follows another one counts as a chunk, so the first reports false.
        EXPECT_EQ(editor.getIsChunk(), !chunks.empty());
        EXPECT_EQ(editor.getRemainingSize(), text.size() - editor.getNextChunkStartIndex());
        chunks.push_back(editor.getPlainText());
    } while (editor.getHasMore() && chunks.size() <= text.size());
    return chunks;
}

TEST(TextEditorCfg, ChunksEndBetweenCharacters)
{
    EXPECT_THAT(splitIntoChunks("abcdef", 3), ElementsAre("abc", "def"));
    // Sizes are in bytes, and the characters take 1, 2, 3, 4 and 1. With a limit of 4, "aµ" fills
    // 3 and "€" no longer fits.
    EXPECT_THAT(splitIntoChunks("aµ€𝜋b", 4), ElementsAre("aµ", "€", "𝜋", "b"));
    // A character longer than the limit is still taken whole, as otherwise the split could not
    // advance.
    EXPECT_THAT(splitIntoChunks("aµ€𝜋b", 1), ElementsAre("a", "µ", "€", "𝜋", "b"));
    EXPECT_THAT(splitIntoChunks("aµ€𝜋b", UINT64_MAX), ElementsAre("aµ€𝜋b"));
    // These are UTF-8 continuation bytes without a lead byte. With no character border to be
    // found, the cut falls exactly at the limit.
    EXPECT_THAT(splitIntoChunks(std::string(10, '\xB0'), 5),
                ElementsAre(std::string(5, '\xB0'), std::string(5, '\xB0')));
}

TEST(TextEditorCfg, StartBeyondTheTextChangesNothing)
{
    TextEditorCfg editor;
    // Takes "cde" from index 2, which leaves the next start at 5 and one byte remaining.
    editor.setNextChunk("abcdef", 2, 3);
    editor.setDocumentSyntax(DocumentSyntax::Python);

    const LogCapture log;
    // In both calls the start equals the text size. Neither touches the chunk set above, and
    // together they log one message.
    editor.setNextChunk("", 0);
    editor.setNextChunk("abc", 3);
    EXPECT_THAT(log.getTexts(), ElementsAre("Start index is beyond the full text size."));
    EXPECT_THAT(
        readFrom<TextEditorCfg>(editor.toJson()).toJson(),
        testing::EndsWith(R"("Text":"cde","IsChunk":true,"HasMore":true,"NextChunkStart":5,"RemainingSize":1,)"
                          R"json("ReadOnly":false,"Syntax":"Python","FileExtensionsFilter":"All Files (*.*)"})json"));
}

} // namespace

} // namespace bv
