#pragma once

#include "WidgetShell/Objects/Object.h"

#include <QObject>
#include <QString>

class AppBase;
class QShortcut;

namespace bv {
class ServiceBase;
}

/// One key sequence of a service or of the viewer. A press stands in for a click of the control that the handler is
/// attached to, or else tells the owner that its keys were pressed.
class KeyboardCommandHandler : public QObject, public wsk::aObject {
    Q_OBJECT

public:
    /// The shortcut works wherever the application has the focus. A null owner stands for the viewer or the client.
    KeyboardCommandHandler(bv::ServiceBase* owner, AppBase& application, const QString& keySequence);
    ~KeyboardCommandHandler() override;

    bv::ServiceBase* getOwner() const { return m_owner; }
    const QString& getKeySequence() const { return m_keySequence; }

    bool isViewerHandler() const { return m_isViewer; }
    void setIsViewerHandler(bool viewer) { m_isViewer = viewer; }

    void attachToEvent(bv::UID sender, std::uint64_t eventType, int info1 = 0, int info2 = 0);
    bv::UID getAttachedControl() const { return m_sender; }

    void slotActivated();

private:
    AppBase& m_application;
    bv::ServiceBase* m_owner;
    bool m_isViewer = false;
    QShortcut* m_shortcut;
    QString m_keySequence;
    bv::UID m_sender = 0;
    std::uint64_t m_eventType = 0;
    int m_info1 = 0;
    int m_info2 = 0;
};
