#pragma once

#include <QRect>
#include <algorithm>

namespace bv {

/// The pixel of a picture that lies under a point, or nearest to it, when the picture is drawn into a rectangle.
inline QPoint picturePixelAt(const QPointF& point, const QRect& drawn, const QSize& picture)
{
    const auto along = [](double offset, int drawnLength, int pixels) {
        return std::clamp(static_cast<int>(offset * pixels / std::max(drawnLength, 1)), 0, pixels - 1);
    };
    return {along(point.x() - drawn.x(), drawn.width(), picture.width()),
            along(point.y() - drawn.y(), drawn.height(), picture.height())};
}

} // namespace bv
