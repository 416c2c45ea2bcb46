/*
 * Exercises the input widgets one at a time as a user would, with keys, clicks, the clipboard and
 * modal dialogs, and checks the text shown, the value held and the number of signals. Signal
 * counts matter as much as values here, since they show that repeated, refused or cancelled input
 * reports nothing. Dialog steps are handed to whenModal before the click that opens the dialog.
 * Where a widget updates itself later, the test waits for the condition instead of checking at
 * once.
 */
#include "BVCore/Color/Color.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/LinearGradientPainter2D.h"
#include "BVGui/Types/PathBrowseMode.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVWidgets/Colors/ColorPickButton.h"
#include "BVWidgets/Colors/Painter2DEditButton.h"
#include "BVWidgets/Controls/ComboButton.h"
#include "BVWidgets/Controls/DockWatcherAction.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Inputs/DoubleSpinBox.h"
#include "BVWidgets/Inputs/PathBrowseEdit.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Inputs/PopupTextEdit.h"
#include "BVWidgets/Inputs/SpinBox.h"
#include "BVWidgets/Inputs/TagListWidget.h"
#include "BVWidgets/Text/EntityNameValidator.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "Support/Widgets/WidgetTest.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>
#include <Qt>
#include <memory>

namespace bv::test {

using Inputs = WidgetTest;

TEST_F(Inputs, ASpinBoxReportsABurstOfChangesOnce)
{
    // Two steps up give 2, which the first Return reports at once. The second Return finds nothing
    // new. The last step gives 3 and is reported later without a Return, hence the wait. The two
    // reports combine to 2 * 10 + 3 = 23.
    const auto check = [](auto& box, auto signal) {
        QSignalSpy completed(&box, signal);
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Return, Qt::Key_Return, Qt::Key_Up})
            QTest::keyClick(&box, key);
        EXPECT_EQ(completed.size(), 1);
        ASSERT_TRUE(waitUntil([&] { return completed.size() == 2; }));
        EXPECT_EQ(completed[0][0].toInt() * 10 + completed[1][0].toInt(), 23);
    };
    SpinBox integers;
    check(integers, &SpinBox::valueChangeCompleted);
    DoubleSpinBox reals;
    check(reals, &DoubleSpinBox::valueChangeCompleted);
}

/// Types over the whole text of a number field, as a keyboard of the user's language sends the keys, each with its
/// text, and confirms it. A number that the field holds is taken and reported once; anything else stays as typed, is
/// refused with its reason, and changes nothing, also when the focus leaves.
template <typename Box, typename Number>
void expectTyped(Box& box, const QString& typed, const QString& reason, Number typedValue, Number start)
{
    WidgetTest::show(box);
    QSignalSpy completed(&box, &Box::valueChangeCompleted);
    box.setFocus();
    // The old text is selected and deleted first, so that the typed characters are the whole
    // content, also when nothing is typed.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Backspace);
    for (const QChar character : typed) {
        // The character travels as the text of the event, with no key code. QTest::keyClicks would
        // reduce it to Latin-1 and lose digits such as U+0661.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&box, &press);
    }
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.getInputErrorText(), reason) << typed.toStdString();
    if (reason.isEmpty()) {
        EXPECT_EQ(box.value(), typedValue) << typed.toStdString();
        EXPECT_EQ(completed.size(), 1) << typed.toStdString();
        return;
    }
    EXPECT_EQ(box.cleanText(), typed) << "kept as typed";
    EXPECT_TRUE(box.property("HasInputError").toBool()) << typed.toStdString();
    EXPECT_EQ(box.value(), start) << "while refused: " << typed.toStdString();
    // This spy starts after Return, so the single refusal it must count is the one caused by the
    // loss of focus.
    QSignalSpy refused(&box, &Box::inputRefused);
    box.clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(box.value(), start) << typed.toStdString();
    EXPECT_TRUE(completed.empty()) << typed.toStdString();
    EXPECT_EQ(box.cleanText(), typed) << "kept when the focus left";
    EXPECT_TRUE(box.property("HasInputError").toBool()) << typed.toStdString();
    ASSERT_EQ(refused.size(), 1) << typed.toStdString();
    EXPECT_EQ(refused.front().front().toString(), reason);
}

