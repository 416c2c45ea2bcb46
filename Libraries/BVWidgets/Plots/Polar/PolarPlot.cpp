/*
 * Shows curves on a disc whose radius comes from a fitted axis and whose angle covers a full turn.
 * A replot fits the radius axis to the visible curves and schedules a repaint, which the event
 * filter takes over from the canvas to draw everything there. Painting, picking and mouse tracking
 * build the same map from the axis, the zoom and the pan, so a click is matched against what is
 * drawn. Zoom and pan change only that map and need no new fit.
 */
#include "BVWidgets/Plots/Polar/PolarPlot.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Math/Math.h"
#include "BVWidgets/Plots/PlotBase.h"
#include "BVWidgets/Plots/Polar/PolarPlotAxis.h"
#include "BVWidgets/Plots/Polar/PolarPlotCurve.h"
#include "BVWidgets/Plots/Polar/PolarPlotMagnifier.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace bv {

PolarPlot::PolarPlot(PlotBase* owner, QWidget* parent)
    : QWidget(parent), AbstractPlot(owner), m_title(new QLabel(this)), m_canvas(new QWidget(this))
{
    auto radiusAxis = std::make_unique<PolarPlotAxis>(AbstractPlotAxis::yLeft, this);
    m_radiusAxis = radiusAxis.get();
    setPlotAxis(std::move(radiusAxis));
    setPlotAxis(std::make_unique<PolarPlotAxis>(AbstractPlotAxis::xBottom, this));

    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->hide();

    m_canvas->setMinimumSize(160, 160);
    m_canvas->setFocusPolicy(Qt::WheelFocus);
    m_canvas->setCursor(Qt::CrossCursor);
    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    // Qt delivers moves without a pressed button only to tracking widgets, so this widget needs it
    // too for moves that the canvas passes on.
    setMouseTracking(true);
    new PolarPlotMagnifier(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_title);
    layout->addWidget(m_canvas, 1);

    slotColorStyleChanged();
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &PolarPlot::slotColorStyleChanged);
}

PolarPlot::~PolarPlot()
{
    // Datasets own the curves, which can outlive the plot and must not keep a pointer to it. Each
    // detach shortens m_curves, which ends the loop.
    while (!m_curves.empty())
        m_curves.back()->detach();
}

