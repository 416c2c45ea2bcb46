/*
 * Keeps the source picture beside a scaled copy that is painted. Scaling starts from the source
 * each time, so repeated zooming does not add up losses. Until the user zooms, resizeEvent fits
 * the copy to the widget; a zoom sets m_userScaled, which stops that until Space or a new picture
 * clears it.
 */
#include "BVWidgets/Pictures/PixmapWidget.h"

#include "BVWidgets/Pictures/PicturePixel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

namespace bv {

PixmapWidget::PixmapWidget(const QPixmap& pixmap, QWidget* parent) : QFrame(parent)
{
    setMinimumSize(10, 10);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::WheelFocus);
    // Needs the minimum size set above. During construction the virtual calculateScaledPixmap
    // resolves to this class's version, not to an override.
    setPixmap(pixmap);
}

void PixmapWidget::setPixmap(const QPixmap& pixmap)
{
    m_source = pixmap;
    m_userScaled = false;
    scaleInto(calculateScaledPixmap(pixmap.size()));
}

void PixmapWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && !m_source.isNull())
        Q_EMIT imagePixedClicked(picturePixelAt(event->position(), getPictureRect(), m_source.size()));
}

void PixmapWidget::wheelEvent(QWheelEvent* event)
{
    // Accepted even when nothing zooms, so the event does not go on to the parent.
    event->accept();
    if (!m_resizable || m_displayed.isNull())
        return;
    constexpr double zoomStep = 1.1;
    const QSizeF current = m_displayed.size();
    const QSizeF wanted = event->angleDelta().y() > 0 ? current * zoomStep : current / zoomStep;
    // Fractions are cut off: 200 x 100 grows to 220 x 110 or shrinks to 181 x 90, before the
    // limits apply.
    const QSize allowed = calculateScaledPixmap({static_cast<int>(wanted.width()), static_cast<int>(wanted.height())});
    // Must be set before resize, whose resize event would otherwise fit the picture again.
    m_userScaled = true;
    scaleInto(allowed);
    resize(allowed);
}

void PixmapWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || !m_resizable) {
        QFrame::keyPressEvent(event);
        return;
    }
    m_userScaled = false;
    scaleInto(m_source.size());
    resize(m_source.size());
}

void PixmapWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter(this).drawPixmap(getPictureRect(), m_displayed);
}

void PixmapWidget::resizeEvent(QResizeEvent* event)
{
    if (!m_resizable || m_userScaled || m_source.isNull())
        return;

    // Fitting the picture into its own fitted size again could round it down, step by step.
    if (event->size() != m_displayed.size().expandedTo(minimumSize()))
        scaleInto(calculateScaledPixmap(event->size()));
    // Drops the space that the proportions leave over: a 200 x 100 picture given 300 x 300 ends at
    // 300 x 150. The event caused by this finds matching sizes, so it ends there.
    resize(m_displayed.size());
}

QSize PixmapWidget::calculateScaledPixmap(const QSize& size)
{
    // The minimum is applied last and wins over the maximum.
    return size.boundedTo(maximumSize()).expandedTo(minimumSize());
}

void PixmapWidget::scaleInto(const QSize& size)
{
    m_displayed = m_source.isNull() ? m_source : m_source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    updateGeometry();
    update();
}

} // namespace bv