/// What a user types in a hurry into a whole-number field of 1 to 30 that holds 30.
TEST_F(Inputs, AWholeNumberFieldTakesItsRangeAndRefusesTheRestWithItsReason)
{
    const QString whole = "is not a whole number; write one from 1 to 30";
    // Each text is paired with the reason for its refusal, and an empty reason means that the
    // field takes it. Whole numbers may be written with an exponent or zero decimals: "2.5e1" is
    // taken as 25, while "1.5e0" is still 1.5 and refused.
    const std::pair<QString, QString> cases[] = {
        {"12", ""},
        {"+5", ""},
        {"1", ""},
        {"40", "\"40\" lies outside the range 1 to 30"},
        {"0", "\"0\" lies outside the range 1 to 30"},
        {"-3", "\"-3\" lies outside the range 1 to 30"},
        {"99999999999", "\"99999999999\" lies outside the range 1 to 30"},
        // The advice leads to a text that the field takes.
        {"1,5", "\"1,5\" uses a decimal comma and is not a whole number; write one such as 12"},
        {"12,0", "\"12,0\" uses a decimal comma; write 12"},
        // Read as the property grid reads a whole number.
        {"1e1", ""},
        {"2.5e1", ""},
        {"10.0", ""},
        {"1e2", "\"1e2\" lies outside the range 1 to 30"},
        {"1.5", "\"1.5\" " + whole},
        {"1.5e0", "\"1.5e0\" " + whole},
        {"1e", "\"1e\" " + whole},
        {"1.5.2", "\"1.5.2\" " + whole},
        {"abc", "\"abc\" " + whole},
        {"\u0661\u0662", "\"\u0661\u0662\" " + whole},
        {"", "\"\" " + whole},
    };
    for (const auto& [typed, reason] : cases) {
        // A new field for each text keeps an earlier value or error from reaching the next case.
        // It starts at 30, a value no accepted text yields, so an accepted text must really change
        // it.
        SpinBox box(1, 30, 30);
        expectTyped(box, typed, reason, static_cast<int>(typed.toDouble()), 30);
    }
}

/// The same for a field of numbers from -1 to 10 with 2 decimals that holds 2.5: a key that Qt would drop turned
/// "1.5.2" into 1.52 and "1.234" into 1.23.
TEST_F(Inputs, ANumberFieldTakesWhatItHoldsAndRefusesTheRestWithItsReason)
{
    const QString notANumber = "is not a number; write a number such as 1.5";
    // The reasons are told apart: "-1.01" keeps to the 2 decimals and fails for its range, while
    // "1.234" lies within the range and fails for its decimals.
    const std::pair<QString, QString> cases[] = {
        {"7.25", ""},
        {"-1", ""},
        {"+0.5", ""},
        {"2e-1", ""},
        {"1e1", ""},
        {"1e2", "\"1e2\" lies outside the range -1 to 10"},
        {"2.5e-1", "\"2.5e-1\" has more decimals than the 2 of this field"},
        {"12", "\"12\" lies outside the range -1 to 10"},
        {"-1.01", "\"-1.01\" lies outside the range -1 to 10"},
        {"1.234", "\"1.234\" has more decimals than the 2 of this field"},
        {"1,5", "\"1,5\" uses a decimal comma; write 1.5"},
        {"1.5.2", "\"1.5.2\" " + notANumber},
        {"1e", "\"1e\" " + notANumber},
        {"\u0661\u0662", "\"\u0661\u0662\" " + notANumber},
        {"", "\"\" " + notANumber},
    };
    for (const auto& [typed, reason] : cases) {
        DoubleSpinBox box(-1, 10, 2.5, 2);
        expectTyped(box, typed, reason, typed.toDouble(), 2.5);
    }
}

