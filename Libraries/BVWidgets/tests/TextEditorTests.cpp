/*
 * Exercises the text editor on a live widget: loading a long text in chunks and saving it, the
 * indentation aids, the marking of selected text and the search popup. The fixture shows the
 * editor once, so keys sent to the focused widget reach it, or the popup while that is open. Caret
 * and selection are set and read as plain positions in the document, which keeps the expectations
 * to pairs of numbers.
 */
#include "BVGui/Types/DocumentSyntax.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/TextEditor/TextEditorSearchPopup.h"
#include "Support/Widgets/WidgetTest.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <Qt>

namespace bv::test {

class TextEditors : public WidgetTest {
protected:
    TextEditors()
    {
        editor.resize(600, 300);
        show(editor);
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Anchor first, caret second; equal arguments just place the caret. selection() returns the
    // pair in the same order, so a selection made backwards has the larger number first.
    void select(int from, int to)
    {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }

    std::pair<int, int> selection() const { return {editor.textCursor().anchor(), editor.textCursor().position()}; }

    TextEditor editor;
};

// The text mixes characters of two, three and four bytes, so a chunk may end inside one, and
// no-break spaces, which Qt's toPlainText() would turn into ordinary blanks. Each line carries its
// own byte offset, so a lost or repeated part shows up in the comparison.
TEST_F(TextEditors, AChunkedTextIsSavedByteForByte)
{
    std::string text;
    while (text.size() < 352'400)
        text += "x = 'µ€𝄞'\u00a0# " + std::to_string(text.size()) + '\n';
    // Plays the part of the owner of the text: the editor asks with the offset where it wants to
    // go on, and gets the next piece from there.
    const auto send = [&](size_t start, size_t size) {
        TextEditorCfg config;
        config.setDocumentSyntax(DocumentSyntax::Python);
        config.setNextChunk(text, start, size);
        editor.setupFromConfig(config, true);
    };
    QObject::connect(&editor, &TextEditor::loadMoreRequested,
                     [&](size_t start) { send(start, TextEditorCfg::defaultChunkSize); });
    QObject::connect(&editor, &TextEditor::loadAllRequested, [&](size_t start) { send(start, text.size()); });
    auto* more = editor.findChild<QLabel*>("BV_TextEditor_ShowMoreLabel");
    auto* all = editor.findChild<QLabel*>("BV_TextEditor_ShowAllLabel");

    send(0, TextEditorCfg::defaultChunkSize);
    // The text comes to 352,414 bytes. After the first 102,400 about 250,014 are left, which is
    // 244.2 KB at 1024 bytes each.
    EXPECT_EQ(more->text() + all->text(), "Load next 100.0 KB...Load remaining 244.2 KB...");
    for (int chunk = 0; chunk < 2; ++chunk)
        QTest::mouseClick(more, Qt::LeftButton);
    // With three chunks loaded, less than one further chunk remains, so just the label for the
    // whole rest stays.
    EXPECT_FALSE(more->isVisible());
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_FALSE(all->isVisible() || editor.hasMoreToLoad() || editor.getContentChanged());
    // The text ends in a line break, so the last block is empty and the one before it must carry
    // the highlighting.
    EXPECT_FALSE(editor.document()->lastBlock().previous().layout()->formats().isEmpty());
    // Undo must not take back a loaded chunk; the comparison with the saved file would reveal it.
    press(Qt::Key_Z, Qt::ControlModifier);

    const ScratchFolder folder("editor");
    QFile file(folder.getPath() / "saved.py");
    ASSERT_TRUE(editor.saveToFile(file.fileName()) && file.open(QFile::ReadOnly));
    // Compared inside EXPECT_TRUE so that a failure does not print both long texts.
    EXPECT_TRUE(file.readAll().toStdString() == text);
    // A path below a regular file cannot be created, so saving has to report failure.
    EXPECT_FALSE(editor.saveToFile(file.fileName() + "/below"));

    QSignalSpy modifications(&editor, &TextEditor::modificationChanged);
    QSignalSpy saves(&editor, &TextEditor::saveRequested);
    // Nothing has been modified yet, so this first shortcut asks for no save; the one after typing
    // does.
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_X);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(modifications.size(), 1);
    EXPECT_EQ(saves.size(), 1);
}

// Home goes to the first character after the indentation, then from there to column 0. Tab fills
// up from column 6 to 8 with two blanks, Ctrl+D copies the line with them, and Return repeats the
// four blanks of indentation. In the read-only pass the caret still moves but the text stays as it
// was.
TEST_F(TextEditors, EditingAidsWorkButLeaveAReadOnlyTextAlone)
{
    editor.setNewLineWithSamePrefix(true);
    editor.setDuplicateLineShortcutEnabled(true);
    for (const bool readOnly : {false, true}) {
        editor.setPlainText("    ab");
        editor.setReadOnly(readOnly);
        select(6, 6);
        press(Qt::Key_Home, Qt::ShiftModifier);
        EXPECT_EQ(selection(), std::pair(6, 4));
        press(Qt::Key_Home);
        EXPECT_EQ(selection(), std::pair(0, 0));

        select(6, 6);
        press(Qt::Key_Tab);
        press(Qt::Key_D, Qt::ControlModifier);
        press(Qt::Key_Return);
        EXPECT_EQ(editor.toPlainText(), readOnly ? "    ab" : "    ab  \n    ab  \n    ");
    }
}

TEST_F(TextEditors, TheSelectedTextIsMarkedLiterally)
{
    editor.setReadOnly(true);
    // Each case selects the first characters of the text and counts the marks, the selected place
    // included. Case is ignored, while a dot or a bracket stands for itself: "a.c" does not mark
    // "abc". A single character or mere blanks mark nothing.
    const std::tuple<const char*, int, int> cases[] = {{"ab AB aB", 2, 3}, {"a.c abc a.c", 3, 2}, {"(a (a", 2, 2},
                                                       {"abab", 2, 1},     {"a a", 1, 0},         {"    ", 2, 0}};
    for (const auto& [text, length, marks] : cases) {
        editor.setPlainText(text);
        select(0, length);
        EXPECT_EQ(editor.extraSelections().size(), marks) << text;
    }
}

TEST_F(TextEditors, TheSearchFollowsTheTypingWrapsAndLeavesTheTextAlone)
{
    editor.setPlainText("abc ABC");
    press(Qt::Key_F, Qt::ControlModifier);
    // A QPointer turns null when the popup is destroyed, which is what the wait after Escape looks
    // for.
    const QPointer popup(editor.findChild<TextEditorSearchPopup*>());
    ASSERT_TRUE(popup && popup->isVisible());
    editor.resize(700, 300);
    // The popup keeps its distance from the right edge when the editor is resized: 700 - 25 - 350
    // puts it at x = 325.
    EXPECT_EQ(popup->geometry(), QRect(700 - 25 - 350, 2, 350, 30));

    QTest::keyClicks(QApplication::focusWidget(), "abc");
    EXPECT_EQ(selection(), std::pair(0, 3));
    // Typing has already selected the match at 0. The first Return stays on it, the next goes to
    // 4, and the third wraps to 0.
    for (const int start : {0, 4, 0}) {
        press(Qt::Key_Return);
        EXPECT_EQ(selection(), std::pair(start, start + 3));
    }
    QTest::mouseClick(popup->findChild<QPushButton*>("BV_TextEditSearchPopupFindButton"), Qt::LeftButton);
    EXPECT_EQ(selection(), std::pair(4, 7));

    press(Qt::Key_Escape);
    EXPECT_TRUE(editor.hasFocus());
    EXPECT_TRUE(waitUntil([&] { return !popup; }));
    EXPECT_EQ(editor.toPlainText(), "abc ABC");

    press(Qt::Key_F, Qt::ControlModifier);
    // The selected "ABC" is taken over as the search text, and the search then selects the match
    // at the start. The old popup must be gone by now, or its line edit might be found instead.
    EXPECT_EQ(editor.findChild<QLineEdit*>()->text(), "ABC");
    EXPECT_EQ(selection(), std::pair(0, 3));
}

} // namespace bv::test
