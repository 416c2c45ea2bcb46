/*
 * Shows the picture of a picker entry in a frame and hands a left press to a drag object, which
 * starts the drag later from the event loop.
 */
#include "BVWidgets/GraphicsPicker/GraphicsItemPreview.h"

#include "BVWidgets/Images/PixmapImagePainter.h"

#include <QMouseEvent>
#include <QPainter>

namespace bv {

GraphicsItemPreview::GraphicsItemPreview(QWidget* parent) : QFrame(parent)
{
    // Installs an empty picture, so that m_painter is never null when sizeHint or paintEvent uses
    // it.
    setPainter(nullptr);
    setBorderStyle("outset");
}

void GraphicsItemPreview::setPainter(std::unique_ptr<ImagePainter> painter)
{
    m_painter = painter ? std::move(painter) : std::make_unique<PixmapImagePainter>(QPixmap());
    update();
}

void GraphicsItemPreview::setBorderStyle(const QString& style)
{
    setStyleSheet("border-width: 1px;border-style: " + style + ";border-color: gray;");
}

void GraphicsItemPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // One drag object serves all presses, so it can count the queued ones.
    if (!m_drag)
        m_drag = std::make_unique<GraphicsItemPreviewDrag>(m_itemName, m_pickerKey);
    m_drag->queue(this);
}

void GraphicsItemPreview::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    m_painter->paintImage(&painter, contentsRect());
}

} // namespace bv
