#pragma once

#include "BVWidgets/Export.h"

#include <optional>
#include <qwt_plot_panner.h>

namespace bv {

class CartesianPlot;

/// Moves the plot with the middle button. Unlike in Qwt, the axes follow during the drag.
class BV_WIDGETS_EXPORT CartesianPlotPanner : public QwtPlotPanner {
public:
    explicit CartesianPlotPanner(CartesianPlot* plot);

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    std::optional<QPoint> m_lastPosition;
};

} // namespace bv
