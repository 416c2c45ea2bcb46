/*
 * Checks how locks held by several services add up on buttons, widgets, trees and editors, and how
 * controls are torn down. The fixture gives each test a window with a page and a group to put
 * buttons in. One test plays random operations against a small counting model, while the others
 * walk through fixed sequences where the order of locking, registering or releasing matters. Locks
 * are counted per service and type, so an element is free again only when no lock it reacts to is
 * left.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/LockManager.h"
#include "Support/Widgets/WidgetTest.h"
#include "WidgetShell/Trees/TreeWidget.h"
#include "WidgetShell/uiAPI.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <map>
#include <random>

namespace ui = wsk::uiAPI;

namespace {

class SessionLocksTest : public bv::test::WidgetTest {
protected:
    SessionLocksTest() : m_window(ui::createWindow(0))
    {
        m_page = ui::createTabToolBarSubContainer(0, m_window, "Page");
        m_group = ui::createTabToolBarSubContainer(0, m_page, "Group");
    }
    ~SessionLocksTest() override
    {
        // The check lets a test destroy the window itself without a second destroy here.
        if (ui::object::exists(m_window))
            ui::object::destroy(m_window);
    }

    bv::UID addButton(const QString& text)
    {
        const bv::UID button = ui::createToolButton(0, text, QIcon());
        ui::container::addObject(m_group, button);
        return button;
    }

    bv::UID m_window;
    bv::UID m_page;
    bv::UID m_group;
};

const bv::BasicServiceInformation a{"A", "A"};
const bv::BasicServiceInformation b{"B", "B"};
const bv::BasicServiceInformation c{"C", "C"};

/// What the lock manager must come to: counts per service, and a service that has left holds nothing.
struct CountingModel {
    // Keys are service index and lock type index. A missing key reads as 0 through operator[],
    // which also inserts it, so enabled cannot be const.
    std::map<std::pair<int, int>, int> locks;
    std::map<std::pair<int, int>, int> disables;
    // A service that left keeps its old counts in the maps; enabled skips it instead of clearing
    // them.
    std::array<bool, 3> present = {true, true, true};

    // One positive count from a present service is enough to disable. With types {0, 1}, a lock of
    // type 2 changes nothing, while a single lock of type 0 by any service gives false. A negative
    // control means the element has no disable count and depends on locks alone.
    bool enabled(int control, std::initializer_list<int> types)
    {
        for (int service = 0; service < 3; ++service) {
            if (!present[service])
                continue;
            for (int type : types)
                if (locks[{service, type}] > 0)
                    return false;
            if (control >= 0 && disables[{service, control}] > 0)
                return false;
        }
        return true;
    }
};

} // namespace

TEST_F(SessionLocksTest, RandomSequencesOfThreeServicesAgreeWithCountingAndEndReleased)
{
    const std::array<bv::BasicServiceInformation, 3> services = {a, b, c};
    // Types 0 All, 1 ModelWrite, 2 ViewRead.
    const std::array<bv::LockType, 3> types = {bv::LockType::All, bv::LockType::ModelWrite, bv::LockType::ViewRead};
    const std::array<bv::UID, 2> controls = {addButton("first"), addButton("second")};
    QWidget widget;

    // The fixed seed, with plain remainders instead of a library distribution, gives the same
    // sequence on every platform, so a reported round and step can be replayed.
    std::mt19937 random(20261228);
    for (int round = 0; round < 25; ++round) {
        // The manager and the model are new in each round, but the buttons and the widget are
        // shared by all of them. A round must therefore end with everything enabled, or the next
        // one starts out of step with its model.
        LockManager locks;
        locks.uiElementCreated(a, controls[0], bv::LockTypes{bv::LockType::ModelWrite, bv::LockType::All});
        locks.uiElementCreated(b, controls[1], bv::LockTypes{bv::LockType::ViewRead, bv::LockType::All});
        locks.registerWidget(&widget, bv::LockTypes{bv::LockType::ModelWrite, bv::LockType::All});
        CountingModel model;

        for (int step = 0; step < 80; ++step) {
            const int service = int(random() % 3);
            const int type = int(random() % 3);
            const int control = int(random() % 2);
            // Out of 11 values, 0 to 2 lock, 3 and 4 unlock, 5 and 6 disable, 7 to 9 enable, and
            // 10 makes the service leave. Locks outnumber unlocks, so counts above one build up.
            const unsigned operation = random() % 11;
            if (!model.present[service])
                continue;
            if (operation < 3) {
                locks.lock(services[service], types[type]);
                ++model.locks[{service, type}];
            } else if (operation < 5) {
                locks.unlock(services[service], types[type]);
                // A surplus unlock must not go below zero: lock, unlock, unlock, lock has to end
                // at 1, not 0.
                model.locks[{service, type}] = std::max(0, model.locks[{service, type}] - 1);
            } else if (operation < 7) {
                locks.disable(services[service], controls[control]);
                ++model.disables[{service, control}];
            } else if (operation < 10) {
                const bool reset = operation == 9;
                locks.enable(services[service], controls[control], reset);
                int& count = model.disables[{service, control}];
                // A plain enable takes back one disable, so 3 becomes 2; with reset the same 3
                // becomes 0.
                count = reset ? 0 : std::max(0, count - 1);
            } else {
                // The service leaves; what it held is released.
                locks.cleanService(services[service], true, false);
                model.present[service] = false;
            }
            const std::string where = "round " + std::to_string(round) + ", step " + std::to_string(step);
            // The type indexes must match the lock types registered above: {0, 1} is All and
            // ModelWrite, {0, 2} is All and ViewRead. The assertion stops at the first mismatch,
            // as later steps would only repeat it.
            ASSERT_EQ(ui::object::getIsEnabled(controls[0]), model.enabled(0, {0, 1})) << where;
            ASSERT_EQ(ui::object::getIsEnabled(controls[1]), model.enabled(1, {0, 2})) << where;
            ASSERT_EQ(widget.isEnabled(), model.enabled(-1, {0, 1})) << where;
        }
        // Services that already left are cleaned a second time here, which must do no harm.
        for (const auto& service : services)
            locks.cleanService(service, true, false);
        EXPECT_TRUE(ui::object::getIsEnabled(controls[0]));
        EXPECT_TRUE(ui::object::getIsEnabled(controls[1]));
        EXPECT_TRUE(widget.isEnabled());
        EXPECT_EQ(locks.totalLockLevel(bv::LockType::All), 0);
    }
}

TEST_F(SessionLocksTest, ATreeIsWritableAgainWhicheverLockEndsLast)
{
    wsk::aTreeWidget tree;
    LockManager locks;
    locks.registerTree(&tree,
                       bv::LockTypes{bv::LockType::NavigationWrite, bv::LockType::ModelWrite, bv::LockType::All});
    locks.lock(a, bv::LockType::NavigationWrite);
    EXPECT_TRUE(tree.isReadOnly());
    // Other lock types count, but do not make the tree read-only.
    locks.lock(b, bv::LockType::All);
    locks.unlock(a, bv::LockType::NavigationWrite);
    // The All lock of the other service is still held at this point, so the tree follows the
    // NavigationWrite count and not the total.
    EXPECT_FALSE(tree.isReadOnly());
    locks.unlock(b, bv::LockType::All);
    EXPECT_FALSE(tree.isReadOnly());

    // Now the other order: NavigationWrite arrives when the total is already 1 and is the last to
    // go. A change made only when the total leaves or reaches zero would show up here.
    locks.lock(a, bv::LockType::ModelWrite);
    EXPECT_FALSE(tree.isReadOnly());
    locks.lock(b, bv::LockType::NavigationWrite);
    locks.unlock(a, bv::LockType::ModelWrite);
    EXPECT_TRUE(tree.isReadOnly());
    locks.unlock(b, bv::LockType::NavigationWrite);
    EXPECT_FALSE(tree.isReadOnly());
}

TEST_F(SessionLocksTest, TheWaitingAnimationShowsWhileAnyServiceHoldsAll)
{
    std::vector<bool> shown;
    LockManager locks([&](bool visible) { shown.push_back(visible); });
    locks.lock(a, bv::LockType::All);
    locks.lock(b, bv::LockType::All);
    locks.unlock(a, bv::LockType::All);
    // Two services held All and one let go, so the level is 1 and the animation stays. Only the
    // last reported value counts; how often the callback runs is left open.
    EXPECT_EQ(shown.back(), true);
    // A service that leaves gives its lock back.
    locks.cleanService(b, true, true);
    EXPECT_EQ(shown.back(), false);
    EXPECT_EQ(locks.totalLockLevel(bv::LockType::All), 0);
}

TEST_F(SessionLocksTest, AControlMadeDuringALockStartsLocked)
{
    LockManager locks;
    locks.lock(a, bv::LockType::Properties);
    locks.lock(a, bv::LockType::Properties);
    const bv::UID button = addButton("late");
    locks.uiElementCreated(b, button, bv::LockTypes{bv::LockType::Properties, bv::LockType::All});
    // Both earlier Properties locks count for the new button, although another service created it:
    // 2 for Properties plus 0 for All.
    EXPECT_EQ(locks.elementLockCount(button), 2);
    EXPECT_FALSE(ui::object::getIsEnabled(button));
    const bv::UID other = addButton("other");
    locks.uiElementCreated(b, other, bv::LockType::ViewRead);
    EXPECT_TRUE(ui::object::getIsEnabled(other));
}

TEST_F(SessionLocksTest, GraphicsAndTextEditorsStayReadableWhileLocked)
{
    bv::GraphicsView graphics;
    const char text[] = "def __main__(caller):\n    return 42\n";
    bv::TextEditor editable;
    editable.setPlainText(text);
    bv::TextEditor document;
    bv::TextEditorCfg readOnly;
    readOnly.setPlainText(text);
    readOnly.setTextReadOnly(true);
    document.setupFromConfig(readOnly);
    // Equal sizes are needed because the two editors are later compared as images.
    for (bv::TextEditor* editor : {&editable, &document})
        editor->resize(320, 120);
    QWidget picker;

    LockManager locks;
    const bv::LockTypes types{bv::LockType::ModelWrite, bv::LockType::All};
    locks.registerGraphics(&graphics, types);
    locks.registerText(&editable, types);
    locks.registerWidget(&picker, types);
    locks.lock(a, bv::LockType::ModelWrite);
    // Registered while ModelWrite is already held, unlike the other editor, so both orders are
    // covered.
    locks.registerText(&document, types);
    locks.lock(b, bv::LockType::All);
    for (const QWidget* readable : std::initializer_list<const QWidget*>{&graphics, &editable, &document})
        EXPECT_TRUE(readable->isEnabled());
    EXPECT_TRUE(graphics.isReadOnly());
    EXPECT_TRUE(editable.isReadOnly());
    EXPECT_TRUE(document.isReadOnly());
    EXPECT_FALSE(picker.isEnabled());
    // Drawn as a read-only document is, not greyed out.
    EXPECT_EQ(screenshot(editable, "DesktopClient-LockedTextEditor"), document.grab().toImage());

    locks.unlock(a, bv::LockType::ModelWrite);
    // One of two locks is gone, but All still holds the view read-only.
    EXPECT_TRUE(graphics.isReadOnly());
    locks.unlock(b, bv::LockType::All);
    EXPECT_FALSE(graphics.isReadOnly());
    EXPECT_FALSE(editable.isReadOnly());
    // What the document itself forbids stays forbidden after the lock.
    EXPECT_TRUE(document.isReadOnly());
    EXPECT_TRUE(picker.isEnabled());

    bv::JsonDocument information;
    locks.getDebugInformation(information, information.GetAllocator());
    const auto& specials = information["Specials"];
    // The entries checked below follow the order of registration: graphics, editable, picker, with
    // document as the fourth. The size is asserted first so that the indexes are valid.
    ASSERT_EQ(specials.Size(), 4u);
    EXPECT_TRUE(specials[0]["HasGraphics"].GetBool());
    EXPECT_TRUE(specials[1]["HasText"].GetBool());
    EXPECT_TRUE(specials[2]["HasLockable"].GetBool());
    EXPECT_FALSE(specials[0]["HasLockable"].GetBool());
}

TEST_F(SessionLocksTest, ContainersGoAfterTheirChildrenInAnyOrder)
{
    ControlsManager controls;
    const bv::UID page = ui::createTabToolBarSubContainer(0, m_window, "Service");
    const bv::UID group = ui::createTabToolBarSubContainer(0, page, "Edit");
    const bv::UID run = ui::createToolButton(0, "Run", QIcon());
    const bv::UID stop = ui::createToolButton(0, "Stop", QIcon());
    ui::container::addObject(group, run);
    ui::container::addObject(group, stop);
    controls.uiElementCreated(a, page, false);
    controls.uiElementCreated(a, group, false);
    controls.uiElementCreated(a, run, true);
    controls.uiElementCreated(a, stop, true);
    // The button was registered with true by one service, so a second service is refused, and the
    // failed attempt must leave the creator unchanged. The page, registered with false, accepts
    // both services.
    EXPECT_THROW(controls.uiElementCreated(b, run, true), std::runtime_error);
    controls.uiElementCreated(b, page, false);
    EXPECT_EQ(controls.objectCreator(run), a);

    // Named page first, as a service may list them.
    const std::list<bv::UID> destroyed = controls.destroyUiControls({page, group, run, stop});
    EXPECT_EQ(destroyed.size(), 4u);
    for (bv::UID uid : {page, group, run, stop})
        EXPECT_FALSE(ui::object::exists(uid));
    EXPECT_EQ(controls.objectCreator(run), bv::BasicServiceInformation());
    // Both services had registered the page, so destroying it must remove it from both lists.
    EXPECT_TRUE(controls.controlsOf(a)->empty());
    EXPECT_TRUE(controls.controlsOf(b)->empty());
}
