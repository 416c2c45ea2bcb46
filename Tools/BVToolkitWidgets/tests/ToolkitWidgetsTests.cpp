/*
 * Checks the JSON tree with its filter, copying and export, then the JSON editor and the graphics
 * view. The tree's slots and the export by path are called directly, so no mouse click or file
 * dialog is needed, and the log is captured only around the calls whose messages matter.
 */
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkitWidgets/AdvancedJsonTree.h"
#include "BVToolkitWidgets/ExportableGraphicsView.h"
#include "BVToolkitWidgets/JSONEditor.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/JsonTree/JsonTreeWidget.h"
#include "BVWidgets/JsonTree/JsonTreeWidgetNode.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace {

using testing::ElementsAre;

class ToolkitWidgetsTest : public bv::test::WidgetTest {};

TEST_F(ToolkitWidgetsTest, ExportWritesTheShownDocumentAsItWasGiven)
{
    const bv::ScratchFolder folder("json-tree");
    // Picked to show any change on the way: "z" stands before "a", the UID is the largest unsigned
    // 64-bit number, and 1.0 must not turn into 1.
    const std::string source = R"({"z":1,"a":{"UID":18446744073709551615,"x":1.0},"list":[true,null,"t"]})";
    bv::JsonDocument document;
    ASSERT_TRUE(document.fromJson(source));
    bv::AdvancedJsonTree tree;
    tree.setFromJsonDocument(document);
    // A filter text is entered so that the comparison below also shows that the export pays no
    // heed to it.
    tree.getFilterEdit()->setText("UID");

    const QString path = QString::fromStdString((folder.getPath() / "info.json").string());
    ASSERT_TRUE(tree.exportToFile(path));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), source);

    bv::test::LogCapture log;
    // The folder "no" does not exist, so the file cannot be opened.
    EXPECT_FALSE(tree.exportToFile(QString::fromStdString((folder.getPath() / "no/info.json").string())));
    EXPECT_TRUE(log.contains("Could not open file for writing"));
}

TEST_F(ToolkitWidgetsTest, TheFilterWaitsForTypingToStopAndAValueIsCopied)
{
    bv::JsonDocument document;
    ASSERT_TRUE(document.fromJson(R"({"name":"Ada","size":42})"));
    bv::AdvancedJsonTree tree;
    tree.setFromJsonDocument(document);
    // Each text arrives while the wait for the one before is still running, and the timer has to
    // stay active throughout.
    for (const char* text : {"s", "si", "siz"}) {
        tree.getFilterEdit()->setText(text);
        EXPECT_TRUE(tree.getFilterTimer().isActive());
        EXPECT_EQ(tree.getFilterTimer().interval(), 500);
    }
    ASSERT_TRUE(waitUntil([&] { return !tree.getFilterTimer().isActive(); }));

    bv::test::LogCapture log(bv::ERROR_LOG);
    // StringRef only points to its text, which is fine for a literal, as that outlives the value.
    const bv::JsonValue value(rapidjson::StringRef("Ada"));
    bv::JsonTreeWidgetNode node("name", value);
    tree.slotNodeDoubleClicked(0, &node);
    // Column 0 holds the name, so a double click there copies and logs nothing.
    EXPECT_TRUE(log.isEmpty());
    tree.slotNodeDoubleClicked(1, &node);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), node.getValue());
    EXPECT_THAT(log.takeTexts(), ElementsAre("Copied value to clipboard: " + node.getValue().toStdString()));
}

TEST_F(ToolkitWidgetsTest, EditorTabsAreFourBlanksWide)
{
    JSONEditor editor;
    EXPECT_TRUE(editor.font().fixedPitch());
    // Measured with the font that the editor really has, so the check does not depend on Consolas
    // being installed.
    EXPECT_DOUBLE_EQ(editor.tabStopDistance(), 4 * QFontMetrics(editor.font()).horizontalAdvance(' '));

    ExportableGraphicsView view;
    EXPECT_EQ(view.getViewWidget(), view.getViewWidget());
    EXPECT_EQ(view.getGraphicsView()->parentWidget(), view.getViewWidget());
}

} // namespace
