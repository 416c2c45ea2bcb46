#pragma once

#include "BVWidgets/Export.h"

#include <qwt_plot_curve.h>

namespace bv {

class PlotDatasetData;

/// An antialiased curve that draws only as many points as the pixels can tell apart.
class BV_WIDGETS_EXPORT CartesianPlotCurve : public QwtPlotCurve {
public:
    /// Orders the indices and keeps them below the size. Returns how many they include.
    static int verifyRange(int size, int& from, int& to);
    static QRectF intersectedClipRect(const QRectF& rect, QPainter* painter);

    explicit CartesianPlotCurve(const QString& title = {});

    /// Every how many samples a symbol is drawn.
    int getPointInterval() const { return m_pointInterval; }
    void setPointInterval(int interval) { m_pointInterval = interval; }

    /// Null unless the samples come from a dataset's accessor.
    const PlotDatasetData* getValues() const;

    /// Like `closestPoint`, but without a look at every sample where x is ascending.
    int findNearestSample(const QPoint& position, double* distance = nullptr) const;

    void drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                    int from, int to) const override;

protected:
    void drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                   int from, int to) const override;
    void drawSymbols(QPainter* painter, const QwtSymbol& symbol, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                     const QRectF& canvasRect, int from, int to) const override;

private:
    int m_pointInterval = 1;
};

} // namespace bv
