/*
 * Drives docked views through shown windows with simulated mouse and key input, then reads the
 * outcome back from the view manager, the dock areas and the log. The fixture inherits a window, a
 * manager and one owner from DockedWindow, so a test adds views through the helpers and checks
 * placement, focus, closing, titles or layouts. DockedWindow also stands alone, which lets a test
 * restore a saved layout into a second window. Qt defers layout and deletion, so the tests send
 * those posted events themselves or wait for the effect before they check it. The last test needs
 * no docking and covers the overlay of the central widget manager.
 */
#include "BVCore/Json/Json.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/MainWindow.h"
#include "BVWidgets/Docking/WidgetViewComponentsFactory.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Docking/WidgetViewTab.h"
#include "BVWidgets/Menus/TextEditorMenuRequestEvent.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/BasicWidgetView.h"
#include "BVWidgets/Views/CentralWidgetManager.h"
#include "BVWidgets/Views/GraphicsPickerView.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "BVWidgets/Views/PlotView.h"
#include "BVWidgets/Views/PropertyGridView.h"
#include "BVWidgets/Views/TableView.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "BVWidgets/Views/VersionGraphManagerView.h"
#include "BVWidgets/Views/WidgetViewManager.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>

#include <DockAreaWidget.h>

namespace bv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A window with a view manager, whose owners close a view when asked to.
struct DockedWindow {
    using Base = WidgetViewBase;
    using Location = WidgetViewBase::ViewDockLocation;

    // The window is shown at a fixed size before a view is added, so that visibility, geometry and
    // mouse positions mean something in the tests.
    DockedWindow()
    {
        WidgetViewComponentsFactory::initialize(&manager);
        manager.initialize();
        window.setCentralWidget(manager.getDockManager());
        window.setGeometry(20, 20, 600, 400);
        test::WidgetTest::show(window);

        // The manager only signals that a view should close; this handler plays the owner's part
        // and does the closing.
        QObject::connect(&manager, &WidgetViewManager::viewCloseRequested,
                         [this](WidgetView* view) { manager.closeView(view); });
        // Each change is noted as "from>to". Nothing may have had the focus before, so the first
        // entry of a new window reads ">a".
        QObject::connect(&manager, &WidgetViewManager::viewFocusChanged, [this](WidgetView* from, WidgetView* to) {
            focusChanges.push_back((from ? from->getViewData().getEntityName() : "") + ">" +
                                   to->getViewData().getEntityName());
        });
    }

    // Deferred deletes are sent here, while the manager and the window still exist; the members
    // are destroyed only after this body.
    ~DockedWindow()
    {
        manager.closeViews();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The view belongs to the unique_ptr until the manager accepts it, so a refused view is
    // deleted here and the caller gets null.
    WidgetView* add(const WidgetViewBase& data, WidgetView::InsertFlags flags = {})
    {
        auto view = std::make_unique<BasicWidgetView>(new LineEdit);
        view->setViewData(data);
        const bool added = manager.addView(owner, view.get(), flags);
        // Brings the layout up to date, so that callers can click on tabs and compare areas at
        // once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return added ? view.release() : nullptr;
    }

    // The empty title leaves it to the manager to derive one from the entity name, such as "c"
    // from "A/B/c".
    WidgetView* addCentral(const std::string& name, WidgetView::InsertFlags flags = {})
    {
        return add({name, "", Base::ViewType::Table, Base::entityViewFlags}, flags);
    }

    // The name also serves as the title. The type is Custom, so tableNames() does not list these
    // views.
    WidgetView* addSide(const std::string& name, Location location)
    {
        return add({name, name, location, Base::ViewType::Custom, Base::ViewIsSide});
    }

    std::list<std::string> tableNames() const { return manager.getViewNamesFromOwner(owner, Base::ViewType::Table); }

    // The helpers register their views under this one owner, so closeViews(owner) and
    // getViewNamesFromOwner(owner) reach them together.
    const BasicServiceInformation owner{"Model"};
    // Declared before the manager and therefore destroyed after it.
    MainWindow window;
    WidgetViewManager manager;
    std::vector<std::string> focusChanges;
};

// Bases are constructed in this order, so WidgetTest is ready before DockedWindow shows its
// window, and outlives it.
class Views : public test::WidgetTest, public DockedWindow {
protected:
    static WidgetViewTab* tab(WidgetView* view) { return view->getViewDockWidget()->getWidgetViewTab(); }
    // Views with the same area are tabs of one group; the tests compare areas to see where a view
    // was put.
    static ads::CDockAreaWidget* area(WidgetView* view) { return view->getViewDockWidget()->dockAreaWidget(); }

