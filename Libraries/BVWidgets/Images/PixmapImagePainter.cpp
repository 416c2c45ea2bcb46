/*
 * Scales a pixmap to the size needed and draws it centred in the bounds. Both overloads call
 * fitInto first, because it prepares the m_scaled that they draw.
 */
#include "BVWidgets/Images/PixmapImagePainter.h"

#include "BVWidgets/Base/Positioning.h"

#include <QPainter>

namespace bv {

void PixmapImagePainter::paintImage(QPainter* painter, const QRectF& bounds, bool keepAspectRatio) const
{
    const QPointF corner = fitInto(bounds, keepAspectRatio);
    painter->drawPixmap(corner, m_scaled);
}

void PixmapImagePainter::paintImage(QPainter* painter, const QRect& bounds, bool keepAspectRatio) const
{
    const QPointF corner = fitInto(bounds, keepAspectRatio);
    painter->drawPixmap(static_cast<int>(corner.x()), static_cast<int>(corner.y()), m_scaled);
}

QPointF PixmapImagePainter::fitInto(const QRectF& bounds, bool keepAspectRatio) const
{
    // A pixmap of 200 x 100 in bounds of 100 x 100 becomes 100 x 50 and starts 25 below the top.
    const QSize size =
        m_pixmap.size().scaled(bounds.size().toSize(), keepAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    // Scales from the original, so quality is not lost over repeated resizing.
    if (!m_pixmap.isNull() && m_scaled.size() != size)
        m_scaled = m_pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return Positioning::calculateChildRect(bounds, QSizeF(size), Alignment::Center).topLeft();
}

} // namespace bv
