#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/Legend/PlotLegend.h"
#include "BVWidgets/Plots/Legend/PlotLegendItemWidget.h"

namespace bv {

class PlotDataset;

/// The entry of a dataset in a legend. It has a row in each of the legend's groups, and shows at most one of them.
class BV_WIDGETS_EXPORT PlotLegendItem : public QObject {
    Q_OBJECT

public:
    explicit PlotLegendItem(PlotDataset* dataset);
    ~PlotLegendItem() override;

    PlotDataset* getDataset() const { return m_dataset; }

    /// Null once the legend has ended.
    PlotLegend* getLegend() const { return m_legend; }
    void setLegend(PlotLegend* legend) { m_legend = legend; }
    void forgetLegend() { m_legend = nullptr; }

    void attach();
    void detach();

    QWidget* getSelectedWidget() { return m_selected.getQWidget(); }
    QWidget* getDimmedWidget() { return m_dimmed.getQWidget(); }

    void setLabel(const QString& label);
    void setToolTip(const QString& toolTip);
    void setSelectedPainter(const Painter2D* painter) { m_selected.setPainter(painter); }
    void setDimmedPainter(const Painter2D* painter) { m_dimmed.setPainter(painter); }

    /// Follows whether the dataset is selected and visible.
    void updateVisibility();

private:
    void highlightCurve(bool highlighted);
    void slotClicked(Qt::KeyboardModifiers modifiers);

    QPointer<PlotLegend> m_legend;
    PlotDataset* m_dataset;
    PlotLegendItemWidget m_selected;
    PlotLegendItemWidget m_dimmed;
};

} // namespace bv
