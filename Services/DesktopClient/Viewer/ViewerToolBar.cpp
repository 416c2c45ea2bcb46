/*
 * Builds the viewer's pages, groups and buttons in the client's tool bar and takes them away
 * again. A new object is made by the tool bar, named by its path and reported to the session if
 * there is one, so a container has to be added before the objects inside it. Clicks on a button
 * come back through notify, which runs the viewer's action for the sender. Most of the work runs
 * inside guarded, with 0 given as the uid that stands for no object.
 */
#include "BVViewer/Api/ViewerAPI.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/MainWindow/ToolBar.h"
#include "DesktopClient/Shortcuts/KeyboardCommandHandler.h"
#include "DesktopClient/Shortcuts/ShortcutManager.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "WidgetShell/uiAPI.h"

#include <stdexcept>
#include <vector>

namespace {

/// The clicked bit of a control's events, which a shortcut bound to a button raises too.
constexpr std::uint64_t c_clickedEvent = 0x10;

// A missing tool bar becomes an exception here, so callers work on a reference and need no null
// test of their own.
ToolBar& toolBarOf(AppBase& application)
{
    ToolBar* toolBar = application.getToolBar();
    if (!toolBar)
        throw std::runtime_error("The tool bar does not exist yet");
    return *toolBar;
}

} // namespace

// The container must already have its name, since the new path is built from it: in a container
// called "View" the name "Tools" gives "View:Tools", and a container of 0 gives "Tools" alone. The
// uid is handed back so that callers can return it directly.
bv::UID ViewerComponent::addToolBarObject(bv::UID uid, bv::UID container, const std::string& name)
{
    // Paths of the tool bar and entries of context menus find the viewer's objects by these names.
    const std::string prefix = container ? wsk::uiAPI::object::getObjectUniqueName(container) + ":" : std::string();
    wsk::uiAPI::object::setObjectUniqueName(uid, prefix + name);
    if (SessionInterface* session = m_application.getSession())
        session->controlRegistered(getBasicServiceInformation(), uid, false);
    return uid;
}

bv::UID ViewerComponent::addMenuPage(const std::string& name)
{
    return guarded<bv::UID>("ViewerComponent::addMenuPage", "Failed to add menu page.", 0, [&] {
        // A page of that name, such as the client's own "View", takes the viewer's groups; a second tab of the same
        // name would hide the first one's path.
        if (const bv::UID existing = wsk::uiAPI::object::getUidFromObjectUniqueName(name); existing != 0)
            return existing;
        const bv::UID page = toolBarOf(m_application).addPage(m_application.getUid(), QString::fromStdString(name));
        return addToolBarObject(page, 0, name);
    });
}

bv::UID ViewerComponent::addMenuGroup(bv::UID page, const std::string& name)
{
    return guarded<bv::UID>("ViewerComponent::addMenuGroup", "Failed to add menu group.", 0, [&] {
        const bv::UID group =
            toolBarOf(m_application).addGroup(m_application.getUid(), page, QString::fromStdString(name));
        return addToolBarObject(group, page, name);
    });
}

bv::UID ViewerComponent::addMenuSubGroup(bv::UID group, const std::string& name)
{
    const bv::UID subGroup =
        toolBarOf(m_application).addSubGroup(m_application.getUid(), group, QString::fromStdString(name));
    return addToolBarObject(subGroup, group, name);
}

// Passing this as the receiver brings the button's clicks to notify. Naming and registration are
// done here and not through addToolBarObject, since a button is registered with true and is also
// announced by controlCreated together with its lock types.
bv::UID ViewerComponent::addMenuPushButton(bv::UID container, const std::string& text, const std::string& iconName)
{
    return guarded<bv::UID>("ViewerComponent::addMenuPushButton", "Failed to add menu push button.", 0, [&] {
        const bv::UID button = toolBarOf(m_application)
                                   .addToolButton(m_application.getUid(), container, QString::fromStdString(iconName),
                                                  "Default", QString::fromStdString(text), this);
        wsk::uiAPI::object::setObjectUniqueName(button,
                                                wsk::uiAPI::object::getObjectUniqueName(container) + ":" + text);
        if (SessionInterface* session = m_application.getSession()) {
            session->controlRegistered(getBasicServiceInformation(), button, true);
            session->controlCreated(getBasicServiceInformation(), button,
                                    bv::LockTypes{bv::LockType::ViewRead, bv::LockType::All});
        }
        return button;
    });
}

