/*
 * Builds a scroll area with two stacked layouts and shows each item through one row in either. The
 * legend lists items without owning them, so their rows must leave the widget tree before it is
 * destroyed.
 */
#include "BVWidgets/Plots/Legend/PlotLegend.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Containers/VerticalScrollArea.h"
#include "BVWidgets/Plots/Legend/PlotLegendItem.h"

#include <QVBoxLayout>

#include <algorithm>

namespace bv {

PlotLegend::PlotLegend(PlotBase* plot, QWidget* parent)
    : m_plot(plot), m_selectedLayout(new QVBoxLayout), m_dimmedLayout(new QVBoxLayout)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins({});
    layout->addLayout(m_selectedLayout);
    layout->addLayout(m_dimmedLayout);
    // Takes up the spare height, so the rows stay at the top.
    layout->addStretch(1);

    auto* scrollArea = new VerticalScrollArea(parent);
    scrollArea->setWidget(content);
    m_root = scrollArea;
}

PlotLegend::~PlotLegend()
{
    // Detaches the rows first, since deleting the root would delete its child widgets too.
    while (!m_items.empty())
        removeItem(m_items.front());
    delete m_root.data();
}

void PlotLegend::addItem(PlotLegendItem* item)
{
    if (std::ranges::count(m_items, item) > 0) {
        BV_LOG_ERROR("Item already exists in legend");
        return;
    }
    item->setLegend(this);
    // Listed before the dataset check, so an item without rows can be in the list.
    m_items.push_back(item);

    if (!item->getDataset()) {
        BV_LOG_ERROR("Legend item has no dataset");
        return;
    }
    m_selectedLayout->addWidget(item->getSelectedWidget());
    m_dimmedLayout->addWidget(item->getDimmedWidget());
}

void PlotLegend::removeItem(PlotLegendItem* item)
{
    if (m_items.remove(item) == 0)
        return;
    for (QWidget* row : {item->getSelectedWidget(), item->getDimmedWidget()}) {
        // Without a parent, the row no longer depends on the legend's lifetime.
        if (row)
            row->setParent(nullptr);
    }
}

} // namespace bv
