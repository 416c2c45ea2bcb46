#pragma once

#include "BVWidgets/Export.h"

#include <QRect>

#include <memory>

class QPainter;

namespace bv {

/// Draws a bitmap or a vector drawing into a rectangle.
class BV_WIDGETS_EXPORT ImagePainter {
public:
    virtual ~ImagePainter() = default;

    /// Fills the rectangle or, keeping the aspect ratio, is centred in it.
    virtual void paintImage(QPainter* painter, const QRectF& bounds, bool keepAspectRatio = true) const = 0;
    virtual void paintImage(QPainter* painter, const QRect& bounds, bool keepAspectRatio = true) const = 0;

    virtual std::unique_ptr<ImagePainter> createCopy() const = 0;

    virtual QSize getDefaultImageSize() const = 0;
    virtual QSizeF getDefaultImageSizeF() const { return getDefaultImageSize(); }
};

} // namespace bv
