/*
 * Declares an image painter that holds a pixmap in its original size and a scaled copy for the
 * size painted last.
 */
#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Images/ImagePainter.h"

#include <QPixmap>

namespace bv {

class BV_WIDGETS_EXPORT PixmapImagePainter : public ImagePainter {
public:
    explicit PixmapImagePainter(const QPixmap& pixmap) : m_pixmap(pixmap) {}

    void paintImage(QPainter* painter, const QRectF& bounds, bool keepAspectRatio = true) const override;
    void paintImage(QPainter* painter, const QRect& bounds, bool keepAspectRatio = true) const override;
    // Copies the scaled pixmap along with the original. QPixmap shares its data implicitly, so
    // this is cheap.
    std::unique_ptr<ImagePainter> createCopy() const override { return std::make_unique<PixmapImagePainter>(*this); }
    QSize getDefaultImageSize() const override { return m_pixmap.size(); }

private:
    /// Where the pixmap, which is then ready in m_scaled, has its top-left corner.
    QPointF fitInto(const QRectF& bounds, bool keepAspectRatio) const;

    QPixmap m_pixmap;
    // Null until the first painting, and mutable because the const paintImage refreshes it.
    mutable QPixmap m_scaled;
};

} // namespace bv
