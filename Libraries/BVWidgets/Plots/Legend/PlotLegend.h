#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <list>

class QVBoxLayout;

namespace bv {

class PlotBase;
class PlotLegendItem;

/// The column beside a plot that names its curves: the selected ones, and below them the others.
class BV_WIDGETS_EXPORT PlotLegend : public QObject, public WidgetBase {
    Q_OBJECT

public:
    PlotLegend(PlotBase* plot, QWidget* parent);
    ~PlotLegend() override;

    QWidget* getQWidget() override { return m_root; }
    const QWidget* getQWidget() const override { return m_root; }

    PlotBase* getPlot() const { return m_plot; }

    /// The item stays with its dataset.
    void addItem(PlotLegendItem* item);
    void removeItem(PlotLegendItem* item);

private:
    PlotBase* m_plot;
    QPointer<QWidget> m_root;
    QVBoxLayout* m_selectedLayout;
    QVBoxLayout* m_dimmedLayout;
    std::list<PlotLegendItem*> m_items;
};

} // namespace bv
