#pragma once

#include "BVWidgets/Export.h"
#include "BVWidgets/Plots/Data/PlotSeriesData.h"
#include "BVWidgets/Plots/Polar/PolarPlotMap.h"

#include <QPen>
#include <QPolygonF>

#include <memory>
#include <qwt_symbol.h>

namespace bv {

class PolarPlot;

/// A curve of a polar plot. Changes appear with the plot's next `replot`.
class BV_WIDGETS_EXPORT PolarPlotCurve {
public:
    explicit PolarPlotCurve(const QString& title = {}) : m_title(title) {}
    ~PolarPlotCurve() { detach(); }

    /// The plot does not come to own the curve.
    void attach(PolarPlot* plot);
    void detach() { attach(nullptr); }
    PolarPlot* plot() const { return m_plot; }

    /// Takes the accessor over.
    void setData(PolarPlotDatasetData* data);
    const PlotDatasetData* getValues() const { return m_data->getData(); }
    size_t dataSize() const { return m_data->size(); }
    QwtPointPolar sample(size_t index) const { return m_data->sample(index); }

    /// Takes the symbol over.
    void setSymbol(QwtSymbol* symbol) { m_symbol.reset(symbol); }
    const QwtSymbol* symbol() const { return m_symbol.get(); }

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QPen& pen() const { return m_pen; }
    void setPen(const QPen& pen) { m_pen = pen; }
    bool isVisible() const { return m_isVisible; }
    void setVisible(bool visible) { m_isVisible = visible; }

    /// Higher curves cover lower ones.
    double z() const { return m_z; }
    void setZ(double z) { m_z = z; }

    /// Every how many samples a symbol is drawn.
    int getPointInterval() const { return m_pointInterval; }
    void setPointInterval(int interval) { m_pointInterval = interval; }

    /// Where each sample lies, which is not finite for one without a value. Kept until the map or the data change.
    const QPolygonF& getPositions(const PolarPlotMap& map) const;

    void draw(QPainter* painter, const PolarPlotMap& map, const QRectF& canvasRect) const;

private:
    void drawLines(QPainter* painter, const QPolygonF& positions, const QRectF& canvasRect) const;
    void drawSymbols(QPainter* painter, const QPolygonF& positions, const QRectF& canvasRect) const;

    PolarPlot* m_plot = nullptr;
    std::unique_ptr<PolarPlotDatasetData> m_data = std::make_unique<PolarPlotDatasetData>(nullptr);
    std::unique_ptr<QwtSymbol> m_symbol;
    QString m_title;
    QPen m_pen;
    bool m_isVisible = true;
    double m_z = 3;
    int m_pointInterval = 1;

    mutable QPolygonF m_positions;
    mutable PolarPlotMap m_positionsMap;
    mutable uint64_t m_positionsRevision = 0;
};

} // namespace bv
