#pragma once

#include "BVWidgets/Export.h"

#include <QObject>
#include <QPointer>

namespace bv {

class WidgetViewManager;

/// Makes the focus stay with a view when the user drops a dock.
///
/// The docking library offers no hook for the end of a drag, so this catches the mouse release that causes it.
class BV_WIDGETS_EXPORT WidgetViewComponentsFactory : public QObject {
public:
    /// Call it once, when the application object exists. It lasts as long as the manager.
    static void initialize(WidgetViewManager* manager);

protected:
    explicit WidgetViewComponentsFactory(WidgetViewManager* manager);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool endsDrag(const QObject* receiver) const;

    WidgetViewManager* m_manager;
    QPointer<QWidget> m_dragPreview;
};

} // namespace bv
