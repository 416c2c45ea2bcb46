#pragma once

#include "BVWidgets/Export.h"

#include <QAction>
#include <QDockWidget>
#include <QPointer>

namespace bv {

/// A checkable action that mirrors and switches the visibility of a dock widget.
class BV_WIDGETS_EXPORT DockWatcherAction : public QAction {
    Q_OBJECT

public:
    explicit DockWatcherAction(QObject* parent = nullptr);

    /// Takes the dock's title as its text, and forgets the dock watched before.
    void watch(QDockWidget* dock);
    void removeWatch();

private Q_SLOTS:
    void slotTriggered();
    void slotVisibilityChanged();

private:
    QPointer<QDockWidget> m_dock;
};

} // namespace bv
