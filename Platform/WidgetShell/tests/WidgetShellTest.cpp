/*
 * Exercises the widget shell through its ID-based functions and, where user input matters, through
 * simulated mouse and keyboard events on the real Qt widgets. The fixtures below record
 * notifications and refuse closing, so the tests can compare exactly what was sent, how often and
 * in which order. Several tests rely on the difference between a change made through the interface
 * and one made by the user. Tests that create objects by ID destroy them at their end, while the
 * tree tests hold their tree as a local object.
 */
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "Support/Widgets/WidgetTest.h"
#include "TabToolbar/TabToolbar.h"
#include "WidgetShell/Controls/CheckBoxWidget.h"
#include "WidgetShell/Controls/LineEditWidget.h"
#include "WidgetShell/Controls/ToolButtonWidget.h"
#include "WidgetShell/Objects/Notifier.h"
#include "WidgetShell/Trees/TreeWidget.h"
#include "WidgetShell/Window/WindowEventHandler.h"
#include "WidgetShell/Window/WindowManager.h"
#include "WidgetShell/uiAPI.h"

#include <QMainWindow>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace ui = wsk::uiAPI;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A notification as the tests compare it: sender, type and first info value. The second info value
// is not recorded.
struct Event {
    wsk::UID sender;
    std::uint64_t type;
    int info;
    bool operator==(const Event&) const = default;
};

// Records the event before it runs the callback, so the event is in the list whatever the callback
// does to the registrations.
class RecordingNotifier : public wsk::aNotifier {
public:
    std::vector<Event> events;
    std::function<void()> onNotify;

    void notify(wsk::UID sender, std::uint64_t type, int info1, int) override
    {
        events.push_back({sender, type, info1});
        if (onNotify)
            onNotify();
    }
};

// Refuses closing until `allow` is set, and counts the questions, so a test can tell a refusal
// from a handler that was never asked.
class Veto : public wsk::aWindowEventHandler {
public:
    bool allow = false;
    int asked = 0;
    bool closeEvent() override
    {
        ++asked;
        return allow;
    }
};

using WidgetShell = bv::test::WidgetTest;

} // namespace

// Builds window, page, group and button as a chain of parents, then checks the lookup by unique
// name, the type checks, and both ways of destroying: one that spares a container still in use and
// one that takes its content along.
TEST_F(WidgetShell, RibbonObjectsAreNamedFoundAndDestroyedChildrenFirst)
{
    const wsk::UID creator = ui::createUid();
    const wsk::UID window = ui::createWindow(creator);
    const wsk::UID page = ui::createTabToolBarSubContainer(creator, window, "Model");
    const wsk::UID group = ui::createTabToolBarSubContainer(creator, page, "Edit");
    const wsk::UID button = ui::createToolButton(creator, "Undo", QIcon());
    ui::container::addObject(group, button);
    ui::object::setObjectUniqueName(page, "Model");
    ui::object::setObjectUniqueName(button, "Model:Edit:Undo");

    EXPECT_EQ(ui::object::type(group), wsk::otTabToolBarGroup);
    EXPECT_EQ(ui::object::getUidFromObjectUniqueName("Model:Edit:Undo"), button);
    EXPECT_EQ(ui::object::getUidFromObjectUniqueName("Model:Edit:Redo"), 0u);
    // A button can hold no sub-container and is no check box, so both calls must throw and not act
    // on the wrong kind of object.
    EXPECT_THROW(ui::createTabToolBarSubContainer(creator, button, "Inner"), wsk::InvalidObjectTypeException);
    EXPECT_THROW(ui::checkBox::setChecked(button, true), wsk::InvalidObjectTypeException);

    // A group that still holds a button is kept when asked to; destroying the button first frees it.
    ui::object::destroy(group, true);
    EXPECT_TRUE(ui::object::exists(group));
    ui::object::destroy(button, true);
    ui::object::destroy(group, true);
    EXPECT_FALSE(ui::object::exists(button));
    EXPECT_FALSE(ui::object::exists(group));
    // The unique name must go with the button, or the lookup would return the ID of an object that
    // no longer exists.
    EXPECT_EQ(ui::object::getUidFromObjectUniqueName("Model:Edit:Undo"), 0u);

    // Destroying a page without asking ends what it holds.
    const wsk::UID second = ui::createTabToolBarSubContainer(creator, page, "View");
    // The check box sits two levels below the page, so its end shows that destruction reaches past
    // the direct children.
    const wsk::UID box = ui::createCheckbox(creator, "Grid", false);
    ui::container::addObject(second, box);
    ui::object::destroy(page);
    EXPECT_FALSE(ui::object::exists(second));
    EXPECT_FALSE(ui::object::exists(box));
    ui::object::destroy(window);
}