// Builds on the overload without keys. A button of 0 or an empty sequence ends the work early, as
// there is nothing to bind; otherwise text "Fit" with keys "F" gives the tool tip "Fit (F)".
bv::UID ViewerComponent::addMenuPushButton(bv::UID container, const std::string& text, const std::string& iconName,
                                           const std::string& keySequence)
{
    const bv::UID button = addMenuPushButton(container, text, iconName);
    if (button == 0 || keySequence.empty())
        return button;
    auto handler =
        std::make_unique<KeyboardCommandHandler>(nullptr, m_application, QString::fromStdString(keySequence));
    handler->setIsViewerHandler(true);
    handler->attachToEvent(button, c_clickedEvent);
    if (ShortcutManager* shortcuts = m_application.getShortcutManager())
        shortcuts->addHandler(std::move(handler));
    wsk::uiAPI::toolButton::setToolTip(button, QString::fromStdString(text + " (" + keySequence + ")"));
    return button;
}

// No button is attached here, so the handler carries just the key sequence and the viewer mark.
void ViewerComponent::addKeyShortcut(const std::string& keySequence)
{
    auto handler =
        std::make_unique<KeyboardCommandHandler>(nullptr, m_application, QString::fromStdString(keySequence));
    handler->setIsViewerHandler(true);
    if (ShortcutManager* shortcuts = m_application.getShortcutManager())
        shortcuts->addHandler(std::move(handler));
}

void ViewerComponent::setMenuPushButtonToolTip(bv::UID button, const std::string& toolTip)
{
    wsk::uiAPI::toolButton::setToolTip(button, QString::fromStdString(toolTip));
}

void ViewerComponent::setCurrentMenuPage(const std::string& name)
{
    m_application.setCurrentToolBarTab(QString::fromStdString(name));
}

std::string ViewerComponent::getCurrentMenuPage()
{
    return m_application.getCurrentToolBarTabText().toStdString();
}

// Other bits may be set beside the clicked one: 0x12 & 0x10 leaves 0x10 and runs the action, while
// 0x02 leaves 0 and is dropped.
void ViewerComponent::notify(bv::UID sender, std::uint64_t eventType, int /*info1*/, int /*info2*/)
{
    if ((eventType & c_clickedEvent) == 0)
        return;
    guarded("ViewerComponent::notify", "Failed to handle internal notify.", [&] { ViewerAPI::executeAction(sender); });
}

// Enabling comes first, so a control that stands in both lists is disabled last. The counter flag
// goes with the enabling calls alone, and without a session nothing happens.
void ViewerComponent::enableDisableControls(const std::list<bv::UID>& enabled, bool resetDisabledCounter,
                                            const std::list<bv::UID>& disabled)
{
    guarded("ViewerComponent::enableDisableControls", "Failed to update controls enabled state.", [&] {
        SessionInterface* session = m_application.getSession();
        if (!session)
            return;
        for (bv::UID control : enabled)
            session->enableControl(getBasicServiceInformation(), control, resetDisabledCounter);
        for (bv::UID control : disabled)
            session->disableControl(getBasicServiceInformation(), control);
    });
}

void ViewerComponent::removeUIElements(const std::list<bv::UID>& elements)
{
    guarded("ViewerComponent::removeUIElements", "Failed to remove UI Elements.", [&] {
        const std::vector<bv::UID> controls(elements.begin(), elements.end());
        // A container refuses to go while it has children, so it goes in a later pass.
        bool progress = true;
        // A further pass needs at least one object gone in the pass before, so the loop ends even
        // when something stays. With a page, its group and the group's button in that order, the
        // first pass removes the button, the second the group, the third the page, and the fourth
        // finds nothing left.
        while (progress) {
            progress = false;
            for (bv::UID control : controls) {
                if (!wsk::uiAPI::object::exists(control))
                    continue;
                wsk::uiAPI::object::destroy(control, true);
                progress = progress || !wsk::uiAPI::object::exists(control);
            }
        }
        // A page that the viewer shares with the client, such as "View", keeps the client's groups and stays known.
        std::list<bv::UID> destroyed;
        // Asking again after the last pass also reports uids that were already gone before the
        // call, and leaves out whatever survived.
        for (bv::UID control : controls)
            if (!wsk::uiAPI::object::exists(control))
                destroyed.push_back(control);
        if (SessionInterface* session = m_application.getSession())
            session->controlsDestroyed(destroyed);
        if (ShortcutManager* shortcuts = m_application.getShortcutManager())
            shortcuts->clearViewerHandlers();
    });
}
