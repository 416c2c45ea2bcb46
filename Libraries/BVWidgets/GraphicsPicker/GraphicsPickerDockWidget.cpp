/*
 * Owns a picker, makes it the dock's content, and works out its orientation again at each resize,
 * after the base class has handled the event. A square dock counts as vertical.
 */
#include "BVWidgets/GraphicsPicker/GraphicsPickerDockWidget.h"

namespace bv {

GraphicsPickerDockWidget::GraphicsPickerDockWidget(std::unique_ptr<GraphicsPicker> picker, const QString& title,
                                                   QWidget* parent)
    : QDockWidget(title, parent), m_picker(std::move(picker))
{
    m_picker->setParent(this);
    m_picker->setOrientation(calcWidgetOrientation());
    setWidget(m_picker->getQWidget());
}

void GraphicsPickerDockWidget::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    m_picker->setOrientation(calcWidgetOrientation());
}

} // namespace bv
