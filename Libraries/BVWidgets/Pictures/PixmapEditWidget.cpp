/*
 * Shows a picture in a graphics scene and lets mouse gestures draw or move a crop rectangle, or
 * pan the view. A press chooses the gesture, moves carry it out, and the release of its button
 * ends it. The scene uses the picture's own pixels as coordinates, so getResultPixmap can cut out
 * the crop rectangle whatever the zoom.
 */
#include "BVWidgets/Pictures/PixmapEditWidget.h"

#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVWidgets/Style/CurrentBrush.h"

#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QWheelEvent>
#include <Qt>
#include <utility>

namespace bv {

PixmapEditWidget::PixmapEditWidget(QWidget* parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    // The scene owns this item and the crop rectangle; the members only point to them.
    m_picture = scene()->addPixmap({});
    m_picture->setTransformationMode(Qt::SmoothTransformation);

    QPen outline(currentBrush(ColorStyleValueEntry::GraphicsItemRubberband), 2, Qt::DashLine);
    // A cosmetic pen stays 2 pixels wide on screen at any zoom.
    outline.setCosmetic(true);
    m_crop = scene()->addRect({}, outline);
    m_crop->hide();

    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Makes the scaling in wheelEvent keep the point under the pointer in place.
    setTransformationAnchor(AnchorUnderMouse);
}

void PixmapEditWidget::setPixmap(const QPixmap& pixmap)
{
    m_picture->setPixmap(pixmap);
    scene()->setSceneRect(pixmap.rect());
    resetView();
}

QPixmap PixmapEditWidget::getResultPixmap() const
{
    const QPixmap picture = m_picture->pixmap();
    if (picture.isNull())
        return picture;
    // The crop may reach beyond the picture, so only the shared part counts. A plain left click
    // leaves an empty crop, and the whole picture is used then.
    const QRect cropped = m_crop->rect().toRect() & picture.rect();
    const QRect part = m_crop->isVisible() && !cropped.isEmpty() ? cropped : picture.rect();
    // A crop cut off at the edge loses its proportions: 64 x 128 left of a square gives 128 x 256
    // for a result size of 256 x 256.
    return picture.copy(part).scaled(m_resultSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void PixmapEditWidget::resetView()
{
    fitInView(m_picture, Qt::KeepAspectRatio);
    m_crop->hide();
}

void PixmapEditWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastPosition = event->position().toPoint();
    const QPointF point = mapToScene(m_lastPosition);
    if (event->button() == Qt::MiddleButton) {
        m_gesture = m_crop->isVisible() && m_crop->rect().contains(point) ? Gesture::MovingCrop : Gesture::Panning;
        setCursor(Qt::ClosedHandCursor);
    } else if (event->button() == Qt::LeftButton) {
        m_gesture = Gesture::Cropping;
        m_cropAnchor = point;
        cropTo(point);
        m_crop->show();
    }
    QGraphicsView::mousePressEvent(event);
}

void PixmapEditWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // Fetches the previous position while storing the new one, so each move applies just the
    // distance since the last event.
    const QPoint last = std::exchange(m_lastPosition, position);
    if (m_gesture == Gesture::Cropping) {
        cropTo(mapToScene(position));
    } else if (m_gesture == Gesture::MovingCrop) {
        // Both points are mapped to the scene first, so the crop follows the pointer: at double
        // zoom, 10 view pixels move it by 5.
        m_crop->setRect(m_crop->rect().translated(mapToScene(position) - mapToScene(last)));
    } else if (m_gesture == Gesture::Panning) {
        // Scrolls against the pointer: dragging 10 pixels right lowers the value by 10, and the
        // picture moves right with it.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + last.x() - position.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + last.y() - position.y());
    }
    QGraphicsView::mouseMoveEvent(event);
}

void PixmapEditWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        setCursor(Qt::ArrowCursor);
    // Only the button that belongs to the gesture ends it, so releasing the middle button does not
    // stop a crop drawn with the left.
    if (event->button() == (m_gesture == Gesture::Cropping ? Qt::LeftButton : Qt::MiddleButton))
        m_gesture = Gesture::Idle;
    QGraphicsView::mouseReleaseEvent(event);
}

void PixmapEditWidget::wheelEvent(QWheelEvent* event)
{
    constexpr double zoomStep = 1.15;
    const double factor = event->angleDelta().y() > 0 ? zoomStep : 1.0 / zoomStep;
    scale(factor, factor);
}

void PixmapEditWidget::cropTo(const QPointF& corner)
{
    // Normalizing allows drags in any direction. From (100, 100) to (40, 60) the span is 60 x 40
    // at (40, 60), and a square result size makes the crop 40 x 40 there.
    const QRectF spanned = QRectF(m_cropAnchor, corner).normalized();
    m_crop->setRect({spanned.topLeft(), QSizeF(m_resultSize).scaled(spanned.size(), Qt::KeepAspectRatio)});
}

} // namespace bv
