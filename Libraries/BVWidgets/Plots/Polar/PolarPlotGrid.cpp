/*
 * Draws the background of a polar plot: circles at the radius scale's major ticks, evenly spaced
 * rays, the rim, and the two scales on top. Both the grid and the azimuth scale take their
 * geometry from the same map. The azimuth scale counts rays instead of angles, and a ray number
 * becomes text only when Qwt asks for its label.
 */
#include "BVWidgets/Plots/Polar/PolarPlotGrid.h"

#include "BVCore/Math/Math.h"

#include <QPainter>

#include <numeric>
#include <qwt_round_scale_draw.h>
#include <qwt_scale_draw.h>

namespace bv {
namespace {

constexpr int rayCount = 12;

/// The scale around the disc, whose values count the rays.
class AzimuthScaleDraw : public QwtRoundScaleDraw {
public:
    explicit AzimuthScaleDraw(const PolarPlotMap& map) : m_inDegrees(map.fullTurn == 360)
    {
        QList<double> rays(rayCount);
        std::iota(rays.begin(), rays.end(), 0);
        // The scale ends at 12 but has no tick there, since it would fall on ray 0 and print a
        // second label.
        setScaleDiv(QwtScaleDiv(0, rayCount, {}, {}, rays));
        setTickLength(QwtScaleDiv::MajorTick, 4);
        enableComponent(Backbone, false);
        moveCenter(map.pole);
        setRadius(map.getDiscRadius());

        // Qwt counts degrees clockwise from the top.
        const double start = 90 - Math::radToDeg(map.origin);
        // With an origin of 0 the range runs from 90 to -270: it starts at the right and, by
        // falling, counts counterclockwise as the map does.
        setAngleRange(start, start - 360);
    }

    QwtText label(double value) const override
    {
        const int ray = qRound(value);
        if (m_inDegrees)
            return QString("%1°").arg(ray * 360 / rayCount);
        // gcd(0, 6) is 6, so ray 0 would get the numerator 0 and print as π.
        if (ray == 0)
            return QString("0");

        // A ray stands for ray/6 of π in lowest terms: ray 10 has the common divisor 2 and becomes
        // 5π/3.
        const int common = std::gcd(ray, rayCount / 2);
        const int numerator = ray / common;
        const int denominator = rayCount / 2 / common;
        return (numerator > 1 ? QString("%1π").arg(numerator) : QString("π")) +
               (denominator > 1 ? QString("/%1").arg(denominator) : QString());
    }

private:
    bool m_inDegrees;
};

} // namespace

double PolarPlotGrid::getLabelMargin(const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance("11π/6") + 10;
}

void PolarPlotGrid::draw(QPainter* painter, const PolarPlotMap& map, const QwtScaleDraw& radiusScale,
                         const QPalette& palette) const
{
    painter->setBrush(Qt::NoBrush);
    painter->setPen(m_pen);
    for (const double tick : radiusScale.scaleDiv().ticks(QwtScaleDiv::MajorTick))
        painter->drawEllipse(map.pole, map.radius.transform(tick), map.radius.transform(tick));
    for (int ray = 0; ray < rayCount; ++ray)
        painter->drawLine(map.pole, map.transform({ray * map.fullTurn / rayCount, map.radius.s2()}));

    painter->setPen({palette.brush(QPalette::WindowText), 1});
    painter->drawEllipse(map.pole, map.getDiscRadius(), map.getDiscRadius());
    AzimuthScaleDraw(map).draw(painter, palette);
    radiusScale.draw(painter, palette);
}

} // namespace bv
