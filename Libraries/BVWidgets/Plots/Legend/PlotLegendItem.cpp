/*
 * Ties a dataset to its two legend rows and turns mouse events on either row into changes of the
 * plot. Hovering highlights the dataset's curve and dims the others; a double click is passed on
 * to the plot. The legend may be null, and then these events do nothing.
 */
#include "BVWidgets/Plots/Legend/PlotLegendItem.h"

#include "BVWidgets/Plots/PlotBase.h"

namespace bv {

PlotLegendItem::PlotLegendItem(PlotDataset* dataset) : m_dataset(dataset)
{
    // Keeps the two rows from showing together before `updateVisibility` first runs.
    getDimmedWidget()->hide();
    for (const PlotLegendItemWidget* row : {&m_selected, &m_dimmed}) {
        connect(row, &PlotLegendItemWidget::hovered, this, [this] { highlightCurve(true); });
        connect(row, &PlotLegendItemWidget::unhovered, this, [this] { highlightCurve(false); });
        connect(row, &PlotLegendItemWidget::clicked, this, &PlotLegendItem::slotClicked);
    }
}

PlotLegendItem::~PlotLegendItem()
{
    // A row that vanishes under the mouse reports that it was left, and by now the dataset is half gone.
    m_selected.disconnect(this);
    m_dimmed.disconnect(this);
    detach();
}

void PlotLegendItem::attach()
{
    if (m_legend)
        m_legend->addItem(this);
}

void PlotLegendItem::detach()
{
    if (m_legend)
        m_legend->removeItem(this);
}

void PlotLegendItem::setLabel(const QString& label)
{
    m_selected.setLabel(label);
    m_dimmed.setLabel(label);
}

void PlotLegendItem::setToolTip(const QString& toolTip)
{
    m_selected.setToolTip(toolTip);
    m_dimmed.setToolTip(toolTip);
}

void PlotLegendItem::updateVisibility()
{
    // Outside the legend, a row would open as a window.
    if (!getSelectedWidget() || !getSelectedWidget()->parentWidget())
        return;
    getSelectedWidget()->setVisible(m_dataset->getCurveIsVisible() && m_dataset->isSelected());
    getDimmedWidget()->setVisible(m_dataset->getCurveIsVisible() && !m_dataset->isSelected());
}

// With datasets A, B and C, hovering over A raises A and tells B and C to dim; leaving A undoes
// both. The replot comes last, so that it draws all of the changes at once.
void PlotLegendItem::highlightCurve(bool highlighted)
{
    if (!m_legend)
        return;
    m_dataset->setHighlighted(highlighted);
    for (PlotDataset* other : m_legend->getPlot()->getAllDatasets()) {
        if (other != m_dataset)
            other->setOtherHasHighlight(highlighted);
    }
    m_legend->getPlot()->replot();
}

void PlotLegendItem::slotClicked(Qt::KeyboardModifiers modifiers)
{
    if (m_legend)
        m_legend->getPlot()->requestCurveDoubleClicked(m_dataset, modifiers.testFlag(Qt::ControlModifier));
}

} // namespace bv
