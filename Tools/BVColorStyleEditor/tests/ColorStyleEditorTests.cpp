/*
 * Drives the color style editor as a running tool and checks the text it generates, the registry
 * it applies to and the files it exports. The fixture writes a small base sheet and names it in
 * the settings before a test starts the tool. The tests then call the editor's slots in the order
 * a user would: load a built-in style, generate, apply. Applying changes the process-wide style,
 * so the fixture switches back to Bright when a test ends.
 */
#include "BVColorStyleEditor/ColorStyleEditor.h"
#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVWidgets/Containers/TabWidget.h"
#include "BVWidgets/Style/ColorStyle.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Toolkit/ToolTest.h"

#include <QFile>

namespace {

using testing::HasSubstr;

class ColorStyleEditorTest : public bv::test::ToolTest {
protected:
    ColorStyleEditorTest()
    {
        // The three rules use a color, a double and an int macro, and "Label Ink" is a name
        // without a built-in value.
        QFile base(path("base.bvssb"));
        EXPECT_TRUE(base.open(QIODevice::WriteOnly));
        base.write("QWidget { background: %color:Widget Background%; border: %double:Border Width%px; }\n"
                   "QSplitter::handle { width: %int:Splitter Handle Width%px; }\n"
                   "QLabel { color: %color:Label Ink%; }\n");
        // Closing flushes the text, so a later reader of the same path finds the complete file.
        base.close();
        settings()->setValue("ColorStlyeEditor.LastBaseExport", path("base.bvssb"));
    }

    // The current style outlives the test, and the first test expects to start from Bright.
    ~ColorStyleEditorTest() override { useStyle("Bright"); }

