/*
 * Lays a centred line of text over the top of another widget, leaving the placement to the overlay
 * base class.
 */
#include "BVItemDesigner/Designer/GraphicsItemDesignerInfoOverlay.h"

#include <QHBoxLayout>
#include <QLabel>

GraphicsItemDesignerInfoOverlay::GraphicsItemDesignerInfoOverlay(const QString& text, QWidget* overlaidWidget,
                                                                 const QMargins& margins)
    : bv::OverlayWidgetBase(overlaidWidget, bv::Alignment::Top, margins)
{
    auto* layout = new QHBoxLayout(this);
    m_label = new QLabel(text);
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
    // Caps the height, so the line stays a narrow strip however tall the widget is.
    setMaximumHeight(40);
}

QString GraphicsItemDesignerInfoOverlay::getText() const
{
    return m_label->text();
}