TEST_F(WidgetShell, OnlyTheUserNotifies)
{
    const wsk::UID creator = ui::createUid();
    const wsk::UID box = ui::createCheckbox(creator, "Grid", false);
    const wsk::UID edit = ui::createNiceLineEdit(creator, "Name:", "first");
    RecordingNotifier notifier;
    ui::registerUidNotifier(box, &notifier);
    ui::registerUidNotifier(edit, &notifier);

    // Changes made through the interface must stay silent, or a program that sets a value would be
    // told of its own change.
    ui::checkBox::setChecked(box, true);
    ui::niceLineEdit::setText(edit, "second");
    EXPECT_TRUE(notifier.events.empty());
    EXPECT_EQ(ui::niceLineEdit::text(edit), "second");

    auto& checkBox = ui::getObjectManager().object<wsk::aCheckBoxWidget>(box);
    // The box was checked through the interface above, so this click unchecks it and is the first
    // change that notifies.
    checkBox.click();
    EXPECT_FALSE(checkBox.isChecked());
    auto& lineEdit = *ui::getObjectManager().object<wsk::aNiceLineEditWidget>(edit).getLineEdit();
    QTest::keyClick(&lineEdit, Qt::Key_X);
    // One event for each user action, and none left over from the two silent changes before.
    EXPECT_THAT(notifier.events, ElementsAre(Event{box, wsk::etClicked, 0}, Event{edit, wsk::etTextChanged, 0}));

    // A notifier that removes another during a notification keeps that one from hearing of it.
    RecordingNotifier second;
    // The first notifier was registered earlier and removes the second one while the same click is
    // being delivered, so the second must not be reached from a list taken before the removal.
    notifier.onNotify = [&] { ui::removeUidNotifier(box, &second); };
    ui::registerUidNotifier(box, &second);
    checkBox.click();
    EXPECT_TRUE(second.events.empty());
    ui::object::destroy(box);
    ui::object::destroy(edit);
}

// Covers three promises of the window: a handler can keep it open, a replaced central widget stays
// alive, and unusable state text is refused.
TEST_F(WidgetShell, WindowAsksBeforeClosingAndKeepsFormerCentralWidgets)
{
    const wsk::UID window = ui::createWindow(ui::createUid());
    QMainWindow& main = *ui::window::getWindow(window);
    show(main);
    Veto veto;
    ui::window::addEventHandler(window, &veto);
    // Qt's close returns false when the close event was ignored, which is how the refusal shows
    // here.
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    veto.allow = true;
    EXPECT_TRUE(main.close());
    // Two close attempts, one question each.
    EXPECT_EQ(veto.asked, 2);

    // A QPointer turns null when its widget is deleted, so it shows whether the swap destroyed the
    // former widget.
    QPointer<QWidget> first = new QWidget;
    QPointer<QWidget> second = new QWidget;
    ui::window::setCentralWidget(window, first);
    ui::window::setCentralWidget(window, second);
    EXPECT_EQ(ui::window::getCentralWidget(window), second);
    ASSERT_TRUE(first);
    ui::window::setCentralWidget(window, first);
    EXPECT_EQ(ui::window::getCentralWidget(window), first);

    // Neither an empty text nor one that is not JSON describes a state, while a text just saved
    // must be accepted.
    EXPECT_FALSE(ui::window::restoreState(window, ""));
    EXPECT_FALSE(ui::window::restoreState(window, "no state"));
    EXPECT_TRUE(ui::window::restoreState(window, ui::window::saveState(window, "")));
    ui::object::destroy(window);
}

