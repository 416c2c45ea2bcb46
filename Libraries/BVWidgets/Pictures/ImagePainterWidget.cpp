/*
 * Draws an owned image painter inside a thin frame and takes its preferred size from it. When
 * interactive, the widget swaps its style sheet and cursor as the pointer enters and leaves, which
 * makes it look pressed while hovered.
 */
#include "BVWidgets/Pictures/ImagePainterWidget.h"

#include <QEnterEvent>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <Qt>

namespace bv {

namespace {

constexpr const char* c_raisedPictureFrame = "border-width: 1px;border-style: outset;border-color: gray;";
constexpr const char* c_pressedPictureFrame = "border-width: 1px;border-style: inset;border-color: gray;";

} // namespace

ImagePainterWidget::ImagePainterWidget(QWidget* parent) : QFrame(parent)
{
    setStyleSheet(c_raisedPictureFrame);
}

void ImagePainterWidget::setPainter(std::unique_ptr<ImagePainter> painter)
{
    m_painter = std::move(painter);
    // sizeHint depends on the painter, so layouts must ask for it again.
    updateGeometry();
    update();
}

QSize ImagePainterWidget::sizeHint() const
{
    if (!m_painter)
        return QFrame::sizeHint();
    // The maximum is applied last: a 300 x 200 image under a maximum of 200 x 200 gives a hint of
    // 200 x 200.
    return m_painter->getDefaultImageSize().expandedTo(minimumSize()).boundedTo(maximumSize());
}

void ImagePainterWidget::enterEvent(QEnterEvent* /*event*/)
{
    if (m_interactive) {
        setStyleSheet(c_pressedPictureFrame);
        setCursor(Qt::PointingHandCursor);
    }
}

void ImagePainterWidget::leaveEvent(QEvent* /*event*/)
{
    if (m_interactive) {
        setStyleSheet(c_raisedPictureFrame);
        unsetCursor();
    }
}

void ImagePainterWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_painter) {
        QPainter painter(this);
        // Leaves out the one-pixel border on each side, so a 100 x 50 widget paints into 98 x 48.
        m_painter->paintImage(&painter, rect().adjusted(1, 1, -1, -1), true);
    }
}

} // namespace bv
