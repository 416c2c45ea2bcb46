/*
 * Connects the navigation tree's context menu requests to the menu manager and answers its
 * questions about entries, entities and buttons. A right click becomes a request event for
 * showMenu; the menu's content comes from getMenuConfiguration, which sends the request as JSON
 * through the session and reads the replies. Button entries are passed on to the tool bar by path.
 * Until initialize has stored the application, menus are empty and buttons count as missing.
 */
#include "DesktopClient/MainWindow/UIContextMenuManager.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/Events/MenuRequestEvent.h"
#include "BVGui/Menus/MenuCfg.h"
#include "BVGuiAPI/Handlers/MenuHandler.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Menus/NavigationMenuRequestEvent.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/MainWindow/ToolBar.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "WidgetShell/Controls/ToolButtonWidget.h"

#include <limits>

// The base class was given this object as its handler. MenuManagerHandler is destroyed before
// MenuManager, as bases go in reverse order, so the handler is dropped here while both still
// exist. Clearing the application first makes any late question get an empty answer.
UIContextMenuManager::~UIContextMenuManager()
{
    m_application = nullptr;
    forgetHandler();
}

void UIContextMenuManager::initialize(AppBase& application)
{
    if (m_application) {
        BV_LOG_AS("UIContextMenuManager::initialize", bv::ERROR_LOG, "Context menu manager already initialized");
        return;
    }
    // Stored before the tree is looked up, so button entries work even without a tree. A later
    // call is refused all the same, so the navigation tree has to exist before this one.
    m_application = &application;
    NavigationTreeView* navigation = application.getProjectNavigation();
    if (!navigation)
        return;
    QObject::connect(&navigation->getTree(), &wsk::aTreeWidget::contextMenuRequest, this,
                     [this, navigation](QTreeWidgetItem*, const QPoint& position) {
                         const bv::NavigationMenuRequestEvent event(navigation, position);
                         showMenu(&event);
                     });
}

bv::BasicEntityInformation UIContextMenuManager::getEntityInformationFromPath(const std::string& path,
                                                                              bool& failed) const
{
    const bv::UID entity = ViewerAPI::getEntityID(path);
    // The largest UID means that the path has no entity. The flag is only ever set to true, so the
    // caller must start it as false.
    if (entity == std::numeric_limits<bv::UID>::max()) {
        failed = true;
        return {};
    }
    const bv::EntityTreeItem item = ViewerAPI::getEntityTreeItem(entity);
    return bv::BasicEntityInformation(item.getEntityName(), item.getEntityID(), item.getEntityVersion());
}

bv::MenuCfg UIContextMenuManager::getMenuConfiguration(bv::MenuCallbackBase* /*callback*/,
                                                       const bv::MenuRequestEvent& request) const
{
    bv::MenuCfg menu;
    SessionInterface* session = m_application ? m_application->getSession() : nullptr;
    if (!session)
        return menu;
    const std::string document = bv::MenuHandler::createMenuRequestedDocument(request).toJson();
    // The last usable answer wins; an unusable one ends the search.
    for (const std::string& reply : session->broadcastToViewNotifiers(document)) {
        // If the first two replies are usable and the third is not, the second one's menu is
        // returned; if the first is unusable, the menu stays empty.
        const bv::ReturnMessage message = bv::ReturnMessage::fromJson(reply);
        if (message.getStatus() != bv::ReturnMessage::Ok || message.getWhat().empty())
            break;
        bv::JsonDocument entries;
        if (!entries.fromJson(message.getWhat()) || !entries.IsObject())
            break;
        // Starting afresh keeps the entries of an earlier reply from mixing with this one's.
        menu = bv::MenuCfg();
        menu.setFromJsonObject(entries.getConstObject());
    }
    return menu;
}

bool UIContextMenuManager::notifyOwner(const bv::MenuAction*, const bv::MenuRequestWidgetEvent*) const
{
    return false;
}

// True means that the button exists, even if it was disabled and so not clicked.
bool UIContextMenuManager::triggerButton(const std::string& buttonPath) const
{
    ToolBar* toolBar = m_application ? m_application->getToolBar() : nullptr;
    return toolBar && toolBar->triggerToolBarButton(QString::fromStdString(buttonPath));
}

bool UIContextMenuManager::buttonExists(const std::string& buttonPath) const
{
    ToolBar* toolBar = m_application ? m_application->getToolBar() : nullptr;
    return toolBar && toolBar->hasToolBarButton(QString::fromStdString(buttonPath));
}

bool UIContextMenuManager::isButtonEnabled(const std::string& buttonPath) const
{
    ToolBar* toolBar = m_application ? m_application->getToolBar() : nullptr;
    return toolBar && toolBar->isToolBarButtonEnabled(QString::fromStdString(buttonPath));
}

// A null icon stands for a missing tool bar, a missing button or a button without an icon.
QIcon UIContextMenuManager::getButtonIcon(const std::string& buttonPath) const
{
    ToolBar* toolBar = m_application ? m_application->getToolBar() : nullptr;
    const QToolButton* button = toolBar ? toolBar->findButton(QString::fromStdString(buttonPath)) : nullptr;
    return button ? button->icon() : QIcon();
}