TEST_F(WidgetShell, AWindowComesBackWhereItWasAndOnTheScreen)
{
    const wsk::UID window = ui::createWindow(ui::createUid());
    QMainWindow& main = *ui::window::getWindow(window);
    // The cases are computed from the screen the test runs on, as fixed coordinates could lie
    // outside it.
    const QRect screen = main.screen()->availableGeometry();
    // Near the top of the screen, where a window without a frame stands when no window manager draws one.
    const std::pair<QRect, QRect> cases[] = {
        {{screen.x() + 10, screen.y() + 5, 400, 300}, {screen.x() + 10, screen.y() + 5, 400, 300}},
        {{screen.x(), screen.y(), screen.width(), screen.height()}, screen},
        // A screen that is gone leaves its window on the one that is there.
        {{screen.right() + 500, screen.y() + 40, 400, 300}, {screen.right() - 399, screen.y() + 40, 400, 300}},
    };
    // In the last case a window 400 wide starts 500 beyond the right edge. On a screen from 0 to
    // 1919 that is 2419, and it must come back at 1520, which is right - 399, with its height on
    // the screen unchanged.
    for (const auto& [saved, restored] : cases) {
        main.setGeometry(saved);
        show(main);
        const std::string state = ui::window::saveState(window, "");
        // Moved and resized in between, so that the comparison below can hold only if restoring
        // really sets the area.
        main.setGeometry(screen.x() + 100, screen.y() + 100, 200, 150);
        EXPECT_TRUE(ui::window::restoreState(window, state));
        // The saved position is printed on failure to tell which case it was.
        EXPECT_EQ(main.geometry(), restored) << saved.x() << "," << saved.y();
    }
    ui::object::destroy(window);
}

// Qt reports a click on another tab twice, as a click and as a change of the current tab, but a
// click on the current tab once. The test covers both kinds and expects a single notification for
// each.
TEST_F(WidgetShell, EachClickOnATabNotifiesOnce)
{
    const wsk::UID creator = ui::createUid();
    const wsk::UID window = ui::createWindow(creator);
    const wsk::UID start = ui::createTabToolBarSubContainer(creator, window, "Start");
    const wsk::UID model = ui::createTabToolBarSubContainer(creator, window, "Model");
    ui::window::setTabToolBarVisible(window);
    QMainWindow& main = *ui::window::getWindow(window);
    main.resize(800, 600);
    show(main);
    RecordingNotifier notifier;
    // Registered after the tabs are made and the window is shown, so that nothing from the setup
    // is recorded.
    ui::registerUidNotifier(window, &notifier);

    QTabBar* bar = ui::getObjectManager().object<wsk::aWindowManager>(window).getTabToolBar()->GetTabWidget()->tabBar();
    // Tab 0 is current at first: this click changes the tab, the next one hits the tab that is now
    // current, and the third goes back.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_THAT(notifier.events,
                ElementsAre(Event{window, wsk::etTabToolBarClicked, 1}, Event{window, wsk::etTabToolBarClicked, 1},
                            Event{window, wsk::etTabToolBarClicked, 0}));
    EXPECT_EQ(ui::window::getCurrentTabToolBarTab(window), start);
    // The events are compared before this line, because a change of tab from code is notified as
    // well.
    ui::window::setCurrentTabToolBarTab(window, "Model");
    EXPECT_EQ(ui::window::getCurrentTabToolBarTab(window), model);
    EXPECT_EQ(ui::window::getCurrentToolBarTabText(window), "Model");
    ui::object::destroy(window);
}