void PolarPlot::setPlotTitle(const QString& title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

void PolarPlot::updateWholePlot()
{
    // The fit in replot reads the logarithmic state and the engine that the axis update sets, so
    // this order matters.
    updateAllAxes();
    replot();
}

void PolarPlot::replot()
{
    PlotDatasetData::Range radii;
    for (const PolarPlotCurve* curve : m_curves) {
        if (curve->isVisible() && curve->getValues())
            radii.include(curve->getValues()->getYRange());
    }
    m_radiusAxis->fitTo(radii, getConfig().getYAxis());
    m_canvas->update();
}

std::optional<std::pair<double, double>> PolarPlot::getShownRange(AxisID id)
{
    // The azimuth is always the full turn, which no description changes.
    if (id != AbstractPlotAxis::yLeft)
        return std::nullopt;
    return m_radiusAxis->getEnds();
}

double PolarPlot::getDiscRadius() const
{
    // On a 400 by 300 canvas with a label margin of 30, the radius is 150 - 30 = 120 pixels, and
    // 240 at zoom factor 0.5. The floor of 10 keeps it positive on a tiny canvas, which pan relies
    // on when dividing.
    const double room = std::min(m_canvas->width(), m_canvas->height()) / 2.0;
    return std::max(room - PolarPlotGrid::getLabelMargin(m_canvas->font()), 10.0) / m_zoomFactor;
}

QPointF PolarPlot::getPole() const
{
    return QRectF(m_canvas->rect()).center() + m_poleOffset * getDiscRadius();
}

PolarPlotMap PolarPlot::getMap() const
{
    PolarPlotMap map{getPole(), m_radiusAxis->layOut(getPole(), getDiscRadius()).scaleMap(), m_origin,
                     m_inDegrees ? 360 : 2 * Math::pi};
    // The scale's own map yields canvas y coordinates; this interval makes it yield pixels from
    // the pole instead.
    map.radius.setPaintInterval(0, getDiscRadius());
    return map;
}

void PolarPlot::setZoomFactor(double factor)
{
    constexpr double closestZoom = 0.005;
    m_zoomFactor = std::clamp(factor, closestZoom, 1.0);
    if (m_zoomFactor == 1)
        m_poleOffset = {};
    m_canvas->update();
}

void PolarPlot::pan(const QPointF& pixels)
{
    // A shift of 60 pixels at radius 120 is stored as 0.5, so the pole moves out to 120 pixels
    // when zooming doubles the radius.
    m_poleOffset += pixels / getDiscRadius();
    m_canvas->update();
}

void PolarPlot::setMarker(std::optional<PolarPlotMarker> marker)
{
    m_marker = std::move(marker);
    m_canvas->update();
}

PolarPlotCurve* PolarPlot::findNearestCurve(const QwtPointPolar& position, int& index, double& distance) const
{
    const PolarPlotMap map = getMap();
    const QPointF target = map.transform(position);

    PolarPlotCurve* nearest = nullptr;
    // A sample without a finite position fails the comparison below and cannot win. Without
    // samples, index stays untouched and distance becomes huge, so callers must check for null.
    double nearestSquare = std::numeric_limits<double>::max();
    for (PolarPlotCurve* curve : m_curves) {
        const QPolygonF& positions = curve->getPositions(map);
        for (int i = 0; i < positions.size(); ++i) {
            const QPointF offset = positions[i] - target;
            if (const double square = QPointF::dotProduct(offset, offset); square < nearestSquare) {
                nearestSquare = square;
                nearest = curve;
                index = i;
            }
        }
    }
    distance = std::sqrt(nearestSquare);
    return nearest;
}

PolarPlotCurve* PolarPlot::findNearestCurve(const QwtPointPolar& position, int& index) const
{
    double distance = 0;
    return findNearestCurve(position, index, distance);
}

bool PolarPlot::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_canvas || event->type() != QEvent::Paint)
        return false;
    paintCanvas();
    return true;
}

void PolarPlot::paintCanvas()
{
    const PolarPlotMap map = getMap();
    const QPalette colors = getPlotPalette();
    QPainter painter(m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.window());
    painter.drawEllipse(map.pole, map.getDiscRadius(), map.getDiscRadius());
    m_grid.draw(&painter, map, m_radiusAxis->layOut(map.pole, map.getDiscRadius()), colors);

    std::vector<PolarPlotCurve*> curves = m_curves;
    // Sorting a copy leaves m_curves in order of attachment, and the stable sort draws curves of
    // equal z in that order.
    std::ranges::stable_sort(curves, {}, &PolarPlotCurve::z);
    for (const PolarPlotCurve* curve : curves)
        curve->draw(&painter, map, m_canvas->rect());

    if (m_marker)
        m_marker->draw(&painter, map, m_canvas->rect());
}

void PolarPlot::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);

    int index = 0;
    double distance = 0;
    PolarPlotCurve* curve =
        findNearestCurve(getMap().invTransform(m_canvas->mapFromParent(event->position())), index, distance);
    if (curve && distance < pickDistance) {
        if (PlotDataset* dataset = getOwner()->findDataset(curve))
            return getOwner()->requestCurveDoubleClicked(dataset, event->modifiers().testFlag(Qt::ControlModifier));
        BV_LOG_ERROR("Failed to find dataset from curve");
    }
    getOwner()->requestResetItemSelection();
}

void PolarPlot::mouseMoveEvent(QMouseEvent* event)
{
    const PolarPlotMap map = getMap();
    const QwtPointPolar position = map.invTransform(m_canvas->mapFromParent(event->position()));
    // s2 is the scale value at the rim; beyond it, the info text keeps its last content.
    if (position.radius() <= map.radius.s2())
        getOwner()->setInfoTextFromPosition(position);
}

void PolarPlot::slotColorStyleChanged()
{
    m_title->setFont(getTitleFont(1.2));
    m_canvas->update();
}

} // namespace bv
