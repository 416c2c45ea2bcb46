/*
 * Remembers the last drawn label during a pass to decide whether the next one fits.
 */
#include "BVWidgets/Plots/PlotScaleDraw.h"

#include <QPainter>

namespace bv {

namespace {
/// The least room between two labels, in pixels.
constexpr int LabelGap = 6;
} // namespace

void PlotScaleDraw::draw(QPainter* painter, const QPalette& palette) const
{
    // A rectangle left from the previous pass would suppress labels at the same place in this one.
    m_lastLabel = QRect();
    QwtScaleDraw::draw(painter, palette);
}

void PlotScaleDraw::drawLabel(QPainter* painter, double value) const
{
    const QRect area = boundingLabelRect(painter->font(), value);
    if (!m_lastLabel.isNull() && area.adjusted(-LabelGap, -LabelGap, LabelGap, LabelGap).intersects(m_lastLabel))
        return;
    m_lastLabel = area;
    QwtScaleDraw::drawLabel(painter, value);
}

} // namespace bv