    static void clickButton(WidgetView* view, const char* name)
    {
        QTest::mouseClick(tab(view)->findChild<QAbstractButton*>(name), Qt::LeftButton);
    }

    /// The docking library follows the real cursor.
    static void dragTab(WidgetView* view, const QPoint& target)
    {
        const QPoint start = tab(view)->mapToGlobal(QPoint(8, 8));
        QTest::mousePress(tab(view), Qt::LeftButton, {}, QPoint(8, 8));
        // The first step, 60 pixels down, goes well beyond the usual distance at which a drag
        // starts. The last two steps differ by one pixel, so there is still a movement that ends
        // on the target.
        for (const QPoint& position : {start + QPoint(0, 60), target - QPoint(1, 1), target}) {
            QCursor::setPos(position);
            // A move has no button of its own, but must report the left one as held to count as a
            // drag. The local position is computed anew each time because the tab may have moved
            // since the last step.
            QMouseEvent move(QEvent::MouseMove, tab(view)->mapFromGlobal(position), position, Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(tab(view), &move);
            QCoreApplication::sendPostedEvents();
        }
        QTest::mouseRelease(tab(view), Qt::LeftButton, {}, tab(view)->mapFromGlobal(target));
    }
};

TEST_F(Views, AreKnownByNameAndTypeAndPlacedByLocationOrKind)
{
    test::LogCapture log;
    WidgetView* first = addCentral("Results");
    WidgetView* tree = addSide("Tree", Location::Left);
    EXPECT_EQ(first->getViewDockWidget()->objectName(), "Results$Table");
    // Name and type together identify a view, so a second table called "Results" is refused and
    // logged.
    EXPECT_EQ(addCentral("Results"), nullptr);
    EXPECT_THAT(log.takeTexts(),
                ElementsAre(R"(WidgetView already exists { "EntityName": "Results", "ViewType": "Table" })"));

    // The same name with another type is accepted, and the view joins the tabs of the first one.
    EXPECT_EQ(area(add({"Results", "Text", Base::ViewType::Text})), area(first));
    EXPECT_EQ(area(addSide("Properties", Location::Left)), area(tree));
    WidgetView* output = addSide("Output", Location::Bottom);
    EXPECT_NE(area(output), area(tree));

    // With this flag an existing area can win over the requested location: the tool asks for Top,
    // but joins "Output" at the bottom.
    manager.setConfigFlag(WidgetViewManager::UseBestAreaFinderOnViewInsert);
    EXPECT_EQ(area(add({"Tool", "Tool", Location::Top, Base::ViewType::Custom, Base::ViewIsTool})), area(output));

    JsonDocument debug;
    debug.SetObject();
    manager.getDebugInformation(debug, debug.GetAllocator());
    EXPECT_STREQ(debug["Config"][0].GetString(), "UseBestAreaFinderOnViewInsert");
    // "Tool" was added later, but a tool view does not replace the last focused side view.
    EXPECT_STREQ(debug["FocusInfo"]["LastFocusedSideView"].GetString(), "Output");
    // Two views named "Results", plus "Tree", "Properties", "Output" and "Tool", make six; the
    // refused duplicate left no entry.
    EXPECT_EQ(debug["ViewOwnerMap"][0]["ViewInfo"].Size(), 6u);
}

TEST_F(Views, FocusFollowsInsertionAndClicks)
{
    // Makes the keyboard focus follow into the content of the central view, which the hasFocus()
    // checks rely on.
    manager.setConfigFlag(WidgetViewManager::InputFocusCentralViewOnFocusChange);
    WidgetView* a = addCentral("a");
    // KeepCurrentTabs puts "b" behind "a" without moving the focus, so ">a" remains the only
    // entry.
    WidgetView* b = addCentral("b", WidgetView::KeepCurrentTabs);
    EXPECT_TRUE(a->isCurrentViewTab());
    EXPECT_TRUE(a->getViewWidget()->hasFocus());
    EXPECT_THAT(focusChanges, ElementsAre(">a"));

    QTest::mouseClick(tab(b), Qt::LeftButton);
    EXPECT_TRUE(b->getViewWidget()->hasFocus());
    // The queued update runs from the event loop, so "b" is still the focused view right after the
    // insertion.
    WidgetView* c = addCentral("c", WidgetView::QueueFocusUpdate);
    EXPECT_EQ(manager.getLastFocusedView(), b);
    ASSERT_TRUE(waitUntil([&] { return manager.getLastFocusedView() == c; }));

    WidgetView* tree = addSide("tree", Location::Left);
    // A side view takes the current focus but leaves the last focused central view as it was.
    EXPECT_EQ(manager.getLastFocusedCentralView(), c);
    EXPECT_EQ(manager.getCurrentlyFocusedView(), tree);
    QTest::mouseClick(tab(c), Qt::LeftButton);
    EXPECT_THAT(focusChanges, ElementsAre(">a", "a>b", "b>c", "c>tree", "tree>c"));
}

TEST_F(Views, CloseByButtonAndMiddleClickUnlessTheyMayNot)
{
    // QPointers become null when their object is deleted, which shows later that both the view and
    // its content are gone.
    const QPointer byButton = addCentral("button");
    const QPointer content = byButton->getViewWidget();
    WidgetView* byWheel = addCentral("wheel");
    WidgetView* fixed = addSide("fixed", Location::Left);
    // With the default close handling a view is only hidden, stays known to the manager and can be
    // shown again.
    WidgetView* hiding =
        add({"hiding", "", Base::ViewType::Text, Base::ViewIsCloseable | Base::ViewDefaultCloseHandling});

    clickButton(byButton, "BV_ViewTabCloseButton");
    // "fixed" has no closeable flag, so the middle click must leave it visible.
    for (WidgetView* view : {byWheel, fixed, hiding})
        QTest::mouseClick(tab(view), Qt::MiddleButton);

    EXPECT_THAT(tableNames(), IsEmpty());
    EXPECT_TRUE(fixed->getViewWidget()->isVisible());
    EXPECT_FALSE(hiding->getViewWidget()->isVisible());
    // The last entry of the toggle menu is expected to belong to the hidden view.
    manager.getDockToggleAction()->menu()->actions().back()->trigger();
    EXPECT_TRUE(hiding->getViewWidget()->isVisible());
    // Deletion is deferred, so it has to be awaited.
    EXPECT_TRUE(waitUntil([&] { return !byButton && !content; }));

    fixed->setViewIsPermanent(true);
    // This closes "hiding" but passes over the permanent view, which leaves one name.
    manager.closeViews(owner);
    EXPECT_EQ(manager.getViewNamesFromOwner(owner).size(), 1u);
    // A view deleted directly, without the manager being asked, must also vanish from its records.
    delete fixed;
    EXPECT_THAT(manager.getViewNamesFromOwner(owner), IsEmpty());
}

TEST_F(Views, SelectionClosesThoseThatAreNeitherPinnedNorShownNorCurrent)
{
    clickButton(addCentral("pinned"), "BV_ViewTabPinButton");
    // The selection below holds item 7, so it protects this view but not "other", which shows item
    // 8.
    addCentral("selected")->addVisualizingItem(7);
    addCentral("other")->addVisualizingItem(8);
    addCentral("current")->setViewContentModified(true);
    addSide("Navigation", Location::Left);
    screenshot(window, "views-Bright");

    QSignalSpy completed(&manager, &WidgetViewManager::multiCloseViewsCompleted);
    SelectionInformation selection;
    selection.addSelectedNavigationItem(7);
    const Base::ViewFlags flags = Base::ViewIsCloseable | Base::ViewIsPinnable;

    // "other" is the only one to go: "pinned" is pinned, "selected" shows item 7 and "current" is
    // the current central tab.
    manager.requestCloseUnpinnedViews(flags, selection, true);
    EXPECT_THAT(tableNames(), ElementsAre("pinned", "selected", "current"));
    // With an empty selection and no protection for the current view, only the pin still counts;
    // modified content does not keep "current" open.
    manager.requestCloseUnpinnedViews(flags, {}, false);
    EXPECT_THAT(tableNames(), ElementsAre("pinned"));
    EXPECT_EQ(completed.count(), 2);
}

TEST_F(Views, CentralTitlesAreTheShortestThatDiffer)
{
    WidgetView* first = addCentral("A/B/c");
    EXPECT_EQ(first->getCurrentViewTitle(), "c");
    WidgetView* second = addCentral("D/c");
    second->setViewContentModified(true);
    // Two entities now end in "c", so both titles grow to the full path.
    EXPECT_EQ(first->getCurrentViewTitle(), "A/B/c");
    // The star for modified content is part of the title that is searched for.
    EXPECT_EQ(manager.findViewFromTitle("D/c*"), second);

    // The new name ends the clash, and the other view's title shrinks back to "c".
    manager.renameView("D/c", "D/e");
    EXPECT_EQ(first->getCurrentViewTitle(), "c");
    // This title is given, not derived, and equals the short form of "D/e". The path cannot settle
    // that, so the derived title gets the view type added.
    add({"plain", "e", Base::ViewType::Text, Base::ViewIsCentral});
    EXPECT_EQ(second->getCurrentViewTitle(), "e - Table*");

    test::LogCapture log;
    // "twin" and "plain" share both title and type, so the type cannot tell them apart either; the
    // title stays and the failure is logged.
    EXPECT_EQ(add({"twin", "e", Base::ViewType::Text, Base::ViewIsCentral})->getCurrentViewTitle(), "e");
    EXPECT_THAT(log.takeTexts(),
                ElementsAre(R"(Failed to rename view title: No unique title found { "ViewEntityName": "plain" })"));
}

TEST_F(Views, DraggingATabFloatsAndDocksItAndKeepsTheFocus)
{
    WidgetView* staying = addCentral("staying");
    WidgetView* dragged = addCentral("dragged");
    const std::string docked = manager.saveState();
    // Forgets the changes caused by the insertions, so that only those of the drag are counted.
    focusChanges.clear();

    // The target lies 60 pixels beyond the window's corner, away from its dock areas, so the tab
    // ends up floating.
    dragTab(dragged, window.geometry().bottomRight() + QPoint(60, 60));
    EXPECT_TRUE(dragged->getViewDockWidget()->isFloating());
    EXPECT_EQ(manager.getCurrentlyFocusedView(), dragged);
    // "dragged" had the focus before the drag, so floating it must not report a change.
    EXPECT_THAT(focusChanges, IsEmpty());

    ASSERT_TRUE(manager.restoreState(docked));
    EXPECT_EQ(area(dragged), area(staying));
    EXPECT_FALSE(dragged->getViewDockWidget()->isInFloatingContainer());

    WidgetView* side = addSide("side", Location::Left);
    // A drop on the centre of an area adds a tab to it instead of splitting it.
    dragTab(dragged, area(side)->mapToGlobal(area(side)->rect().center()));
    EXPECT_EQ(area(dragged), area(side));
    EXPECT_EQ(manager.getCurrentlyFocusedView(), dragged);
}

TEST_F(Views, LayoutIsRestoredInAnotherWindow)
{
    addCentral("old");
    WidgetView* floating = addCentral("floating");
    addCentral("gone");
    addSide("tree", Location::Left);
    manager.getDockManager()->addDockWidgetFloating(floating->getViewDockWidget());
    // The number is a version; restoreState() below accepts the layout with 3 and refuses it with
    // 4.
    const std::string layout = manager.saveState(3);

    DockedWindow other;
    // Gets the saved name "old" only by the renaming below, which shows that a layout is matched
    // against current names.
    WidgetView* renamed = other.addCentral("before");
    floating = other.addCentral("floating");
    // Added without the saved location, so that only the layout can separate it from the central
    // views.
    WidgetView* tree = other.addSide("tree", Location::Default);
    WidgetView* unknown = other.addSide("unknown", Location::Default);
    other.manager.renameView("before", "old");
    other.addCentral("x");
    other.manager.renameView("x", "y");
    // A view that was renamed and then deleted must not get in the way of the restoring.
    delete other.manager.findView("y", Base::ViewType::Table);

    test::LogCapture log;
    // A letter, an empty first part and an empty middle part are each refused with one message.
    for (const char* broken : {"1;x", ";1", "1;;2"})
        EXPECT_FALSE(other.manager.restoreState(broken, 3)) << broken;
    EXPECT_THAT(log.takeTexts(),
                testing::AllOf(testing::SizeIs(3), testing::Each("State contains invalid characters")));
    EXPECT_FALSE(other.manager.restoreState(layout, 4));

    // A trailing separator is accepted, unlike the empty parts above. "gone" is in the layout but
    // not in this window, and "unknown" the reverse; neither makes the restoring fail.
    ASSERT_TRUE(other.manager.restoreState(layout + ";", 3));
    EXPECT_TRUE(floating->getViewDockWidget()->isFloating());
    EXPECT_TRUE(renamed->getViewWidget()->isVisible());
    EXPECT_NE(area(tree), area(renamed));
    EXPECT_TRUE(unknown->getViewWidget()->isVisible());

    // Drops the restored layout: the floating view is docked again and shares its area with
    // "tree", as both were before.
    other.manager.applyInitialState();
    EXPECT_EQ(area(floating), area(tree));
}

TEST_F(Views, EditorsReportChangesAndSavingAndNameTheirEntityInMenus)
{
    auto* text = new TextEditorView;
    auto* table = new TableView;
    text->setViewData({"Scripts/run", "", Base::ViewType::Text, Base::entityViewFlags});
    table->setViewData({"Data/loads", "", Base::ViewType::Table, Base::entityViewFlags});
    manager.addView(owner, table);
    manager.addView(owner, text);
    QSignalSpy modified(&manager, &WidgetViewManager::viewDataModifiedChanged);
    QSignalSpy saved(text, &TextEditorView::saveRequested);

    QTest::keyClicks(text->getTextEditor(), "ab");
    table->getTable()->setContentChanged(true);
    EXPECT_EQ(text->getCurrentViewTitle(), "run*");
    EXPECT_EQ(table->getCurrentViewTitle(), "loads*");
    // Two typed letters count once, because only the step from unmodified to modified is
    // signalled; the table adds the second.
    EXPECT_EQ(modified.count(), 2);
    text->getTextEditor()->slotSaveRequested();
    EXPECT_EQ(saved.count(), 1);
    // Loading a config resets the modified state, so the star disappears.
    text->getTextEditor()->setupFromConfig(TextEditorCfg(), true);
    EXPECT_EQ(text->getCurrentViewTitle(), "run");

    // The request gets nothing but a widget from this callback, so the entity name must be found
    // by way of that widget.
    struct Callback : MenuCallbackBase {
        QWidget* getMenuWidget() override { return widget; }
        QPoint mapPositionToGlobal(const MenuRequestWidgetEvent*) const override { return {}; }
        QWidget* widget = nullptr;
    } callback;
    callback.widget = text->getViewWidget();
    EXPECT_THAT(TextEditorMenuRequestEvent(&callback, {}).createRequestData(nullptr)->toJson(),
                testing::HasSubstr("Scripts/run"));
}

TEST_F(Views, WrappersHostTheirWidgetsAndTakeThemAlongWhenTheyClose)
{
    auto* diagram = new GraphicsViewView;
    // The types are those the wrappers are expected to have before view data is set. They differ,
    // so all six views can share the name "Draft".
    const std::pair<WidgetView*, Base::ViewType> wrappers[] = {{diagram, Base::ViewType::Graphics},
                                                               {new GraphicsPickerView, Base::ViewType::GraphicsPicker},
                                                               {new PlainTextEditView, Base::ViewType::Text},
                                                               {new PlotView, Base::ViewType::View1D},
                                                               {new PropertyGridView, Base::ViewType::Properties},
                                                               {new VersionGraphManagerView, Base::ViewType::Version}};
    std::vector<QPointer<QWidget>> widgets;
    for (const auto& [view, type] : wrappers) {
        EXPECT_EQ(view->getViewData().getViewType(), type);
        view->setViewData({"Draft", "", type, Base::entityViewFlags});
        ASSERT_TRUE(manager.addView(owner, view));
        // Checked right after the insertion, because the next view may cover this one with its
        // tab.
        EXPECT_TRUE(widgets.emplace_back(view->getViewWidget())->isVisible()) << Base::toString(type);
    }

    manager.renameView("Draft", "Circuit");
    GraphicsView* editor = diagram->getGraphicsView();
    EXPECT_EQ(editor->getGraphicsViewName(), "Circuit");
    // Both handlers append to one string, so the check also proves the order of copy and paste.
    std::string clipboardUse;
    QObject::connect(editor, &GraphicsView::copyRequested, [&](CopyInformation& info) {
        clipboardUse += "from " + info.getOriginViewInfo().getEntityName();
    });
    QObject::connect(editor, &GraphicsView::pasteRequested, [&](CopyInformation& info) {
        clipboardUse += " to " + info.getDestinationViewInfo().getEntityName();
    });
    // The diagram was added first and later tabs cover it, so it must come to the front and take
    // the focus before the keys are sent.
    diagram->setAsCurrentViewTab();
    diagram->setViewWidgetFocus();
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(clipboardUse, "from Circuit to Circuit");

    manager.closeViews();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(std::ranges::count_if(widgets, &QPointer<QWidget>::isNull), std::ssize(wrappers));
}

using CentralWidget = test::WidgetTest;

TEST_F(CentralWidget, OverlayCoversWhateverIsShown)
{
    MainWindow window;
    auto* centre = new CentralWidgetManager(&window);
    const auto* overlay = centre->findChild<QLabel*>();
    auto* first = new QWidget;
    auto* second = new QWidget;
    EXPECT_EQ(centre->replaceCurrentCentralWidget(first), nullptr);
    window.resize(300, 200);
    show(window);
    EXPECT_EQ(first->geometry(), centre->rect());

    centre->setOverlayAnimatioShowDelay(1);
    centre->setOverlayAnimationVisible(true, false);
    // The overlay waits for its delay, so right after the call the content is still on top.
    EXPECT_EQ(centre->childAt(150, 100), first);
    ASSERT_TRUE(waitUntil([&] { return overlay->isVisible(); }));

    // The old widget comes back in a smart pointer that is only a temporary here, so `first` is
    // not used after this line.
    EXPECT_EQ(centre->replaceCurrentCentralWidget(second).get(), first);
    // (299, 199) is the last pixel of the 300 by 200 area, so the overlay spans the whole of it
    // and lies above the new widget too.
    EXPECT_EQ(centre->childAt(299, 199), overlay);
    centre->setOverlayAnimationVisible(false, false);
    EXPECT_EQ(centre->childAt(299, 199), second);
}

} // namespace
} // namespace bv
