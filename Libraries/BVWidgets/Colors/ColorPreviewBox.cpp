#include "BVWidgets/Colors/ColorPreviewBox.h"

#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVGui/Types/Alignment.h"
#include "BVWidgets/Base/Positioning.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Style/CurrentBrush.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace bv {

ColorPreviewBox::ColorPreviewBox(const QColor& color, QWidget* parent) : QFrame(parent), m_color(color)
{
    setObjectName("BV_ColorPreviewBox");
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

ColorPreviewBox::ColorPreviewBox(const Color& color, QWidget* parent)
    : ColorPreviewBox(QtFactory::toQColor(color), parent)
{}

void ColorPreviewBox::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ColorPreviewBox::setColor(const Color& color)
{
    setColor(QtFactory::toQColor(color));
}

void ColorPreviewBox::paintEvent(QPaintEvent* /*event*/)
{
    const int side = std::min(width(), height());
    const QRect square = Positioning::calculateChildRect(rect(), QSize(side, side), Alignment::Center);
    QPainter painter(this);
    painter.fillRect(square, currentBrush(ColorStyleValueEntry::BorderColor));
    painter.fillRect(square.adjusted(1, 1, -1, -1), m_color);
}

} // namespace bv