TEST_F(Inputs, AFullTextCanBeShortenedButNotLengthened)
{
    PlainTextEdit edit;
    edit.setMaxTextLength(5);
    edit.setValidator(std::make_unique<EntityNameValidator>());
    show(edit);
    // The validator drops the slash, and "abcde" then fills the 5 characters, so neither "f" nor
    // the Return gets in.
    QTest::keyClicks(&edit, "a/bcdef\r");
    EXPECT_EQ(edit.toPlainText(), "abcde");

    // Two backspaces leave "abc", which has room for 2 of the 3 pasted characters. The paste is
    // cut to "XY" and not refused as a whole.
    QTest::keyClicks(&edit, "\b\b");
    QApplication::clipboard()->setText("XYZ");
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.toPlainText(), "abcXY");

    // The first loss of focus reports the edits made above. The second follows no edit and must
    // stay silent.
    QSignalSpy finished(&edit, &PlainTextEdit::editingFinished);
    edit.clearFocus();
    edit.setFocus();
    edit.clearFocus();
    EXPECT_EQ(finished.size(), 1);

    edit.setMaxTextLength(0);
    edit.setFocus();
    // Ctrl+Return and the loss of focus after it may add one signal between them, which brings the
    // count to 2.
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ControlModifier);
    edit.clearFocus();
    EXPECT_EQ(finished.size(), 2);
}

TEST_F(Inputs, AComboButtonSignalsAnotherChoiceOnly)
{
    ComboButton button;
    button.setPlaceholderText("Choose");
    button.addItem("Iron", 26);
    EXPECT_TRUE(button.text() == "Choose" && button.font().italic());

    QSignalSpy changes(&button, &ComboButton::selectedItemChanged);
    // The first trigger moves from no choice to "Iron" and signals. The second picks the same
    // entry again and must not.
    for (int pick = 0; pick < 2; ++pick)
        button.menu()->actions().at(0)->trigger();
    // The button has one entry, so index 1 does not exist. The choice stays on "Iron" and no
    // signal is sent.
    button.setCurrentIndex(1);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(button.text() == "Iron" && !button.font().italic());
    EXPECT_EQ(button.getCurrentUserData(), 26);
}

