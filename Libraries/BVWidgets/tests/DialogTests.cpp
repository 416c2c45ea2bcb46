/*
 * Operates the dialogs through key presses and mouse clicks and checks the result they return, the
 * values they hold and the reasons they show. Because showDialog() blocks, DialogUse::run()
 * registers the steps first and they are carried out while the dialog is modal. What the steps
 * observe is either checked on the spot or stored in locals that are checked once run() has
 * returned. Many tests run one dialog several times, so edits and results of an earlier run are
 * part of what the next one starts from.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/Painters/RadialGradientPainter2D.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Dialogs/CreateProjectDialog.h"
#include "BVWidgets/Dialogs/MessageBoxManager.h"
#include "BVWidgets/Dialogs/MessageDialog.h"
#include "BVWidgets/Dialogs/ModelLibraryDialog.h"
#include "BVWidgets/Inputs/DoubleSpinBox.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialog.h"
#include "BVWidgets/PropertyDialogs/ApplicationPropertiesManager.h"
#include "BVWidgets/PropertyDialogs/OnePropertyDialog.h"
#include "BVWidgets/PropertyDialogs/PropertyDialog.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"
#include "BVWidgets/PropertyInputs/PropertyInputInt.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "PropertyEditingTest.h"
#include "Support/Logging/LogCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace bv {

// Adds to the property editing fixture what these tests share: running a dialog with steps, taking
// pictures in two styles, and finding pages, fields and combo box texts.
class DialogUse : public test::PropertyEditingTest {
protected:
    // Returns what showDialog() returns. The steps have to be registered before that call, since
    // nothing after it runs until the dialog has closed. They are copied into the callback, while
    // the locals they refer to stay alive in the waiting test.
    Dialog::DialogResult run(Dialog& dialog, const std::function<void()>& steps)
    {
        whenModal([steps](QWidget& window) {
            show(window);
            steps();
        });
        return dialog.showDialog();
    }

    // Leaves the "Bright" style active, since that is the last one set; steps that follow in the
    // same test run with it.
    static void screenshotInBothStyles(QWidget& dialog, const QString& name)
    {
        for (const QString style : {"Dark", "Bright"}) {
            useStyle(style.toStdString());
            screenshot(dialog, name + "-" + style);
        }
    }

    // Clicks the page's entry as a user would, so the dialog may also refuse to leave the current
    // page. The path joins the page names with slashes, as in "Solver/Limits".
    static void openPage(const PropertyDialog& dialog, const QString& path)
    {
        auto* tree = dialog.findChild<TreeWidget*>("BV_W_TreeWidgetFilterTemplateTree");
        // An item below a collapsed parent has no rectangle on screen, and the click would miss
        // it.
        tree->expandAll();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->findItem(path)).center());
    }

    // The field is looked up at each call, because opening another page changes the items in the
    // grid. The page shown must have at least one property.
    static QWidget* firstField(const PropertyDialog& dialog)
    {
        return dialog.getPropertyGrid()->getAllItems().front()->getInput()->getQWidget();
    }

    static QStringList itemsOf(const QComboBox* box)
    {
        QStringList texts;
        for (int index = 0; index < box->count(); ++index)
            texts.append(box->itemText(index));
        return texts;
    }
};

// A button pressed while closing is refused must not decide a later result: "Ok" is refused first,
// Escape closes afterwards, and the answer has to be Cancel. The same dialog is then run twice
// more to show that no result is carried from one run to the next.
TEST_F(DialogUse, ARefusedCloseLeavesNoResultBehind)
{
    Dialog dialog;
    dialog.generateDefaultButtons({Dialog::Ok, Dialog::Cancel});
    bool mayClose = false;
    // The signal passes its flag by reference, so the listener can veto the closing. The
    // connection outlasts the first run, but mayClose is true from then on.
    QObject::connect(&dialog, &Dialog::closingDialog, [&](bool& continueClose) { continueClose = mayClose; });
    EXPECT_EQ(Dialog::Cancel, run(dialog, [&] {
                  press(dialog, "Ok");
                  QTest::keyClick(&dialog, Qt::Key_Escape);
                  EXPECT_TRUE(dialog.isVisible());
                  mayClose = true;
                  QTest::keyClick(&dialog, Qt::Key_Escape);
                  EXPECT_FALSE(dialog.isVisible());
              }));
    EXPECT_EQ(run(dialog, [&] { press(dialog, "Ok"); }), Dialog::Ok);
    EXPECT_EQ(run(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }), Dialog::Cancel);
}

TEST_F(DialogUse, TakesItsDescriptionAndFollowsADrag)
{
    DialogCfg config("Export", DialogCfg::DragAnywhere);
    // A size of -1 leaves that direction open: the minimum applies to the width only and the
    // initial size to the height only.
    config.setMinSize(200, -1);
    config.setInitialSize(-1, 300);
    Dialog dialog(config);
    show(dialog);
    EXPECT_EQ(std::pair(dialog.minimumWidth(), dialog.height()), std::pair(200, 300));

    const QPoint start = dialog.pos();
    QTest::mousePress(&dialog, Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(&dialog, {40, 30});
    // The pointer went from (10,10) to (40,30) inside the dialog, so the dialog moves by (30,20).
    // After that the pointer is at (10,10) of the dialog again, which is where the button is
    // released.
    EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, {10, 10});
    EXPECT_FALSE(dialog.getDialogState().has(Dialog::DialogState::MousePressed));
}

// Edits made on several pages must all arrive in the result, although the grid shows one page at a
// time.
TEST_F(DialogUse, APropertyDialogReturnsTheEditsOfAllPages)
{
    PropertyDialogCfg config;
    config.setFlag(DialogCfg::CancelIfUnchanged);
    config.addRootGroup("Mesh")->addProperty<PropertyInt>("Order", 1);
    config.addRootGroup("Solver")->addChildGroup("Limits")->addProperty<PropertyInt>("Steps", 10,
                                                                                     PropertyBase::GroupChanges);
    PropertyDialog dialog(config);
    // With CancelIfUnchanged, confirming without an edit counts as Cancel. The run after this one
    // makes real changes and gets Ok.
    EXPECT_EQ(run(dialog, [&] { press(dialog, "Confirm"); }), Dialog::Cancel);

    EXPECT_EQ(Dialog::Ok, run(dialog, [&] {
                  typeOver(firstField(dialog), "2");
                  openPage(dialog, "Solver/Limits");
                  screenshotInBothStyles(dialog, "property-dialog");
                  openPage(dialog, "Mesh");
                  // The page was left and opened again, so the 2 must come from what the dialog
                  // has kept and not from the configured 1.
                  EXPECT_EQ(firstField(dialog)->property("value"), 2);
                  // "Solver" has no property of its own. Its page shows those of its child group,
                  // so the 50 typed here arrives at "Solver/Limits/Steps".
                  openPage(dialog, "Solver");
                  enter(firstField(dialog), "50");
              }));
    const PropertyGridCfg result = dialog.createConfiguration().getGridConfig();
    EXPECT_EQ(dynamic_cast<PropertyInt&>(*result.findPropertyByPath("Mesh/Order")).getValue(), 2);
    EXPECT_EQ(dynamic_cast<PropertyInt&>(*result.findPropertyByPath("Solver/Limits/Steps")).getValue(), 50);
    EXPECT_EQ(dialog.getChangedProperties().size(), 2u);
}

// Types a series of filter texts into one open dialog and compares, after each, the selected page,
// the properties in the grid and the pages still listed.
TEST_F(DialogUse, TheFilterShowsThePageFound)
{
    PropertyDialogCfg config;
    PropertyGroup* appearance = config.addRootGroup("Appearance");
    appearance->addProperty<PropertyInt>("Color Style", 1);
    appearance->addProperty<PropertyInt>("Font Size", 10);
    PropertyGroup* viewer = config.addRootGroup("Viewer");
    PropertyGroup* grid = viewer->addChildGroup("Grid");
    grid->addProperty<PropertyInt>("Lines", 5);
    grid->addProperty<PropertyInt>("Color", 3);
    viewer->addChildGroup("Lighting")->addProperty<PropertyInt>("Intensity", 80);
    PropertyDialog dialog(config);
    show(dialog);
    auto* search = dialog.findChild<LineEdit*>("BV_W_TreeWidgetFilterTemplateLineEdit");
    auto* tree = dialog.findChild<TreeWidget*>("BV_W_TreeWidgetFilterTemplateTree");
    // The selected page by its path, the properties that the grid shows, and the pages that the tree lists.
    using Result = std::tuple<std::string, std::vector<std::string>, std::vector<std::string>>;
    const std::vector<std::string> everyPage{"Appearance", "Viewer", "Viewer/Grid", "Viewer/Lighting"};
    // Reads the three parts from the widgets. The path is built by climbing from the selected item
    // to its root; with nothing selected value(0) is null and the path stays empty.
    const auto result = [&] {
        QStringList path;
        const QTreeWidgetItem* selected = tree->selectedItems().value(0);
        for (const QTreeWidgetItem* entry = selected; entry; entry = entry->parent())
            path.prepend(entry->text(0));
        std::vector<std::string> shown;
        for (const PropertyGridItem* item : dialog.getPropertyGrid()->getAllItems())
            shown.push_back(item->getPropertyData().getPropertyName());
        std::vector<std::string> listed;
        for (const std::string& page : everyPage)
            if (!tree->findItem(QString::fromStdString(page))->isHidden())
                listed.push_back(page);
        return Result(path.join('/').toStdString(), shown, listed);
    };

    // Each text is searched for after the one before it.
    const std::pair<const char*, Result> cases[] = {
        {"light", {"Viewer/Lighting", {"Intensity"}, {"Viewer", "Viewer/Lighting"}}},
        {"GRID", {"Viewer/Grid", {"Lines", "Color"}, {"Viewer", "Viewer/Grid"}}},
        // The page shown is kept while the filter still finds it.
        {"r", {"Viewer/Grid", {"Lines", "Color"}, {"Appearance", "Viewer", "Viewer/Grid"}}},
        {"app", {"Appearance", {"Color Style", "Font Size"}, {"Appearance"}}},
        {"nothing like it", {"", {}, {}}},
        {"", {"Appearance", {"Color Style", "Font Size"}, everyPage}},
    };
    // The order of the cases matters. "light" leaves only the lighting page, "GRID" hides that one
    // and moves on to the grid page, "r" matches three pages and keeps the selection, and the
    // empty text after a search without matches goes back to the first page.
    for (const auto& [text, expected] : cases) {
        search->setText(text);
        EXPECT_EQ(result(), expected) << text;
    }

    // A value typed on a page found is kept once the filter is cleared.
    search->setText("grid");
    // The value is typed without a confirming Return, so clearing the filter must not discard an
    // edit that is still in progress.
    typeOver(firstField(dialog), "7");
    search->clear();
    EXPECT_EQ(result(), Result("Viewer/Grid", {"Lines", "Color"}, everyPage));
    EXPECT_EQ(dynamic_cast<PropertyInt&>(
                  *dialog.createConfiguration().getGridConfig().findPropertyByPath("Viewer/Grid/Lines"))
                  .getValue(),
              7);
}

TEST_F(DialogUse, ReturnConfirmsTheValueJustTyped)
{
    OnePropertyDialogCfg config("Refine", std::make_unique<PropertyInt>("Passes", 1));
    config.setFlag(DialogCfg::CancelIfUnchanged);
    OnePropertyDialog dialog(config);
    EXPECT_EQ(run(dialog, [&] { press(dialog, "Confirm"); }), Dialog::Cancel);
    // A single Return has to do both: take over the 4 that is still being typed and confirm the
    // dialog. If it only confirmed, the value would still be 1 and the answer Cancel.
    EXPECT_EQ(run(dialog, [&] { enter(dialog.findChild<QSpinBox*>(), "4"); }), Dialog::Ok);
    EXPECT_EQ(dialog.getCurrentValue(), 4);
}

TEST_F(DialogUse, ATextThatIsNoWholeNumberIsNotConfirmedInPlaceOfOne)
{
    // The field turns red for these; confirming them once closed the dialog and answered 0, which the asker then
    // refused as a value nobody typed. The dialog stays, says why, and takes a whole number typed after it.
    const std::pair<QString, QString> cases[] = {{"2,5", "decimal comma"},
                                                 {"2.5", "not a whole number"},
                                                 {"two", "not a whole number"},
                                                 {"", "not a whole number"},
                                                 {"0", "outside the range"}};
    // Each text gets a new dialog with a minimum of 1, so "0" is a whole number but too small.
    // After the refusal a 3 is entered in the same field and must be accepted.
    for (const auto& [text, reason] : cases) {
        OnePropertyDialogCfg config("Ports", std::make_unique<PropertyInt>("Number of Ports:", 2, 1,
                                                                           std::numeric_limits<int>::max(),
                                                                           PropertyBase::AllowCustomValues));
        OnePropertyDialog dialog(config);
        QString shown;
        bool stayed = false;
        const Dialog::DialogResult result = run(dialog, [&] {
            auto* field = dialog.findChild<QLineEdit*>();
            typeOver(field, text);
            // Typing an empty text presses no key, so the old content has to be deleted
            // explicitly.
            if (text.isEmpty())
                QTest::keyClick(field, Qt::Key_Backspace);
            press(dialog, "Confirm");
            stayed = dialog.isVisible();
            // The reason is recognised by the field's name in a visible label. If several labels
            // contain it, the last one found is kept.
            for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->isVisible() && label->text().contains("Number of Ports:"))
                    shown = label->text();
            }
            // The field is used again only if the dialog is still open; otherwise the test goes on
            // to report that it has closed.
            if (stayed)
                enter(field, "3");
        });
        EXPECT_TRUE(stayed) << text.toStdString();
        EXPECT_TRUE(shown.contains(reason)) << text.toStdString() << ": " << shown.toStdString();
        EXPECT_EQ(result, Dialog::Ok) << text.toStdString();
        EXPECT_EQ(dialog.getCurrentValue(), 3) << text.toStdString();
    }
}

// Escape in a field with a refused text acts on the field and not on the dialog: the 2 comes back,
// the reason disappears and the dialog stays open.
TEST_F(DialogUse, EscapePutsTheValueBackAndTakesItsRefusalAway)
{
    OnePropertyDialogCfg config(
        "Ports", std::make_unique<PropertyInt>("Number of Ports:", 2, 1, 100, PropertyBase::AllowCustomValues));
    OnePropertyDialog dialog(config);
    const auto refusalShown = [&] {
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        return std::ranges::any_of(
            labels, [](const QLabel* label) { return label->isVisible() && label->text().contains("decimal comma"); });
    };
    // The starting values are the failing ones, so the test does not pass if the steps are not
    // carried out.
    bool shownBefore = false;
    bool shownAfter = true;
    bool stayed = false;
    QString text;
    const Dialog::DialogResult result = run(dialog, [&] {
        auto* field = dialog.findChild<QLineEdit*>();
        typeOver(field, "2,5");
        press(dialog, "Confirm");
        shownBefore = refusalShown();
        // The click on "Confirm" may have moved the focus, and Escape has to reach the field.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        QApplication::processEvents();
        stayed = dialog.isVisible();
        shownAfter = refusalShown();
        text = field->text();
        // CancelIfUnchanged is not set here, so confirming the restored value gives Ok and not
        // Cancel.
        press(dialog, "Confirm");
    });
    EXPECT_TRUE(shownBefore);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(text, "2");
    EXPECT_FALSE(shownAfter) << "the reason stays beside the value put back";
    EXPECT_EQ(result, Dialog::Ok);
    EXPECT_EQ(dialog.getCurrentValue(), 2);
}

TEST_F(DialogUse, AWholeNumberWrittenWithAnExponentIsThatNumber)
{
    // As the model's readers of whole numbers take them: "1e1" is 10, "10.0" too.
    for (const QString text : {"1e1", "10.0", " 10"}) {
        OnePropertyDialogCfg config(
            "Ports", std::make_unique<PropertyInt>("Number of Ports:", 2, 1, 100, PropertyBase::AllowCustomValues));
        OnePropertyDialog dialog(config);
        EXPECT_EQ(run(dialog, [&] { enter(dialog.findChild<QLineEdit*>(), text); }), Dialog::Ok) << text.toStdString();
        EXPECT_EQ(dialog.getCurrentValue(), 10) << text.toStdString();
        JsonDocument answer;
        dialog.addPropertyInputValueToJson(answer, "Value", answer.GetAllocator());
        // IsInt() is false for a number stored as 10.0 and for a text, so the answer has to be
        // written as a true integer, however it was typed.
        EXPECT_TRUE(answer.HasMember("Value") && answer["Value"].IsInt() && answer["Value"].GetInt() == 10);
    }
}

// Two owners register the same settings with the manager. Only the owner whose value was changed
// may be told, with a path that starts in its own groups: "Grid/Lines" and not
// "Viewer/Grid/Lines".
TEST_F(DialogUse, SettingsAreReportedToTheirOwnerInItsOwnGroups)
{
    ApplicationPropertiesManager& manager = ApplicationPropertiesManager::instance();
    // No steps are registered for this call, so with no settings added the manager has to answer
    // by itself without waiting for a user.
    EXPECT_EQ(manager.showDialog(), Dialog::Cancel);

    PropertyGridCfg settings;
    settings.addRootGroup("Grid")->addProperty<PropertyInt>("Lines", 5);
    manager.add("Viewer", settings);
    // The manager is a singleton and outlives the test, while the slot refers to locals. Giving
    // the connection this receiver ends it when the test does.
    QObject receiver;
    std::vector<std::string> reports;
    QObject::connect(&manager, &ApplicationPropertiesManager::propertiesChanged, &receiver,
                     [&](const std::string& owner, const std::list<const Property*>& changes) {
                         reports.push_back(owner + ": " + changes.front()->getPropertyPath());
                         // The owner registers its settings again from within the report, so the
                         // manager must cope with being changed while it is still reporting. The
                         // path is copied into a string before that happens.
                         manager.add(owner, settings);
                     });
    whenModal([&](QWidget& window) {
        show(window);
        openPage(*manager.getDialog(), "Viewer/Grid");
        // Settings added while the dialog is open must not take away the page that the user is on.
        manager.add("General", settings);
        EXPECT_TRUE(manager.getDialog()->getPropertyGrid()->findGroup("Viewer")) << "the page stays";
        typeOver(firstField(*manager.getDialog()), "8");
        // Confirming from another page shows that the change is reported even though its field is
        // no longer visible.
        openPage(*manager.getDialog(), "General");
        press(window, "Confirm");
    });
    EXPECT_EQ(manager.showDialog(), Dialog::Ok);
    EXPECT_THAT(reports, testing::ElementsAre("Viewer: Grid/Lines"));
    EXPECT_EQ(manager.getChangedProperties().size(), 1u);
    // Empties the shared manager, so that later tests do not find these settings.
    manager.clear();
}

// The dialog shows positions in percent while the painter stores fractions. "expected" starts as
// the painter handed over and is then changed by code just as the dialog is by keys, so both must
// agree after each run.
TEST_F(DialogUse, AGradientIsEditedInPercent)
{
    RadialGradientPainter2D expected({{0.25, Color(255, 200, 0)}, {1.0, Color(0, 60, 160)}});
    expected.setCenterPoint({0.5, 0.5});
    Painter2DEditDialog dialog({}, &expected);
    EXPECT_EQ(run(dialog, [&] { press(dialog, "Confirm"); }), Dialog::Cancel);

    EXPECT_EQ(Dialog::Ok, run(dialog, [&] {
                  screenshotInBothStyles(dialog, "painter-dialog");
                  // Space switches the check box, which gives the gradient a focal point of its
                  // own at (0,0).
                  QTest::keyClick(dialog.findChild<QCheckBox*>(), Qt::Key_Space);
                  press(dialog, "Confirm");
              }));
    expected.setFocalPoint({0.0, 0.0});
    EXPECT_TRUE(expected.isEqualTo(dialog.createPainter().get()));

    run(dialog, [&] {
        // -150 percent becomes -1.5 for the x of the centre, so values outside 0 to 100 are
        // allowed. Key Up raises the number of stops from two to three, and End picks the last
        // spread, which is Reflect.
        typeOver(dialog.findChild<QDoubleSpinBox*>(), "-150");
        QTest::keyClick(dialog.findChild<QSpinBox*>(), Qt::Key_Up);
        QTest::keyClick(dialog.findChildren<QComboBox*>().back(), Qt::Key_End);
    });
    expected.setCenterPoint({-1.5, 0.5});
    // The stop added by the dialog must equal a default one. The focal point set in the run before
    // is still in "expected", because the dialog keeps its edits between runs.
    expected.addStop({});
    expected.setSpread(GradientSpread::Reflect);
    EXPECT_EQ(dialog.currentPainter()->toJson(), expected.toJson());
}

TEST_F(DialogUse, ASpinBoxThatRefusesItsTextKeepsTheDialogOpenAndNamesTheField)
{
    // A click on "Confirm" took the focus from the spin box, which put the value before back in place of the text:
    // the dialog closed as if nothing had been typed, and the reason beside the field went with it.
    const auto expectRefused = [&](Dialog& dialog, const std::function<QWidget*()>& field, const QString& typed,
                                   const QString& reason, const QString& picture = {}) {
        bool stayed = false;
        bool shown = false;
        QString kept;
        run(dialog, [&] {
            typeOver(field(), typed);
            press(dialog, "Confirm");
            stayed = dialog.isVisible();
            const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
            shown = std::ranges::any_of(
                labels, [&](const QLabel* label) { return label->isVisible() && label->text() == reason; });
            // QAbstractSpinBox::text() includes a prefix and suffix such as a unit, which is why
            // only the beginning is compared below.
            kept = dynamic_cast<QAbstractSpinBox&>(*field()).text();
            if (!picture.isEmpty())
                screenshot(dialog, picture);
            // The refused text would keep the dialog open, so it is closed as cancelled to let
            // run() return.
            if (stayed)
                dialog.closeDialog(Dialog::Cancel);
        });
        EXPECT_TRUE(stayed) << typed.toStdString();
        EXPECT_TRUE(shown) << reason.toStdString();
        EXPECT_TRUE(kept.startsWith(typed)) << "kept as typed: " << kept.toStdString();
    };

    const std::pair<QString, QString> passes[] = {
        {"40", R"("40" for "Passes" lies outside the range 1 to 10)"},
        {"2,5", R"("2,5" for "Passes" uses a decimal comma and is not a whole number; write one such as 12)"},
        {"x", R"("x" for "Passes" is not a whole number; write one from 1 to 10)"}};
    // The three texts cover three different reasons: a number beyond the maximum of 10, a decimal
    // comma, and no number at all.
    for (const auto& [typed, reason] : passes) {
        OnePropertyDialogCfg config("Refine", std::make_unique<PropertyInt>("Passes", 2, 1, 10));
        OnePropertyDialog dialog(config);
        expectRefused(dialog, [&] { return dialog.findChild<QSpinBox*>(); }, typed, reason);
    }
    {
        // Once the text is one that the field holds, the dialog takes it.
        OnePropertyDialogCfg config("Refine", std::make_unique<PropertyInt>("Passes", 2, 1, 10));
        OnePropertyDialog dialog(config);
        EXPECT_EQ(run(dialog, [&] {
                      auto* field = dialog.findChild<QSpinBox*>();
                      typeOver(field, "40");
                      press(dialog, "Confirm");
                      typeOver(field, "4");
                      press(dialog, "Confirm");
                  }),
                  Dialog::Ok);
        EXPECT_EQ(dialog.getCurrentValue(), 4);
    }

    // The same rule has to hold for a field in the grid of a paged dialog, and below for the
    // painter dialog, whose field takes fractions and therefore suggests 1.5 instead of asking for
    // a whole number.
    PropertyDialogCfg pages;
    pages.addRootGroup("Mesh")->addProperty<PropertyInt>("Order", 2, 1, 5);
    PropertyDialog paged(pages);
    expectRefused(paged, [&] { return firstField(paged); }, "9", R"("9" for "Order" lies outside the range 1 to 5)");

    RadialGradientPainter2D gradient({{0.25, Color(255, 200, 0)}, {1.0, Color(0, 60, 160)}});
    Painter2DEditDialog painter({}, &gradient);
    expectRefused(painter, [&] { return painter.findChild<QDoubleSpinBox*>(); }, "1,5",
                  R"("1,5" for "Center X" uses a decimal comma; write 1.5)", "painter-dialog-refusal");
}

TEST_F(DialogUse, ThePainterFilterLimitsKindsAndReferences)
{
    Painter2DDialogFilter filter;
    filter.setPainterTypes(Painter2DDialogFilter::StyleRef);
    filter.setStyleReferences({ColorStyleValueEntry::PlotGrid, ColorStyleValueEntry::PlotAxis});
    const Painter2DEditDialog dialog(filter, nullptr);
    auto* kinds = dialog.findChild<QComboBox*>();
    // Only style references were allowed, yet "Fill" is offered as well; it is also the kind
    // chosen at first when no painter is given, so one Key Down reaches the references.
    EXPECT_EQ(itemsOf(kinds), QStringList({"Fill", "Style Reference"}));
    QTest::keyClick(kinds, Qt::Key_Down);
    // PlotGrid was passed first but PlotAxis is preselected, so the order of the list handed over
    // does not decide which reference comes first.
    EXPECT_TRUE(StyleRefPainter2D(ColorStyleValueEntry::PlotAxis).isEqualTo(dialog.currentPainter()));
}

TEST_F(DialogUse, PromptsReachTheHandlerAndAnswerWithTheButton)
{
    // Forwards the prompt to the real message dialog, so the test covers the way from the manager
    // through the handler to a button and back.
    struct Handler : MessageBoxHandler {
        MessageDialogCfg::BasicButton showPrompt(const MessageDialogCfg& config, QWidget* parent) override
        {
            return MessageDialog::showDialog(config, parent);
        }
    } handler;
    const auto ask = [] {
        return MessageBoxManager::showWarningPrompt("Overwrite?", "", "Export",
                                                    MessageDialogCfg::Yes | MessageDialogCfg::No);
    };

    MessageBoxManager::instance().setHandler(&handler);
    whenModal([](QWidget& window) {
        const auto& box = dynamic_cast<QMessageBox&>(window);
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        EXPECT_EQ(box.buttons().size(), 2);
        QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
    });
    EXPECT_EQ(ask(), MessageDialogCfg::Yes);

    // The manager holds a plain pointer to the local handler, so it has to be reset before the
    // handler goes out of scope. It also sets up the second case: without a handler no box opens,
    // the answer is Cancel although only Yes and No were offered, and the log says why.
    MessageBoxManager::instance().setHandler(nullptr);
    test::LogCapture log;
    EXPECT_EQ(ask(), MessageDialogCfg::Cancel);
    EXPECT_TRUE(log.contains("No message box handler set"));
}

TEST_F(DialogUse, AMessageTooLongForTheScreenKeepsItsButtonsOnItAndTheWholeTextInTheDetails)
{
    QString lines;
    for (int number = 1; number <= 300; ++number)
        lines += "Line " + QString::number(number) + " of the solver's report\n";
    // This text is one line of 3000 words, so it becomes tall only by wrapping; counting line
    // breaks would not reveal that it is too long.
    QString words;
    for (int number = 1; number <= 3000; ++number)
        words += "word" + QString::number(number) + " ";
    const struct {
        QString text;
        bool shortened;
    } cases[] = {{lines, true}, {words, true}, {"The mesh is made.", false}};
    for (const auto& [text, shortened] : cases) {
        MessageDialogCfg config;
        config.setTitle("Report");
        config.setText(text.toStdString());
        config.setDetailedText("The solver's own log");
        config.setButtons(MessageDialogCfg::Ok);
        whenModal([&](QWidget& window) {
            auto& box = dynamic_cast<QMessageBox&>(window);
            // Gives the box time to reach its final size and place before its geometry is compared
            // with the screen.
            QTest::qWait(100);
            const QRect area = box.screen()->availableGeometry();
            EXPECT_TRUE(area.contains(box.frameGeometry())) << box.height() << " in " << area.height();
            EXPECT_TRUE(area.contains(
                QRect(box.button(QMessageBox::Ok)->mapToGlobal(QPoint()), box.button(QMessageBox::Ok)->size())));
            if (shortened) {
                EXPECT_LT(box.text().size(), text.size());
                EXPECT_TRUE(box.text().endsWith("The whole text is in the details."));
                // The details begin with the complete text, up to its last line break or blank,
                // and the details given by the caller follow after an empty line.
                EXPECT_EQ(box.detailedText(), text + "\n\nThe solver's own log");
            } else {
                EXPECT_EQ(box.text(), text);
                EXPECT_EQ(box.detailedText(), "The solver's own log");
            }
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        });
        EXPECT_EQ(MessageDialog::showDialog(config), MessageDialogCfg::Ok);
    }
}

// "Create" may be pressed only while there is both a name and a visible selected template. The
// test takes each of the two away in turn and watches the button.
TEST_F(DialogUse, AProjectNeedsATemplateAndAName)
{
    std::list<ProjectTemplateInformation> templates;
    for (const auto& [name, isDefault] : {std::pair("3D Simulation", true), {"Patch Antenna", false}}) {
        ProjectTemplateInformation& info = templates.emplace_back();
        info.setName(name);
        info.setProjectType("3DSimulation");
        info.setBriefDescription("Fields for f < 10 GHz");
        info.setIsDefault(isDefault);
    }
    CreateProjectDialog dialog;
    dialog.setProjectTemplates(templates);
    dialog.selectProjectType("3DSimulation", "");
    // Row 0 is the dialog's own entry and row 1 the separator, so the default template, first in
    // the list, is at row 2.
    EXPECT_EQ(dialog.findChild<QListWidget*>()->currentRow(), 2) << "after the own template and the separator";
    // For the default template the argument true yields an empty name, while false yields the real
    // one. For another template true gives its name, as the end of the test shows.
    EXPECT_EQ(std::pair(dialog.getTemplateName(true), dialog.getTemplateName(false)),
              (std::pair<std::string, std::string>("", "3D Simulation")));
    // The dialog only announces the wish to create a project; it closes with Ok because this
    // connection answers the signal.
    QObject::connect(&dialog, &CreateProjectDialog::createProject, &dialog, &Dialog::closeOk);

    EXPECT_EQ(Dialog::Ok, run(dialog, [&] {
                  // Pending events are handled first so that the focus has settled: the name field
                  // must have it without a click.
                  QApplication::processEvents();
                  QWidget* name = dialog.focusWidget();
                  const QPushButton* create = findButton(dialog, "Create");
                  EXPECT_FALSE(create->isEnabled());
                  QTest::keyClicks(name, "Feed");
                  EXPECT_TRUE(create->isEnabled());
                  screenshotInBothStyles(dialog, "create-project");
                  // "3D Simulation" does not contain "ant" and disappears, "Patch Antenna" stays.
                  // Key Down in the name field then selects the remaining template, and Return
                  // creates the project.
                  QTest::keyClicks(dialog.findChild<QLineEdit*>(), "ANT");
                  EXPECT_FALSE(create->isEnabled()) << "the search has hidden the selection";
                  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return})
                      QTest::keyClick(name, key);
              }));
    EXPECT_EQ(dialog.getProjectName(), "Feed");
    EXPECT_EQ(dialog.getTemplateName(true), "Patch Antenna");
}

TEST_F(DialogUse, AModelIsPickedBySourceFilterAndVersion)
{
    // 2 to the power of 40 does not fit into 32 bits, so a version that is shortened on its way
    // through the dialog would not compare equal at the end.
    constexpr int64_t largeVersion = int64_t(1) << 40;
    LibraryModel diode("1N4148", "D", "Diode");
    diode.setOwner("ada");
    diode.addMetaData("Maker", "xAcmex");
    diode.setVersions({1, largeVersion});
    // The large version has its own description and maker, so the text shown must follow the
    // version chosen and not just the model.
    diode.setVersionDetails({{largeVersion, {"grace", {{"Description", "Faster recovery"}, {"Maker", "Acme"}}}}});
    ModelLibraryDialog dialog(ModelLibraryDialogCfg({LibraryModel("Resistor", "R", "Resistor"), diode}, {"Maker"}));
    const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>();
    QComboBox* names = boxes.front();

    EXPECT_EQ(Dialog::Ok, run(dialog, [&] {
                  EXPECT_EQ(itemsOf(names), QStringList({"", "Resistor [Built-in]", "1N4148 [Custom]"}));
                  // Nothing is selected yet, so "OK" must leave the dialog open.
                  press(dialog, "OK");
                  EXPECT_TRUE(dialog.isVisible());

                  names->setCurrentIndex(2);
                  // The last combo box holds the versions; Key Down moves to the large one, whose
                  // description is expected below.
                  QTest::keyClick(boxes.back(), Qt::Key_Down);
                  QTest::keyClicks(dialog.findChild<QLineEdit*>(), "ACME");
                  // The filter ignores case and drops the resistor, which has no maker, but keeps
                  // the diode selected.
                  EXPECT_EQ(itemsOf(names), QStringList({"", "1N4148 [Custom]"}));
                  EXPECT_EQ(dialog.findChild<QPlainTextEdit*>()->toPlainText(), "Faster recovery");
                  screenshotInBothStyles(dialog, "model-library");
                  pick(dialog.findChild<ComboButton*>(), 1);
                  // With a single source chosen the names lose the suffix that told the sources
                  // apart, and the selection made earlier still holds when "OK" is pressed.
                  EXPECT_EQ(itemsOf(names), QStringList({"", "1N4148"}));
                  press(dialog, "OK");
              }));
    EXPECT_EQ(std::tuple(dialog.getSelectedName(), dialog.getSelectedOwner(), dialog.getSelectedVersion()),
              std::tuple("1N4148", "ada", largeVersion));
}

TEST_F(DialogUse, ARefusedTextThatLosesTheFocusIsNotPutBackWithoutAWord)
{
    // Typed in a hurry: "40", Tab to the next control, Confirm. Leaving the field put the value before back in place
    // of the text, and the dialog then closed with that value as if it had been typed.
    struct Way {
        const char* name;
        bool needsOther;
        std::function<void(QWidget& field, QWidget* other)> leave;
    };
    const Way ways[] = {
        {"Tab", false, [](QWidget& field, QWidget*) { QTest::keyClick(&field, Qt::Key_Tab); }},
        {"Shift+Tab", false,
         [](QWidget& field, QWidget*) { QTest::keyClick(&field, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on another field", true, [](QWidget&, QWidget* other) { QTest::mouseClick(other, Qt::LeftButton); }},
    };
    // Tries each way of leaving on the same dialog: type the refused text, move the focus,
    // confirm, and cancel at the end so that the next way can start. The text must survive both
    // the loss of focus and the confirmation, with its reason shown.
    const auto expectKept = [&](Dialog& dialog, const std::function<QWidget*()>& field,
                                const std::function<QWidget*()>& other, const QString& typed, const QString& reason) {
        for (const auto& [way, needsOther, leave] : ways) {
            // A dialog with only one field passes an empty function for the other one, so the way
            // that clicks on a second field is left out.
            if (needsOther && !other)
                continue;
            bool left = false;
            bool marked = false;
            bool toldAtOnce = false;
            bool stayed = false;
            bool told = false;
            QString kept;
            const auto isShown = [&] {
                const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
                return std::ranges::any_of(
                    labels, [&](const QLabel* label) { return label->isVisible() && label->text() == reason; });
            };
            run(dialog, [&] {
                typeOver(field(), typed);
                leave(*field(), other ? other() : nullptr);
                QApplication::processEvents();
                // Shows that the focus really moved; otherwise the later checks would prove
                // nothing about leaving the field.
                left = !field()->hasFocus();
                marked = field()->property("HasInputError").toBool();
                toldAtOnce = isShown();
                press(dialog, "Confirm");
                stayed = dialog.isVisible();
                told = isShown();
                kept = dynamic_cast<QAbstractSpinBox&>(*field()).text();
                dialog.closeDialog(Dialog::Cancel);
            });
            EXPECT_TRUE(left) << way;
            EXPECT_TRUE(marked) << way;
            EXPECT_TRUE(stayed) << way;
            EXPECT_TRUE(told) << way << ": " << reason.toStdString();
            EXPECT_TRUE(kept.startsWith(typed)) << way << ", kept " << kept.toStdString();
            // Only the dialog with one property has to show the reason as soon as the focus
            // leaves. The others must mark the field then, and show the reason at the latest after
            // "Confirm".
            if (qobject_cast<OnePropertyDialog*>(&dialog)) {
                EXPECT_TRUE(toldAtOnce) << way << ": the reason is shown when the focus leaves";
            }
        }
    };

    OnePropertyDialogCfg config("Refine", std::make_unique<PropertyInt>("Passes", 2, 1, 10));
    OnePropertyDialog dialog(config);
    expectKept(dialog, [&] { return dialog.findChild<QSpinBox*>(); }, {}, "40",
               R"("40" for "Passes" lies outside the range 1 to 10)");
    // The refused attempts were cancelled, so the value is still the one that the dialog started
    // with.
    EXPECT_EQ(dialog.getCurrentValue(), 2);

    PropertyDialogCfg pages;
    PropertyGroup* mesh = pages.addRootGroup("Mesh");
    mesh->addProperty<PropertyInt>("Order", 2, 1, 5);
    mesh->addProperty<PropertyDouble>("Growth", 1.2, 1.0, 3.0);
    pages.addRootGroup("Solver")->addProperty<PropertyInt>("Passes", 2, 1, 10);
    PropertyDialog paged(pages);
    // Returns a function that finds the field by its position in the grid each time it is called:
    // 0 is "Order" and 1 is "Growth". The index is copied, because that function outlives this
    // call.
    const auto meshField = [&](size_t index) {
        return [&paged, index] {
            const std::list<PropertyGridItem*> items = paged.getPropertyGrid()->getAllItems();
            return (*std::next(items.begin(), static_cast<std::ptrdiff_t>(index)))->getInput()->getQWidget();
        };
    };
    expectKept(paged, meshField(0), meshField(1), "9", R"("9" for "Order" lies outside the range 1 to 5)");
    expectKept(paged, meshField(1), meshField(0), "1,5", R"("1,5" for "Growth" uses a decimal comma; write 1.5)");

    // Another page in the tree would take the refused text with its page: the page stays, with the reason.
    bool stayedOnPage = false;
    bool toldOnPage = false;
    run(paged, [&] {
        typeOver(meshField(0)(), "9");
        openPage(paged, "Solver");
        // Had the page changed, position 0 would be the "Passes" field of "Solver" with its 2, so
        // finding "9" proves that both the page and the text are still there.
        stayedOnPage = dynamic_cast<QAbstractSpinBox&>(*meshField(0)()).text() == "9";
        toldOnPage = std::ranges::any_of(paged.findChildren<QLabel*>(), [](const QLabel* label) {
            return label->isVisible() && label->text() == R"("9" for "Order" lies outside the range 1 to 5)";
        });
        paged.closeDialog(Dialog::Cancel);
    });
    EXPECT_TRUE(stayedOnPage);
    EXPECT_TRUE(toldOnPage);

    RadialGradientPainter2D gradient({{0.25, Color(255, 200, 0)}, {1.0, Color(0, 60, 160)}});
    Painter2DEditDialog painter({}, &gradient);
    // Looks a field up by its name, since the painter dialog has several spin boxes. A wrong name
    // throws instead of returning null, which expectKept() would dereference.
    const auto painterField = [&](const QString& name) {
        return [&painter, name]() -> QWidget* {
            for (DoubleSpinBox* field : painter.findChildren<DoubleSpinBox*>()) {
                if (field->getFieldName() == name)
                    return field;
            }
            throw std::runtime_error("No field " + name.toStdString());
        };
    };
    expectKept(painter, painterField("Center X"), painterField("Center Y"), "1,5",
               R"("1,5" for "Center X" uses a decimal comma; write 1.5)");
}

} // namespace bv
