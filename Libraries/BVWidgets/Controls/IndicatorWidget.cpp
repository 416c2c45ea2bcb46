/*
 * Paints a fixed-size button whose symbol follows the checked state. QAbstractButton supplies the
 * toggling, the setters store a choice and request a repaint, and paintEvent reads the choices
 * back when it draws.
 */
#include "BVWidgets/Controls/IndicatorWidget.h"

#include "BVCore/Logging/Log.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFrame>
#include <Qt>

namespace bv {

IndicatorWidget::IndicatorWidget(bool checked, QWidget* parent) : QAbstractButton(parent)
{
    // Must come before setChecked, which QAbstractButton ignores while the button is not
    // checkable.
    setCheckable(true);
    setChecked(checked);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(IndicatorWidget::sizeHint());
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void IndicatorWidget::setCheckedSymbol(Symbol symbol)
{
    m_checkedSymbol = symbol;
    update();
}

void IndicatorWidget::setUncheckedSymbol(Symbol symbol)
{
    m_uncheckedSymbol = symbol;
    update();
}

void IndicatorWidget::setDrawFrame(bool drawFrame)
{
    m_drawFrame = drawFrame;
    update();
}

void IndicatorWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (m_drawFrame) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        // Pulled in by one pixel at the right and bottom, so the frame's outline stays inside the
        // widget.
        frame.rect = rect().adjusted(0, 0, -1, -1);
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    }

    // At 16x16 the box spans 4 to 11 both ways, so the checkmark runs (4,7), (6,11), (11,4).
    const QRect box = rect().adjusted(4, 4, -4, -4);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().buttonText(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const Symbol symbol = isChecked() ? m_checkedSymbol : m_uncheckedSymbol;
    switch (symbol) {
    case Symbol::None: return;
    case Symbol::Checkmark:
        painter.drawPolyline(QPolygon(
            {{box.left(), box.center().y()}, {box.center().x() - box.width() / 6, box.bottom()}, box.topRight()}));
        return;
    case Symbol::Cross:
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
        return;
    case Symbol::Circle: painter.drawEllipse(box); return;
    }
    // Each known symbol returns from the switch, so only a value outside the enumeration gets
    // here, and no symbol is drawn for it.
    BV_LOG_ERROR("Unknown symbol type (" + std::to_string(static_cast<int>(symbol)) + ")");
}

} // namespace bv