TEST_F(Inputs, AColourIsTakenOnlyFromAnAcceptedDialog)
{
    ColorPickButton button(QColor(1, 2, 3, 4));
    button.setEditAlpha(true);
    QSignalSpy changes(&button, &ColorPickButton::colorChanged);
    // The dialog is cancelled first, with the new colour already set in it, so a colour taken
    // without acceptance would show up in the button's text. Only the second round may signal.
    for (const bool accept : {false, true}) {
        whenModal([accept](QWidget& modal) {
            auto& dialog = dynamic_cast<QColorDialog&>(modal);
            dialog.setCurrentColor({255, 128, 0, 64});
            // The call goes through QDialog because QColorDialog declares done as protected. The
            // flag converts to 0 for rejected and 1 for accepted.
            static_cast<QDialog&>(dialog).done(accept);
        });
        QTest::mouseClick(button.getPushButton(), Qt::LeftButton);
        EXPECT_EQ(button.getPushButton()->text(), accept ? "255; 128; 0; 64" : "1; 2; 3; 4");
    }
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(Inputs, ThePainterButtonSaysAsMuchAsFits)
{
    LinearGradientPainter2D gradient;
    gradient.addStop(0.25, Color(1, 2, 3));
    Painter2DEditButton button(&gradient);
    button.resize(200, 30);
    show(button);
    // At a width of 200 the button shows just the kind of painter, and the tool tip carries the
    // rest.
    EXPECT_EQ(button.getPushButton()->text(), "Linear");
    EXPECT_THAT(button.getPushButton()->toolTip().toStdString(),
                testing::EndsWith("Spread: Pad; Stop: 0.25 rgba(1, 2, 3, 255); "));

    // A plain colour reads as a colour property does.
    button.setPainter(std::make_unique<FillPainter2D>(4, 5, 6));
    button.resize(600, 30);
    // The text is renewed after a delay, so the test waits for it. Alpha is left out when the
    // colour is opaque and written as a fourth number otherwise, as with 128 below.
    EXPECT_TRUE(waitUntil([&] { return button.getPushButton()->text() == "4; 5; 6"; }));
    button.setPainter(std::make_unique<FillPainter2D>(Color(4, 5, 6, 128)));
    EXPECT_TRUE(waitUntil([&] { return button.getPushButton()->text() == "4; 5; 6; 128"; }));
}

TEST_F(Inputs, ThePathDialogOffersFilesWithoutADot)
{
    const ScratchFolder folder("browse");
    const QString path = QString::fromStdString(folder.getPath() / "Makefile");
    PathBrowseEdit edit(PathBrowseMode::WriteFile);
    edit.setFileFilter("All Files (*.*)");
    QSignalSpy changes(&edit, &PathBrowseEdit::pathChanged);
    whenModal([&](QWidget& modal) {
        // The pattern *.* would hide names without a dot, such as "Makefile", so the dialog has to
        // receive * in its place.
        EXPECT_EQ(dynamic_cast<QFileDialog&>(modal).nameFilters(), QStringList{"All Files (*)"});
        // The edit is found by the object name that Qt's own file dialog gives it, so this step
        // needs that dialog and not one of the platform.
        modal.findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog&>(modal).accept();
    });
    QTest::mouseClick(edit.getPushButton(), Qt::LeftButton);
    // The first Return confirms the unchanged path and must not signal. After "2" the second one
    // does, which makes 2 signals together with the dialog's.
    QTest::keyClicks(edit.getLineEdit(), "\r2\r");
    EXPECT_EQ(edit.getPath(), path + '2');
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(Inputs, APopupTextIsEditedInADialog)
{
    PopupTextEdit input("second");
    show(input);
    whenModal([](QWidget& dialog) {
        // The editor can get the keyboard focus only in an active window, and the keys below must
        // not be sent before it has it.
        dialog.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return dialog.findChild<TextEditor*>()->hasFocus(); }));
        // The cursor starts in front of the existing text, so "first" and a line break end up
        // before "second". Ctrl+S then accepts the dialog.
        QTest::keyClicks(dialog.findChild<TextEditor*>(), "first\r");
        QTest::keyClick(dialog.findChild<TextEditor*>(), Qt::Key_S, Qt::ControlModifier);
    });
    QTest::mouseClick(input.findChild<LineEdit*>(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return input.getText() == "first\nsecond"; }));
    // The one-line field shows the first line, and the dots tell that more follows.
    EXPECT_EQ(input.findChild<LineEdit*>()->text(), "first ...");
}

TEST_F(Inputs, TagsAreTypedRemovedAndStayOptions)
{
    TagListWidget list;
    QSignalSpy changes(&list, &TagListWidget::tagsChanged);
    // The repeated "a" is dropped, which leaves "a" and "b".
    list.setTags({"a", "b", "a"});
    show(list);
    auto* input = list.findChild<QComboBox*>();
    // Return on an empty field adds nothing, "x" is added, and "b" is a tag already. The tags are
    // then "a", "b" and "x", so the second tool button removes "b".
    QTest::keyClicks(input, "\rx\rb\r");
    QTest::mouseClick(list.findChildren<QToolButton*>().at(1), Qt::LeftButton);
    EXPECT_EQ(list.getTags(), (QStringList{"a", "x"}));
    // "b" is no longer a tag but still offered, next to "a" and "x". The 3 signals come from
    // setTags, the new "x" and the removal.
    EXPECT_EQ(input->count(), 3);
    EXPECT_EQ(input->currentText(), "");
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(Inputs, ADockActionMirrorsItsDockAndOutlivesIt)
{
    QMainWindow window;
    auto* dock = new QDockWidget("Output");
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    show(window);
    DockWatcherAction action;
    action.watch(dock);
    dock->close();
    EXPECT_FALSE(action.isChecked());
    action.trigger();
    EXPECT_TRUE(dock->isVisible() && action.isChecked());
    // The dock is deleted before its window, which Qt allows, as a child takes itself off its
    // parent. The trigger after it passes if the action no longer touches the dock.
    delete dock;
    action.trigger();
}

} // namespace bv::test
