/*
 * Draws an image at a display size that the wheel changes and Space resets. Painting and click
 * mapping both go through getImageRect, so a click finds the pixel that is drawn there. Zooming
 * changes the display size and the widget's size together through zoomTo.
 */
#include "BVWidgets/Pictures/ImagePreview.h"

#include "BVWidgets/Pictures/PicturePixel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <Qt>

namespace bv {

ImagePreview::ImagePreview(const QImage& image, QWidget* parent)
    : QFrame(parent), m_displaySize(image.size()), m_image(image)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setFocusPolicy(Qt::WheelFocus);
}

void ImagePreview::setImage(const QImage& image)
{
    m_image = image;
    m_displaySize = image.size();
    updateGeometry();
    update();
}

void ImagePreview::setImageMargins(const QMargins& margins)
{
    m_margins = margins;
    update();
}

void ImagePreview::mousePressEvent(QMouseEvent* event)
{
    // A null image has no pixel to report, and its zero size would give picturePixelAt an upper
    // limit of -1.
    if (event->button() == Qt::MiddleButton && !m_image.isNull())
        Q_EMIT imagePixedClicked(picturePixelAt(event->position(), getImageRect(), m_image.size()));
}

void ImagePreview::wheelEvent(QWheelEvent* event)
{
    // A common wheel notch of 120 adds 12 pixels to both sides, and turning back stops at 1 x 1.
    const int step = event->angleDelta().y() / 10;
    if (m_enableResizing)
        zoomTo((m_displaySize + QSize(step, step)).expandedTo({1, 1}));
}

void ImagePreview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && m_enableResizing)
        zoomTo(m_image.size());
    QFrame::keyPressEvent(event);
}

void ImagePreview::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter(this).drawImage(getImageRect(), m_image);
}

QRect ImagePreview::getImageRect() const
{
    const QRect area = rect() - m_margins;
    // Fits the image into the smaller of display size and free area: a 200 x 100 image with 98 x
    // 98 available is drawn as 98 x 49.
    return {area.topLeft(), m_image.size().scaled(m_displaySize.boundedTo(area.size()), Qt::KeepAspectRatio)};
}

void ImagePreview::zoomTo(const QSize& size)
{
    m_displaySize = size;
    resize(size);
    updateGeometry();
    update();
}

} // namespace bv
