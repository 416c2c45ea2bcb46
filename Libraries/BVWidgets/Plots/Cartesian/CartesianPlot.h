#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/AbstractPlot.h"

#include <optional>
#include <qwt_plot.h>

class QwtPlotCurve;
class QwtPlotGrid;

namespace bv {

class CartesianPlotZoomer;

/// The plot with an x and a y axis.
///
/// The left button zooms into a rectangle, the wheel around the cursor, and the middle button pans. The right button
/// marks the nearest sample while it is held, and a click with it undoes the rectangles. Space resets the view.
class BV_WIDGETS_EXPORT CartesianPlot : public QwtPlot, public AbstractPlot {
public:
    explicit CartesianPlot(PlotBase* owner, QWidget* parent = nullptr);
    ~CartesianPlot() override;

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    Plot1DCfg::PlotType getPlotType() const override { return Plot1DCfg::Cartesian; }
    void setPlotTitle(const QString& title) override;
    void updateGrid() override;
    void resetPlotView() override;
    void updateWholePlot() override;
    std::optional<std::pair<double, double>> getShownRange(AxisID id) override;

    /// The curve, visible or not, with the sample nearest to a point of the canvas. Null when no curve has samples.
    QwtPlotCurve* findNearestCurve(const QPoint& position, int& index) const;

    void setZoomerPen(const QPen& pen);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::optional<QwtInterval> getFullRange(Axis axis) const;
    void slotColorStyleChanged();

    std::unique_ptr<QwtPlotGrid> m_grid;
    CartesianPlotZoomer* m_zoomer;
};

} // namespace bv