    static std::string generated(const ColorStyleEditor& editor)
    {
        return editor.getGeneratedEditor()->toPlainText().toStdString();
    }
};

TEST_F(ColorStyleEditorTest, StartsWithTheCurrentStyleAndItsGeneratedFileAppliesAtOnce)
{
    // The capture has to exist before the tool starts, because the message is logged during the
    // start.
    bv::test::LogCapture log(bv::INFORMATION_LOG);
    ColorStyleEditor& editor = start<ColorStyleEditor>();
    EXPECT_TRUE(log.contains("Color Style generated"));
    // A macro without a built-in value gets an entry of its own.
    EXPECT_TRUE(editor.getEntries().painters.contains("Label Ink"));
    EXPECT_THAT(generated(editor), testing::StartsWith("name:Bright\nfiles:[{"));
    EXPECT_THAT(generated(editor), HasSubstr("sheet:\nQWidget { background: rgba(255,255,255,255); border: "));

    // Loading a style leaves the generated text alone, so it still names Bright until
    // slotGenerate() runs.
    editor.slotDark();
    EXPECT_THAT(generated(editor), testing::StartsWith("name:Bright\n"));
    editor.slotGenerate();
    EXPECT_THAT(generated(editor), testing::StartsWith("name:Dark\n"));
    // "Label Ink" has no value in the style, so its entry comes out as opaque black.
    EXPECT_THAT(generated(editor), HasSubstr("QLabel { color: rgba(0,0,0,255); }"));
    editor.slotApplyAsCurrent();

    // The registry reads the file with a reader of its own.
    auto& styles = bv::GlobalColorStyle::instance();
    EXPECT_EQ(styles.getCurrentStyleName(), "Dark");
    EXPECT_EQ(styles.getCurrentStyle().getValue(bv::ColorStyleValueEntry::WidgetBackground).toColor(),
              QColor(0x1E, 0x1E, 0x1E));
    EXPECT_EQ(styles.getCurrentStyle().getInteger(bv::ColorStyleIntegerEntry::SplitterHandleWidth),
              editor.getEntries().integers.at("Splitter Handle Width"));

    const QString exported = path("Dark.bvcsf");
    ASSERT_TRUE(editor.exportColorStyle(exported));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without the Text flag, so this compares the bytes on disk, line ends
    // included.
    EXPECT_EQ(file.readAll().toStdString(), generated(editor));
    EXPECT_EQ(settings()->value("LastColorStyleEditorExportFile").toString(), exported);
    // A missing folder is not created; the export returns false.
    EXPECT_FALSE(editor.exportColorStyle(path("missing/Dark.bvcsf")));
}

TEST_F(ColorStyleEditorTest, TheBaseTabShowsUnsavedChangesUntilTheBaseIsWritten)
{
    ColorStyleEditor& editor = start<ColorStyleEditor>();
    EXPECT_EQ(editor.getTabs()->tabText(0), "Base");
    editor.getBaseEditor()->appendPlainText("QFrame { margin: %int:Gap%px; }");
    EXPECT_EQ(editor.getTabs()->tabText(0), "Base*");
    EXPECT_TRUE(editor.slotExportBase());
    EXPECT_EQ(editor.getTabs()->tabText(0), "Base");
    QFile base(path("base.bvssb"));
    ASSERT_TRUE(base.open(QIODevice::ReadOnly));
    EXPECT_THAT(base.readAll().toStdString(), HasSubstr("%int:Gap%"));

    // The new macro gets its entry at the next built-in style load.
    EXPECT_FALSE(editor.getEntries().integers.contains("Gap"));
    editor.slotBlue();
    EXPECT_EQ(editor.getEntries().integers.at("Gap"), 0);

    bv::test::LogCapture log;
    // One added blank is enough to count as a change, and the failed export must leave the star in
    // place.
    editor.getBaseEditor()->appendPlainText(" ");
    EXPECT_FALSE(editor.exportBase(path("missing/base.bvssb")));
    EXPECT_TRUE(log.contains("Failed to open file for writing. File: \""));
    EXPECT_EQ(editor.getTabs()->tabText(0), "Base*");

    editor.getGeneratedEditor()->setPlainText("");
    editor.slotApplyAsCurrent();
    editor.slotExport();
    EXPECT_THAT(log.takeTexts(), testing::Contains("No data to apply"));
}

TEST_F(ColorStyleEditorTest, EachBuiltInStyleOverTheRealBaseAppliesWholeWithEveryFileInPlace)
{
    // Replaces the path set by the fixture, which must happen before the tool starts.
    settings()->setValue(
        "ColorStlyeEditor.LastBaseExport",
        QString::fromStdString(bv::test::sourceFolder().string() + ColorStyleEditor::developerBasePath));
    ColorStyleEditor& editor = start<ColorStyleEditor>();
    auto& styles = bv::GlobalColorStyle::instance();
    // Starting from Bright, each style differs from the one before it, so a leftover name cannot
    // satisfy the name check.
    for (const auto& [load, name] :
         {std::pair{&ColorStyleEditor::slotDark, "Dark"}, std::pair{&ColorStyleEditor::slotBlue, "Blue"},
          std::pair{&ColorStyleEditor::slotBright, "Bright"}}) {
        (editor.*load)();
        editor.slotGenerate();
        // Cuts off the name and file list, so that only the sheet is measured and searched.
        // Without the marker, substr() throws and the test fails.
        const std::string sheet = generated(editor).substr(generated(editor).find("\nsheet:\n"));
        EXPECT_GT(sheet.size(), 10'000u) << name;
        for (const char* macro : {"%color:", "%file:", "%int:", "%double:"}) {
            EXPECT_THAT(sheet, testing::Not(HasSubstr(macro))) << name;
        }
        // Qt's complaints about the sheet fail the test through the fixture.
        editor.slotApplyAsCurrent();
        // Stops here on a mismatch, as the checks below would look at another style's files.
        ASSERT_EQ(styles.getCurrentStyleName(), name);
        EXPECT_EQ(styles.getCurrentStyle().getFiles().size(), 92u) << name;
        for (const auto& [entry, file] : styles.getCurrentStyle().getFiles()) {
            EXPECT_TRUE(QFile::exists(file)) << name << ": " << file.toStdString();
        }
    }
}

} // namespace