// Checks that ordering accepts a unique name where the tab shows another text, skips names without
// a page, and moves tabs without changing which page is current and visible.
TEST_F(WidgetShell, TheTabOrderNamesPagesByUniqueNameAndKeepsTheShownPage)
{
    const wsk::UID creator = ui::createUid();
    const wsk::UID window = ui::createWindow(creator);
    const wsk::UID start = ui::createTabToolBarSubContainer(creator, window, "Start");
    ui::object::setObjectUniqueName(start, "File");
    const wsk::UID model = ui::createTabToolBarSubContainer(creator, window, "Model");
    const wsk::UID view = ui::createTabToolBarSubContainer(creator, window, "View");
    ui::window::setTabToolBarVisible(window);
    QMainWindow& main = *ui::window::getWindow(window);
    main.resize(800, 600);
    show(main);

    // The start page's tab says "Start", while the session's order names it by its unique name.
    ui::window::setTabToolBarTabOrder(window, {"File", "View", "Home", "Modeling"});
    QTabWidget* tabs = ui::getObjectManager().object<wsk::aWindowManager>(window).getTabToolBar()->GetTabWidget();
    ASSERT_EQ(tabs->count(), 3);
    // "File" finds the start page at 0, then "View" moves from 2 to 1 and pushes Model to 2.
    // "Home" names no page, and "Modeling" does not match "Model", since whole names are compared.
    EXPECT_EQ(tabs->tabText(0), "Start");
    EXPECT_EQ(tabs->tabText(1), "View");
    EXPECT_EQ(tabs->tabText(2), "Model");
    EXPECT_EQ(ui::window::getCurrentTabToolBarTab(window), start);
    // The page on the screen is the one whose tab is current.
    for (int index = 0; index < tabs->count(); ++index)
        EXPECT_EQ(tabs->widget(index)->isVisible(), index == tabs->currentIndex()) << index;

    // Moving the current page keeps it current and shown.
    ui::window::setCurrentTabToolBarTab(window, "Model");
    ui::window::setTabToolBarTabOrder(window, {"Model", "File"});
    // The tabs were Start, View, Model. Model moves from 2 to 0, Start is then at 1 where "File"
    // wants it, and View ends at 2.
    EXPECT_EQ(tabs->tabText(0), "Model");
    EXPECT_EQ(ui::window::getCurrentTabToolBarTab(window), model);
    // The tab bar and the stack of pages must move together; otherwise the current tab would stand
    // above another page.
    EXPECT_TRUE(tabs->widget(0)->isVisible());
    EXPECT_FALSE(tabs->widget(2)->isVisible());
    EXPECT_NE(view, 0u);
    ui::object::destroy(window);
}

// Covers adding and finding items by path, then how children follow the selection of their parent,
// and which selection changes send the completed signal.
TEST_F(WidgetShell, TreeItemsByPathWithChildrenFollowingTheSelection)
{
    wsk::aTreeWidget tree(ui::createUid());
    tree.setMultiSelectionEnabled(true);
    tree.setAutoSelectAndDeselectChildrenEnabled(true);
    bv::EntityTreeItem item;
    item.setSelectChilds(true);
    item.setEntityName("Geometry/Body 1");
    const wsk::UID body = tree.add(item);
    item.setEntityName("Geometry/Body 2");
    const wsk::UID other = tree.add(item);
    // "Geometry" was never added by name; it exists because adding the first body made the missing
    // part of its path.
    const wsk::UID geometry = tree.getItemUID("Geometry");
    EXPECT_EQ(tree.getItemUID("Geometry/Body 1"), body);
    EXPECT_EQ(tree.getItemUID("Geometry/Body 3"), 0u);
    // The item still carries the path of Body 2, so adding it again updates that item and returns
    // the same ID.
    EXPECT_EQ(tree.add(item), other);
    EXPECT_EQ(tree.getItemPath(other), "Geometry/Body 2");

    int completed = 0;
    QObject::connect(&tree, &wsk::aTreeWidget::selectionChangeCompleted, [&] { ++completed; });
    // Going to the Qt tree directly counts as a change by the user, unlike the operations of the
    // tree object. The two children join the selection within the same change, so one signal
    // covers all three items.
    tree.getTreeWidget()->setCurrentItem(tree.itemFromId(geometry));
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(tree.selectedItems(), ElementsAre(geometry, body, other));

    // Set through the interface, nothing is sent; the children follow as after a click.
    tree.setSingleItemSelected(body, true);
    // The count must stay at 1 here, although the selection went from three items to one.
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(tree.selectedItems(), ElementsAre(body));
    tree.setSingleItemSelected(geometry, true);
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(tree.selectedItems(), ElementsAre(geometry, body, other));
    tree.setSingleItemSelected(body, true);
    tree.deselectAllItems(true);
    // This operation was asked to send the signal, so the count rises by exactly one.
    EXPECT_EQ(completed, 2);

    // The list names a parent and then its child. The child is already gone with the parent when
    // its turn comes, and deleting must cope with that.
    tree.deleteItems({geometry, body});
    EXPECT_EQ(tree.itemFromId(body), nullptr);
    EXPECT_EQ(tree.getItemUID("Geometry"), 0u);
}

