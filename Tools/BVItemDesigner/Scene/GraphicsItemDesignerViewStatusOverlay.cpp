/*
 * Shows a position as text in a label laid over the bottom left corner of a scroll area; each new
 * position replaces the text, which can be read back.
 */
#include "BVItemDesigner/Scene/GraphicsItemDesignerViewStatusOverlay.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>

// The bottom margin is the horizontal scroll bar's height, read once at construction, so the
// overlay sits above the bar.
GraphicsItemDesignerViewStatusOverlay::GraphicsItemDesignerViewStatusOverlay(QAbstractScrollArea* view)
    : bv::OverlayWidgetBase(view, bv::Alignment::BottomLeft, QMargins(0, 0, 0, view->horizontalScrollBar()->height()))
{
    auto* layout = new QHBoxLayout(this);
    m_label = new QLabel("Pos: 0; 0");
    m_label->setAlignment(Qt::AlignLeft);
    layout->addWidget(m_label);
    setMaximumHeight(40);
    setMaximumWidth(240);
}

void GraphicsItemDesignerViewStatusOverlay::setMousePosition(const QPointF& position)
{
    m_label->setText("Pos: " + QString::number(position.x(), 'f', 2) + "; " + QString::number(position.y(), 'f', 2));
}

QString GraphicsItemDesignerViewStatusOverlay::getText() const
{
    return m_label->text();
}
