#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/AbstractPlot.h"
#include "BVWidgets/Plots/Polar/PolarPlotGrid.h"
#include "BVWidgets/Plots/Polar/PolarPlotMarker.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QwtScaleDraw;

namespace bv {

class PolarPlotAxis;
class PolarPlotCurve;

/// The plot that draws x as the azimuth and y as the radius.
///
/// The wheel zooms, the middle button pans, and Home shows the whole disc again. The right button marks the nearest
/// sample while it is held.
class BV_WIDGETS_EXPORT PolarPlot : public QWidget, public AbstractPlot {
public:
    explicit PolarPlot(PlotBase* owner, QWidget* parent = nullptr);
    ~PolarPlot() override;

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    Plot1DCfg::PlotType getPlotType() const override { return Plot1DCfg::Polar; }
    void setPlotTitle(const QString& title) override;
    void updateGrid() override { m_grid.setPen(getGridPen()); }
    void resetPlotView() override {}
    void updateWholePlot() override;
    /// The radius only: the azimuth is always the full turn.
    std::optional<std::pair<double, double>> getShownRange(AxisID id) override;

    /// Fits the radius to the visible curves and repaints.
    void replot();

    /// Where the azimuth 0 points, in radians counterclockwise from the right.
    void setAzimuthOrigin(double origin) { m_origin = origin; }
    void setAzimuthInDegrees(bool inDegrees) { m_inDegrees = inDegrees; }

    QWidget* canvas() const { return m_canvas; }
    PolarPlotMap getMap() const;

    /// The part of the disc's width that is visible. From 1 upwards, the whole disc is shown in the centre.
    double zoomFactor() const { return m_zoomFactor; }
    void setZoomFactor(double factor);
    void pan(const QPointF& pixels);

    const std::optional<PolarPlotMarker>& getMarker() const { return m_marker; }
    void setMarker(std::optional<PolarPlotMarker> marker);

    /// The curve with the sample that lies nearest on the canvas, and that distance in pixels. Null without samples.
    PolarPlotCurve* findNearestCurve(const QwtPointPolar& position, int& index, double& distance) const;
    PolarPlotCurve* findNearestCurve(const QwtPointPolar& position, int& index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class PolarPlotCurve;

    QPointF getPole() const;
    double getDiscRadius() const;
    void paintCanvas();
    void slotColorStyleChanged();

    QLabel* m_title;
    QWidget* m_canvas;
    PolarPlotAxis* m_radiusAxis;
    PolarPlotGrid m_grid;
    std::vector<PolarPlotCurve*> m_curves;
    std::optional<PolarPlotMarker> m_marker;
    double m_origin = 0;
    bool m_inDegrees = true;
    double m_zoomFactor = 1;

    /// From the centre of the canvas, in radii of the disc.
    QPointF m_poleOffset;
};

} // namespace bv