// Follows the pointer over two items, empty space and out of the tree, and expects one report for
// each change. Moving the current item without the pointer must report nothing.
TEST_F(WidgetShell, TheHoveredTreeItemIsTheOneUnderThePointerAndNoneWhenItLeaves)
{
    wsk::aTreeWidget tree(ui::createUid());
    bv::EntityTreeItem item;
    item.setEntityName("Geometry/Body 1");
    const wsk::UID body = tree.add(item);
    item.setEntityName("Geometry/Body 2");
    const wsk::UID other = tree.add(item);
    // Collapsed children have no visible rectangle, so the parent is opened before the pointer can
    // be placed on them.
    tree.setItemExpanded(tree.getItemUID("Geometry"), true);
    QWidget& shown = *tree.getWidget();
    shown.resize(300, 300);
    show(shown);

    // One list keeps the order of both signals: the ID of an item entered, or 0 when hovering
    // ended.
    std::vector<wsk::UID> hovered;
    QObject::connect(&tree, &wsk::aTreeWidget::itemFocused, [&](QTreeWidgetItem* entered) {
        hovered.push_back(dynamic_cast<wsk::aTreeWidgetItem*>(entered)->id());
    });
    QObject::connect(&tree, &wsk::aTreeWidget::itemHoverEnded, [&] { hovered.push_back(0); });
    QWidget* viewport = tree.getTreeWidget()->viewport();
    const auto pointAt = [&](const QPoint& point) {
        QTest::mouseMove(viewport, point);
        // Lets the move take effect before the next one follows.
        QCoreApplication::processEvents();
    };
    const auto centreOf = [&](wsk::UID id) {
        return tree.getTreeWidget()->visualItemRect(tree.itemFromId(id)).center();
    };

    pointAt(centreOf(body));
    pointAt(centreOf(other));
    // Below the last item, and then out of the tree.
    pointAt({centreOf(other).x(), viewport->height() - 5});
    pointAt(centreOf(body));
    // The leave event is sent straight to the viewport, as the simulated pointer stays where it
    // is.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    // The first 0 comes from the empty space below the last item, the second from leaving. Between
    // two neighbouring items no end is reported.
    EXPECT_THAT(hovered, ElementsAre(body, other, 0u, body, 0u));

    // The current item, which the keyboard or the program moves, is no hover.
    hovered.clear();
    tree.getTreeWidget()->setCurrentItem(tree.itemFromId(other));
    EXPECT_TRUE(hovered.empty());
}

// Clicks through nested containers while children follow their parent. The hard case is an item
// whose container loses the selection by the same click: the container takes its children out, yet
// the clicked item must stay selected.
TEST_F(WidgetShell, AClickSelectsItsItemAlsoInsideTheContainerThatItEndsTheSelectionOf)
{
    wsk::aTreeWidget tree(ui::createUid());
    tree.setMultiSelectionEnabled(true);
    tree.setAutoSelectAndDeselectChildrenEnabled(true);
    bv::EntityTreeItem item;
    item.setSelectChilds(true);
    const auto add = [&](const char* name) {
        item.setEntityName(name);
        return tree.add(item);
    };
    // Adding these paths also makes Results and Potential, the containers in between, whose IDs
    // are looked up afterwards.
    const wsk::UID solver = add("Solvers/GetDP1");
    add("Solvers/GetDP1/Output");
    const wsk::UID field = add("Solvers/GetDP1/Results/E-Field");
    const wsk::UID volume = add("Solvers/GetDP1/Results/Potential/Volume");
    const wsk::UID results = tree.getItemUID("Solvers/GetDP1/Results");
    const wsk::UID potential = tree.getItemUID("Solvers/GetDP1/Results/Potential");
    // Every item needs a visible rectangle, as the clicks aim at its centre.
    tree.getTreeWidget()->expandAll();
    tree.getWidget()->resize(300, 400);
    show(*tree.getWidget());
    int completed = 0;
    QObject::connect(&tree, &wsk::aTreeWidget::selectionChangeCompleted, [&] { ++completed; });
    const auto click = [&](wsk::UID id, Qt::KeyboardModifiers modifiers = {}) {
        QTreeWidget* widget = tree.getTreeWidget();
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, modifiers,
                          widget->visualItemRect(tree.itemFromId(id)).center());
    };

    // The solver with everything below it, as when the results of its run have come in.
    click(solver);
    ASSERT_EQ(completed, 1);
    // The solver itself, Output, Results, E-Field, Potential and Volume make six; the top item
    // Solvers lies above and is not selected.
    ASSERT_EQ(tree.selectedItems().size(), 6u);

    // The first click on a result leaves the solver, and the result alone stays.
    click(field);
    EXPECT_EQ(completed, 2);
    // The field was already selected as a child of the solver, so the click has to keep it while
    // its siblings and ancestors go.
    EXPECT_THAT(tree.selectedItems(), ElementsAre(field));

    // A container picked inside the one left brings its own children.
    click(solver);
    click(results);
    // Two clicks since the last count of 2, each completing once. Volume is two levels below
    // Results, so the selection follows beyond direct children.
    EXPECT_EQ(completed, 4);
    EXPECT_THAT(tree.selectedItems(), ElementsAre(results, field, potential, volume));

    // Deselected on its own, a container takes its children along.
    click(results, Qt::ControlModifier);
    // The Ctrl click toggles only the container; its three descendants follow within the same
    // single signal.
    EXPECT_EQ(completed, 5);
    EXPECT_THAT(tree.selectedItems(), IsEmpty());
}

