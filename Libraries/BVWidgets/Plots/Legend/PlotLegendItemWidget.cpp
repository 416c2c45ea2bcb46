/*
 * Builds one legend row, a small swatch beside a label, and passes the label's mouse events on as
 * its own signals; the swatch reports none.
 */
#include "BVWidgets/Plots/Legend/PlotLegendItemWidget.h"

#include "BVWidgets/Colors/Painter2DPreview.h"
#include "BVWidgets/Controls/InteractiveLabel.h"

#include <QHBoxLayout>

namespace bv {

PlotLegendItemWidget::PlotLegendItemWidget()
    : m_root(new QWidget), m_swatch(new Painter2DPreview(m_root.data())), m_label(new InteractiveLabel(m_root.data()))
{
    m_swatch->setFixedSize(10, 10);
    // Plain text keeps a title that contains angle brackets from being read as rich text.
    m_label->setTextFormat(Qt::PlainText);

    auto* layout = new QHBoxLayout(m_root);
    layout->setContentsMargins({});
    layout->addWidget(m_swatch);
    layout->addWidget(m_label);

    connect(m_label, &InteractiveLabel::mouseEntered, this, &PlotLegendItemWidget::hovered);
    connect(m_label, &InteractiveLabel::mouseLeft, this, &PlotLegendItemWidget::unhovered);
    connect(m_label, &InteractiveLabel::mouseDoubleClicked, this, &PlotLegendItemWidget::clicked);
}

// The root may already be gone with a parent widget that deleted it; the `QPointer` is then null
// and the delete does nothing. The swatch and the label go with the root.
PlotLegendItemWidget::~PlotLegendItemWidget()
{
    delete m_root.data();
}

void PlotLegendItemWidget::setPainter(const Painter2D* painter)
{
    m_swatch->setFromPainter(painter);
}

void PlotLegendItemWidget::setLabel(const QString& label)
{
    m_label->setText(label);
}

void PlotLegendItemWidget::setToolTip(const QString& toolTip)
{
    m_label->setToolTip(toolTip);
}

} // namespace bv
