/*
 * Watches the application's events and runs the left mouse release that ends a dock drag inside
 * the manager's drag finish handling.
 */
#include "BVWidgets/Docking/WidgetViewComponentsFactory.h"

#include "BVWidgets/Views/WidgetViewManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace bv {

void WidgetViewComponentsFactory::initialize(WidgetViewManager* manager)
{
    qApp->installEventFilter(new WidgetViewComponentsFactory(manager));
}

WidgetViewComponentsFactory::WidgetViewComponentsFactory(WidgetViewManager* manager)
    : QObject(manager), m_manager(manager)
{}

bool WidgetViewComponentsFactory::eventFilter(QObject* watched, QEvent* event)
{
    // The library does not export all of these classes, so they are known by name.
    if (event->type() == QEvent::Show && watched->inherits("ads::CFloatingDragPreview"))
        m_dragPreview = static_cast<QWidget*>(watched);

    if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton ||
        !endsDrag(watched))
        return false;

    // The guard must live while the release is processed. The event is delivered by hand, and
    // returning true keeps Qt from delivering it a second time.
    const FunctionRAII guard = m_manager->beginDragFinishHandling();
    watched->event(event);
    return true;
}

bool WidgetViewComponentsFactory::endsDrag(const QObject* receiver) const
{
    if (receiver->inherits("ads::CFloatingWidgetTitleBar"))
        return true;
    // Without a visible preview the release is a plain click on a tab or title bar, and goes its
    // usual way.
    return m_dragPreview && m_dragPreview->isVisible() &&
           (receiver->inherits("ads::CDockWidgetTab") || receiver->inherits("ads::CDockAreaTitleBar"));
}

} // namespace bv