TEST_F(WidgetShell, AnItemThatGoesLeavesTheOthersUnselectedAlsoWithSingleSelection)
{
    for (const bool multiple : {false, true}) {
        wsk::aTreeWidget tree(ui::createUid());
        tree.setMultiSelectionEnabled(multiple);
        bv::EntityTreeItem item;
        item.setEntityName("Meshes/Tet 1");
        const wsk::UID mesh = tree.add(item);
        item.setEntityName("Meshes/Tet 1/Mesh");
        const wsk::UID data = tree.add(item);
        item.setEntityName("Parameters/parameter1");
        // This item is never deleted, so a neighbour remains that could wrongly receive the
        // selection.
        tree.add(item);
        tree.getTreeWidget()->expandAll();
        tree.getWidget()->resize(300, 300);
        show(*tree.getWidget());
        QTreeWidget* widget = tree.getTreeWidget();

        // The current item and the one above it go, one by one and then with its parent.
        for (const std::list<wsk::UID>& going : {std::list{data}, std::list{mesh}}) {
            // The first round deletes the leaf, the second its parent, each being the clicked and
            // therefore current item.
            const wsk::UID current = going.front();
            QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                              widget->visualItemRect(tree.itemFromId(current)).center());
            // Without this the final check could pass merely because the click had selected
            // nothing. The printed value tells which selection mode failed.
            ASSERT_THAT(tree.selectedItems(), ElementsAre(current)) << multiple;
            tree.deleteItems(going);
            EXPECT_THAT(tree.selectedItems(), IsEmpty()) << multiple;
        }
    }
}

// Checks the fallback: with no usable animation the window must still show that it is waiting, and
// stop showing it on request.
TEST_F(WidgetShell, WaitingWithoutAnAnimationShowsTheIndicator)
{
    const wsk::UID window = ui::createWindow(ui::createUid());
    QMainWindow& main = *ui::window::getWindow(window);
    main.resize(400, 300);
    // A child widget counts as visible only while its window is shown, so the checks below need
    // the window on screen.
    show(main);
    ui::window::setWaitingAnimation(window, "NoSuchAnimation");
    auto& manager = ui::getObjectManager().object<wsk::aWindowManager>(window);
    ui::window::setWaitingAnimationVisible(window, true);
    // True when either the movie label or the indicator is visible; without a valid movie the
    // label is never shown, so here it is the indicator.
    EXPECT_TRUE(manager.isWaitingAnimationVisible());
    screenshot(main, "WidgetShell-Waiting");
    ui::window::setWaitingAnimationVisible(window, false);
    EXPECT_FALSE(manager.isWaitingAnimationVisible());
    ui::object::destroy(window);
}
