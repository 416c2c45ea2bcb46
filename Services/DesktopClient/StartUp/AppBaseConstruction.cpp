#include "DesktopClient/Application/AppBase.h"

#include "BVCore/Logging/LogDispatcher.h"
#include "BVWidgets/Dialogs/MessageBoxManager.h"
#include "DesktopClient/Application/ClientStatusBar.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/MainWindow/UIContextMenuManager.h"
#include "DesktopClient/MainWindow/UserSettings.h"
#include "DesktopClient/Shortcuts/ShortcutManager.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

// The application object is made and ended here, where every component that it owns is known whole: those components
// lie in folders above the application object's, whose header only declares them.

AppBase::AppBase() : bv::ServiceBase("UI", "UI")
{
    m_session = SessionInterface::create(*this);
    setCustomDeleteLogNotifier(true);
    bv::LogDispatcher::instance().addReceiver(this);
    bv::MessageBoxManager::instance().setHandler(this);
    UserSettings::instance().setChangeHandler(
        [this](const std::string& owner, const bv::Property* property) { settingsChanged(owner, property); });
}

AppBase::~AppBase()
{
    bv::LogDispatcher::instance().forgetReceiver(this);
    bv::MessageBoxManager::instance().setHandler(nullptr);
    UserSettings::instance().setChangeHandler(nullptr);
}
