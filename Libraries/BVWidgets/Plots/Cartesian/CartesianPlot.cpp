/*
 * Draws curves over a bottom and a left axis with Qwt, and turns input into view changes and
 * requests to the owner. A reset merges the ranges of the visible curves with the configured
 * limits, scales both axes to the result and makes it the zoomer's base. Mouse positions are
 * mapped from the plot to the canvas before the scale maps turn them into values or compare them
 * with samples.
 */
#include "BVWidgets/Plots/Cartesian/CartesianPlot.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlotAxis.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlotCurve.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlotMagnifier.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlotPanner.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlotZoomer.h"
#include "BVWidgets/Plots/PlotBase.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QApplication>
#include <QMouseEvent>

#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_widget.h>
#include <qwt_text_label.h>

namespace bv {
namespace {

/// Narrows the range of the data to a limit on one side. Two limits are the manual range, which is switched off.
QwtInterval clipToLimit(const QwtInterval& data, const Plot1DAxisCfg& axis)
{
    // A default configuration shows which limits were never set, as they still equal its own.
    const Plot1DAxisCfg unlimited;
    if (axis.getMin() != unlimited.getMin() && axis.getMax() != unlimited.getMax())
        return data;
    // Data from 2 to 50 with a maximum of 20 as the only limit gives 2 to 20.
    return {std::max(data.minValue(), axis.getMin()), std::min(data.maxValue(), axis.getMax())};
}

// Gives a range without width some room around its value. On a logarithmic axis 10 becomes 1 to
// 100; on a linear one 8 becomes 4 to 12, and 0 becomes -0.5 to 0.5. The absolute value keeps the
// ends in order for negative values.
QwtInterval rangeAround(double value, bool logarithmic)
{
    if (logarithmic)
        return {value / 10, value * 10};
    const double margin = value == 0 ? 0.5 : std::abs(value) / 2;
    return {value - margin, value + margin};
}

} // namespace

CartesianPlot::CartesianPlot(PlotBase* owner, QWidget* parent)
    : QwtPlot(parent), AbstractPlot(owner), m_grid(std::make_unique<QwtPlotGrid>())
{
    // Curves belong to their datasets.
    setAutoDelete(false);
    // updateAllAxes looks up these two axes and throws without them.
    setPlotAxis(std::make_unique<CartesianPlotAxis>(AbstractPlotAxis::xBottom, this));
    setPlotAxis(std::make_unique<CartesianPlotAxis>(AbstractPlotAxis::yLeft, this));

    static_cast<QwtPlotCanvas*>(canvas())->setFrameStyle(QFrame::NoFrame);
    canvas()->setMouseTracking(true);
    setMouseTracking(true);
    new CartesianPlotPanner(this);
    // Must exist before slotColorStyleChanged is called below, which sets its pens.
    m_zoomer = new CartesianPlotZoomer(this);
    new CartesianPlotMagnifier(this);

    m_grid->setZ(1);
    // Holds until updateGrid puts the configured pen in its place.
    m_grid->setPen(QColor(100, 100, 100), 0.5);
    m_grid->setRenderHint(QwtPlotItem::RenderAntialiased);
    m_grid->attach(this);

    slotColorStyleChanged();
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &CartesianPlot::slotColorStyleChanged);
}

// Defined here because the header only forward declares QwtPlotGrid, and unique_ptr needs the
// complete type to delete it.
CartesianPlot::~CartesianPlot() = default;

void CartesianPlot::setPlotTitle(const QString& title)
{
    // Plain text keeps Qwt from reading markup in a title.
    setTitle(QwtText(title, QwtText::PlainText));
}

void CartesianPlot::updateGrid()
{
    m_grid->setPen(getGridPen());
}

void CartesianPlot::resetPlotView()
{
    const std::optional<QwtInterval> x = getFullRange(xBottom);
    const std::optional<QwtInterval> y = getFullRange(yLeft);
    if (!x && !y)
        return;

    // Each axis on its own: a logarithmic one without a value above 0 shows one decade, and the other keeps the
    // range of its data.
    updateAllAxes();
    // Runs after updateAllAxes, which installs the scale engines and would otherwise overwrite
    // these scales with auto scaling or the axis' own limits.
    for (const auto& [axis, range] : {std::pair(xBottom, x), std::pair(yLeft, y)}) {
        const Plot1DAxisCfg& config = axis == xBottom ? getConfig().getXAxis() : getConfig().getYAxis();
        if (range)
            setAxisScale(axis, range->minValue(), range->maxValue());
        else if (config.getIsLogScale())
            setAxisScale(axis, 1, 10);
    }
    // With true the plot is replotted first, so the zoomer takes the new scales as its base and
    // not the former ones.
    m_zoomer->setZoomBase(true);
}

