#pragma once

#include "BVCore/Text/String.h"
#include "BVWidgets/Export.h"

#include <QRect>
#include <qwt_scale_draw.h>

namespace bv {

/// Labels the ticks of an axis in a chosen number format. A label that would run into the one before it is left out,
/// so that long labels on a short axis label every second or third tick instead of running together.
class BV_WIDGETS_EXPORT PlotScaleDraw : public QwtScaleDraw {
public:
    String::DisplayNumberFormat getNumberFormat() const { return m_format; }
    void setNumberFormat(String::DisplayNumberFormat format)
    {
        m_format = format;
        invalidateCache();
    }

    int getNumberPrecision() const { return m_precision; }
    void setNumberPrecision(int precision)
    {
        m_precision = precision;
        invalidateCache();
    }

    QwtText label(double value) const override
    {
        return QString::fromStdString(String::numberToString(value, m_format, m_precision));
    }

    void draw(QPainter* painter, const QPalette& palette) const override;

protected:
    void drawLabel(QPainter* painter, double value) const override;

private:
    String::DisplayNumberFormat m_format = String::Auto;
    int m_precision = 3;
    /// Where the last label of the drawing in progress went.
    mutable QRect m_lastLabel;
};

} // namespace bv
