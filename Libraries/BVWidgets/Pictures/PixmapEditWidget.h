#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QGraphicsView>
#include <QPixmap>

class QGraphicsPixmapItem;
class QGraphicsRectItem;

namespace bv {

/// Lets the user crop a picture to the proportions of a wanted size.
///
/// The left button draws the crop rectangle, the middle button moves it or the view, and the wheel zooms.
class BV_WIDGETS_EXPORT PixmapEditWidget : public QGraphicsView, public WidgetBase {
    Q_OBJECT

public:
    explicit PixmapEditWidget(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    void setPixmap(const QPixmap& pixmap);
    void setResultSize(const QSize& size) { m_resultSize = size; }

    /// The cropped part, or else the whole picture, scaled to fit the result size.
    QPixmap getResultPixmap() const;

    /// Shows the whole picture, and drops the crop rectangle.
    void resetView();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Gesture { Idle, Panning, MovingCrop, Cropping };

    void cropTo(const QPointF& corner);

    QGraphicsPixmapItem* m_picture;
    QGraphicsRectItem* m_crop;
    QSize m_resultSize{256, 256};
    Gesture m_gesture = Gesture::Idle;
    QPoint m_lastPosition;
    QPointF m_cropAnchor;
};

} // namespace bv
