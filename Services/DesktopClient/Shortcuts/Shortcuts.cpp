#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/Shortcuts/KeyboardCommandHandler.h"
#include "DesktopClient/Shortcuts/ShortcutManager.h"
#include "WidgetShell/uiAPI.h"

#include <QKeySequence>
#include <QShortcut>

KeyboardCommandHandler::KeyboardCommandHandler(bv::ServiceBase* owner, AppBase& application, const QString& keySequence)
    : wsk::aObject(wsk::otCustom, wsk::uiAPI::createUid()), m_application(application), m_owner(owner),
      m_shortcut(new QShortcut(QKeySequence(keySequence, QKeySequence::NativeText), application.mainWindow())),
      m_keySequence(keySequence)
{
    m_shortcut->setContext(Qt::ApplicationShortcut);
    connect(m_shortcut, &QShortcut::activated, this, &KeyboardCommandHandler::slotActivated);
}

KeyboardCommandHandler::~KeyboardCommandHandler()
{
    delete m_shortcut;
}

void KeyboardCommandHandler::attachToEvent(bv::UID sender, std::uint64_t eventType, int info1, int info2)
{
    m_sender = sender;
    m_eventType = eventType;
    m_info1 = info1;
    m_info2 = info2;
}

void KeyboardCommandHandler::slotActivated()
{
    SessionInterface* session = m_application.getSession();
    if (m_sender != 0) {
        // A press of the attached button: its notifiers see what a click would show them.
        if (m_isViewer)
            wsk::uiAPI::getObjectManager().notify(m_sender, m_eventType, 0, 0);
        else if (session && session->getControlsNotifier())
            session->getControlsNotifier()->notify(m_sender, m_eventType, 0, 0);
    } else if (!m_isViewer && session) {
        session->keySequenceActivated(*this);
    }
}

ShortcutManager::ShortcutManager() = default;
ShortcutManager::~ShortcutManager() = default;

void ShortcutManager::addHandler(std::unique_ptr<KeyboardCommandHandler> handler)
{
    bv::ServiceBase* owner = handler->getOwner();
    m_handlers[owner].push_back(std::move(handler));
}

KeyboardCommandHandler* ShortcutManager::findHandler(const QString& keySequence) const
{
    const QKeySequence wanted(keySequence, QKeySequence::NativeText);
    for (const auto& [owner, handlers] : m_handlers)
        for (const auto& handler : handlers)
            if (QKeySequence(handler->getKeySequence(), QKeySequence::NativeText) == wanted)
                return handler.get();
    return nullptr;
}

void ShortcutManager::clearViewerHandlers()
{
    const auto found = m_handlers.find(nullptr);
    if (found == m_handlers.end())
        return;
    found->second.remove_if([](const auto& handler) { return handler->isViewerHandler(); });
}

void ShortcutManager::removeHandlersOfOwner(bv::ServiceBase* owner)
{
    m_handlers.erase(owner);
}