std::optional<std::pair<double, double>> CartesianPlot::getShownRange(AxisID id)
{
    if (id != AbstractPlotAxis::xBottom && id != AbstractPlotAxis::yLeft)
        return std::nullopt;
    // Pending scales and auto scaling reach the scale division only with this call, so without it
    // the range could be outdated.
    updateAxes();
    // An inverted axis has its larger value first; normalizing puts the ends in ascending order.
    const QwtInterval shown = axisScaleDiv(id).interval().normalized();
    if (!shown.isValid() || !(shown.width() > 0))
        return std::nullopt;
    return std::pair(shown.minValue(), shown.maxValue());
}

void CartesianPlot::updateWholePlot()
{
    updateAllAxes();
    m_zoomer->setZoomBase(true);
}

// Works out what a reset shows on one axis, or nothing if no finite range results. Hidden curves
// do not count. With auto scaling the data decide, clipped to a single limit; otherwise the
// configured limits do.
std::optional<QwtInterval> CartesianPlot::getFullRange(Axis axis) const
{
    PlotDatasetData::Range data;
    for (const QwtPlotItem* item : itemList(QwtPlotItem::Rtti_PlotCurve)) {
        const auto* curve = dynamic_cast<const CartesianPlotCurve*>(item);
        if (const PlotDatasetData* values = curve && curve->isVisible() ? curve->getValues() : nullptr)
            data.include(axis == xBottom ? values->getXRange() : values->getYRange());
    }

    const Plot1DAxisCfg& config = axis == xBottom ? getConfig().getXAxis() : getConfig().getYAxis();
    const bool logarithmic = config.getIsLogScale();
    QwtInterval range(config.getMin(), config.getMax());
    if (config.getIsAutoScale())
        range = clipToLimit({data.getStart(logarithmic), data.max}, config);
    else if (logarithmic && range.minValue() <= 0)
        range.setMinValue(data.minPositive);

    // A limit beyond the data, such as a maximum of 1 for data from 2 to 50, leaves the ends
    // reversed and thus invalid. Limits that were never set make the width overflow to infinity.
    if (!range.isValid() || !std::isfinite(range.width()))
        return std::nullopt;
    return range.width() > 0 ? range : rangeAround(range.minValue(), logarithmic);
}

QwtPlotCurve* CartesianPlot::findNearestCurve(const QPoint& position, int& index) const
{
    QwtPlotCurve* nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::max();
    for (QwtPlotItem* item : itemList(QwtPlotItem::Rtti_PlotCurve)) {
        auto* curve = dynamic_cast<CartesianPlotCurve*>(item);
        double distance = 0;
        const int sample = curve ? curve->findNearestSample(position, &distance) : -1;
        // On a tie the curve that comes first in the item list stays. The index is written only
        // together with a curve, so it keeps the caller's value when null is returned.
        if (sample >= 0 && distance < nearestDistance) {
            nearest = curve;
            nearestDistance = distance;
            index = sample;
        }
    }
    return nearest;
}

void CartesianPlot::setZoomerPen(const QPen& pen)
{
    m_zoomer->setRubberBandPen(pen);
    m_zoomer->setTrackerPen(pen);
}

void CartesianPlot::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        resetPlotView();
    else
        QwtPlot::keyPressEvent(event);
}

void CartesianPlot::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QwtPlot::mouseDoubleClickEvent(event);

    // The event counts from the plot's corner, but the canvas maps count from the canvas'.
    const QPoint position = canvas()->mapFromParent(event->pos());
    int index = 0;
    QwtPlotCurve* curve = findNearestCurve(position, index);
    if (!curve)
        return getOwner()->requestResetItemSelection();

    const QPointF sample = QwtScaleMap::transform(canvasMap(xBottom), canvasMap(yLeft), curve->sample(index));
    // The distance is the sum of both directions: 100 pixels across and 60 down make 160, which is
    // too far and resets the selection.
    if ((sample - position).manhattanLength() > pickDistance)
        getOwner()->requestResetItemSelection();
    else if (PlotDataset* dataset = getOwner()->findDataset(curve))
        getOwner()->requestCurveDoubleClicked(dataset, event->modifiers().testFlag(Qt::ControlModifier));
    else
        BV_LOG_ERROR("Failed to find dataset from curve");
}

void CartesianPlot::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = canvas()->mapFromParent(event->pos());
    getOwner()->setInfoTextFromPosition(
        QPointF(invTransform(xBottom, position.x()), invTransform(yLeft, position.y())));
}

void CartesianPlot::slotColorStyleChanged()
{
    // Under a style sheet, widgets inherit neither palette nor font.
    const QPalette colors = getPlotPalette();
    canvas()->setPalette(colors);
    titleLabel()->setPalette(colors);
    titleLabel()->setFont(getTitleFont(1.2));
    for (const Axis axis : {xBottom, yLeft}) {
        axisWidget(axis)->setPalette(colors);
        setAxisFont(axis, QApplication::font());
        // The title is read back and changed, so its text survives a new font.
        QwtText title = axisTitle(axis);
        title.setFont(getTitleFont(1));
        setAxisTitle(axis, title);
    }
    setZoomerPen(colors.color(QPalette::WindowText));
}

} // namespace bv
