/*
 * Paints a copy of a painter as a bordered swatch centred in the widget. A new painter or a change
 * of colour style only schedules a repaint; the brush and the border colour are fetched anew in
 * each paint event, so they fit the style of that moment.
 */
#include "BVWidgets/Colors/Painter2DPreview.h"

#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVGui/Types/Alignment.h"
#include "BVWidgets/Base/Positioning.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Style/CurrentBrush.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace bv {

Painter2DPreview::Painter2DPreview(const Painter2D* painter, QWidget* parent) : QFrame(parent)
{
    setMinimumSize(10, 10);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setFromPainter(painter);
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this, [this] { update(); });
}

void Painter2DPreview::setFromPainter(const Painter2D* painter)
{
    m_painter = painter ? painter->createCopy() : nullptr;
    update();
}

void Painter2DPreview::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const int side = std::min(width(), height());
    const QSize swatchSize = m_maintainAspectRatio ? QSize(side, side) : size();
    const QRect swatch = Positioning::calculateChildRect(rect(), swatchSize, Alignment::Center);

    QPainter painter(this);
    painter.fillRect(swatch.adjusted(1, 1, -1, -1), QtFactory::toQBrush(m_painter.get()));
    painter.setPen(QPen(currentBrush(ColorStyleValueEntry::BorderColor), 1));
    // With a pen one pixel wide, drawRect covers one pixel more than the rectangle's size, so a 20
    // by 20 swatch is drawn as 19 by 19 to keep its right and lower border inside.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

} // namespace bv
