/*
 * Runs a widget that holds a Cartesian and a polar plot but shows one of them, or an error text in
 * their place. `applyConfig` is the main path: it names the curves, switches the plot type, hands
 * quantities, scaling and style to the datasets, and then sets titles and axes on both plots. The
 * stored plot type decides which plot the datasets attach to, so it changes before they are
 * reattached. The datasets themselves come from the subclass through `getAllDatasets`.
 */
#include "BVWidgets/Plots/PlotBase.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Math/Math.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlot.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlotCurve.h"
#include "BVWidgets/Plots/Legend/PlotLegend.h"
#include "BVWidgets/Plots/Polar/PolarPlot.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QBoxLayout>
#include <QShortcut>

#include <algorithm>

namespace bv {
namespace {

void applyAxisScale(AbstractPlot& plot, AbstractPlot::AxisID id, const Plot1DAxisCfg& axis)
{
    plot.setPlotAxisAutoScale(id, axis.getIsAutoScale());
    plot.setPlotAxisLogScale(id, axis.getIsLogScale());
    plot.setPlotAxisMin(id, axis.getMin());
    plot.setPlotAxisMax(id, axis.getMax());
}

std::string positionSeparator(bool multiLine)
{
    return multiLine ? "\n" : "     ";
}

bool isKnownPlotType(Plot1DCfg::PlotType type)
{
    return type == Plot1DCfg::Cartesian || type == Plot1DCfg::Polar;
}

} // namespace

// The legend is built from its container, so the container has to be initialised first. The
// widgets made here belong to this widget as their Qt parent, whereas the legend is held by
// `m_legend`.
PlotBase::PlotBase(QWidget* parent)
    : QWidget(parent), m_errorLabel(new Label("Error", this)), m_infoLabel(new Label(this)),
      m_legendContainer(new QWidget(this)), m_legend(std::make_unique<PlotLegend>(this, m_legendContainer)),
      m_cartesianPlot(new CartesianPlot(this, this)), m_polarPlot(new PolarPlot(this, this))
{
    createLayout();
    showCurrentPlot();
    m_legendContainer->hide();

    addShortcut("Ctrl+C", &PlotBase::copyRequested);
    addShortcut("Ctrl+V", &PlotBase::pasteRequested);
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &PlotBase::slotColorStyleChanged);
}

// Defined here because the header only declares `PlotLegend`, and deleting it needs the full type.
PlotBase::~PlotBase() = default;

void PlotBase::createLayout()
{
    m_errorLabel->setAlignment(Qt::AlignCenter);

    // The read-out changes with every move of the mouse, and must not change the layout.
    m_infoLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_infoLabel->setTextFormat(Qt::PlainText);
    m_infoLabel->setContentsMargins(2, 2, 2, 2);

    auto* plotArea = new QVBoxLayout;
    // Stretch 1 gives the spare height to whichever of the three is shown; the read-out keeps its
    // own height.
    plotArea->addWidget(m_cartesianPlot, 1);
    plotArea->addWidget(m_polarPlot, 1);
    plotArea->addWidget(m_errorLabel, 1);
    plotArea->addWidget(m_infoLabel);

    // The blank line makes the legend start below the plot's title.
    auto* legendArea = new QVBoxLayout(m_legendContainer);
    legendArea->setContentsMargins({});
    legendArea->addWidget(new Label(" "));
    legendArea->addWidget(m_legend->getQWidget(), 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(plotArea, 1);
    layout->addWidget(m_legendContainer);
}

void PlotBase::addShortcut(const char* keys, void (PlotBase::*signal)(CopyInformation&))
{
    auto* shortcut = new QShortcut(QKeySequence(keys), this);
    // The shortcut works just while the focus is in this widget or a child, so two plots in one
    // window do not compete for the same keys.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, signal] {
        // The information lives on the stack for the length of the emission, so a receiver must be
        // connected directly and be done with it on return.
        CopyInformation info;
        Q_EMIT(this->*signal)(info);
    });
}

void PlotBase::applyConfig()
{
    updateDatasetTitles();
    setPlotType(m_config.getPlotType());

    const Plot1DAxisCfg& x = m_config.getXAxis();
    const Plot1DAxisCfg& y = m_config.getYAxis();
    for (PlotDataset* dataset : getAllDatasets()) {
        dataset->setAxisQuantitiesAndScaling(x.getQuantityComponent(), x.getValueScaling(), y.getQuantityComponent(),
                                             y.getValueScaling());
        dataset->updateCurveVisualization();
    }
    m_legendContainer->setVisible(m_config.getLegendVisible());
    m_polarPlot->setAzimuthOrigin(Math::degToRad(m_config.getPolarDegreeOrigin()));
    m_polarPlot->setAzimuthInDegrees(m_config.getPhaseInDeg());
    // Without a repaint, since the loop below updates both plots anyway.
    updateAxisTitles();

    // Repainting waits for the event loop, so the plot that is shown is drawn once and the other not at all.
    for (AbstractPlot* plot : getPlots()) {
        plot->setPlotTitle(QString::fromStdString(m_config.getTitle()));
        applyAxisScale(*plot, AbstractPlotAxis::xBottom, x);
        applyAxisScale(*plot, AbstractPlotAxis::yLeft, y);
        plot->updateGrid();
        plot->updateWholePlot();
        plot->resetPlotView();
    }
}

// Detached datasets stay in the store and can be attached again. `m_config` is left alone, so
// `applyConfig` can bring the titles and axes back.
void PlotBase::clear(bool deleteData)
{
    if (deleteData)
        clearCache();
    else
        detachAllCached();

    // With auto scale off, both axes of both plots run from 0 to 1, whatever range the removed
    // curves had.
    Plot1DAxisCfg unitRange;
    unitRange.setIsAutoScale(false);
    unitRange.setMin(0);
    unitRange.setMax(1);
    for (AbstractPlot* plot : getPlots()) {
        plot->setPlotTitle({});
        for (const AbstractPlot::AxisID id : {AbstractPlotAxis::xBottom, AbstractPlotAxis::yLeft}) {
            plot->setPlotAxisTitle(id, {});
            applyAxisScale(*plot, id, unitRange);
        }
        plot->updateWholePlot();
    }
}

// The new type is stored before the datasets are rebuilt, because their `attach` asks
// `getCurrentPlot` where to go. A call with the present type returns at once and reattaches
// nothing.
void PlotBase::setPlotType(Plot1DCfg::PlotType type)
{
    if (std::exchange(m_plotType, type) == type)
        return;
    if (!isKnownPlotType(type)) {
        BV_LOG_ERROR("Unknown plot type (" << static_cast<int>(type) << ")");
        return;
    }

    showCurrentPlot();
    for (PlotDataset* dataset : getAllDatasets()) {
        dataset->rebuildCurve(true);
        dataset->updateCurveVisualization();
    }
    updateAxisTitles(true);
}

AbstractPlot* PlotBase::getCurrentPlot() const
{
    // The indexes follow the order in `getPlots`: 0 is the Cartesian plot and 1 the polar one.
    return getPlots()[m_plotType == Plot1DCfg::Cartesian ? 0 : 1];
}

std::array<AbstractPlot*, 2> PlotBase::getPlots() const
{
    return {m_cartesianPlot, m_polarPlot};
}

// The error text outranks the plots: after a change of type during the error state, the new plot
// appears once that state ends.
void PlotBase::showCurrentPlot()
{
    // Hiding comes first, or the layout would for a moment ask for the room of both.
    QWidget* const shown = m_isError ? m_errorLabel : getCurrentPlot()->getQWidget();
    for (QWidget* widget : std::initializer_list<QWidget*>{m_cartesianPlot, m_polarPlot, m_errorLabel}) {
        if (widget != shown)
            widget->hide();
    }
    shown->show();
}

void PlotBase::setErrorState(bool isError, const QString& text)
{
    if (!isKnownPlotType(m_plotType)) {
        BV_LOG_ERROR("Unknown plot type (" << static_cast<int>(m_plotType) << ")");
        return;
    }
    if (std::exchange(m_isError, isError) == isError)
        return;
    m_errorLabel->setText(text);
    showCurrentPlot();
}

void PlotBase::setIncompatibleData()
{
    clear(false);
    setErrorState(true, "Incompatible data");
}

bool PlotBase::getInfoLabelVisible() const
{
    // `isVisible` would be false while a parent is hidden; this asks for the label's own setting.
    return !m_infoLabel->isHidden();
}

void PlotBase::setInfoLabelVisible(bool visible)
{
    m_infoLabel->setVisible(visible);
}

void PlotBase::setInfoText(const QString& text)
{
    m_infoLabel->setText(text);
}

QString PlotBase::toPositionInfoText(const QPointF& position, bool multiLine) const
{
    return QString::fromStdString("X = " + m_config.getXAxis().getValueDisplayString(position.x(), m_config, false) +
                                  positionSeparator(multiLine) +
                                  "Y = " + m_config.getYAxis().getValueDisplayString(position.y(), m_config, false));
}

// The x axis formats the angle and the y axis the radius. The angle appears in both units: with
// the phase in degrees, an azimuth of 180 is shown as it is and also converted to about 3.14 rad;
// with the phase in radians, the conversion runs the other way.
QString PlotBase::toPositionInfoText(const QwtPointPolar& position, bool multiLine) const
{
    const auto angleText = [&](double angle, const char* unit) {
        return positionSeparator(multiLine) +
               "φ = " + m_config.getXAxis().getValueDisplayString(angle, m_config, unit, false);
    };
    const double azimuth = position.azimuth();
    const bool inDegrees = m_config.getPhaseInDeg();
    return QString::fromStdString(
        "r = " + m_config.getYAxis().getValueDisplayString(position.radius(), m_config, false) +
        angleText(inDegrees ? azimuth : Math::radToDeg(azimuth), "deg ") +
        angleText(inDegrees ? Math::degToRad(azimuth) : azimuth, "rad "));
}

QString PlotBase::toSampleInfoText(const QPointF& sample) const
{
    return QString::fromStdString("X = " + m_config.getXAxis().getSampleDisplayString(sample.x(), m_config, {}, false) +
                                  positionSeparator(true) +
                                  "Y = " + m_config.getYAxis().getSampleDisplayString(sample.y(), m_config, {}, false));
}

QString PlotBase::toSampleInfoText(const QwtPointPolar& sample) const
{
    // The azimuth is held in the unit of the plot's phase and shown in full; the other unit is only computed from it,
    // and is shown as the axis writes its numbers.
    const double azimuth = sample.azimuth();
    const bool inDegrees = m_config.getPhaseInDeg();
    const Plot1DAxisCfg& angle = m_config.getXAxis();
    const std::string degrees = inDegrees
                                    ? angle.getSampleDisplayString(azimuth, m_config, "deg ", false)
                                    : angle.getValueDisplayString(Math::radToDeg(azimuth), m_config, "deg ", false);
    const std::string radians = inDegrees
                                    ? angle.getValueDisplayString(Math::degToRad(azimuth), m_config, "rad ", false)
                                    : angle.getSampleDisplayString(azimuth, m_config, "rad ", false);
    return QString::fromStdString(
        "r = " + m_config.getYAxis().getSampleDisplayString(sample.radius(), m_config, {}, false) +
        positionSeparator(true) + "φ = " + degrees + positionSeparator(true) + "φ = " + radians);
}

// The list is the whole selection: a dataset whose ID is missing from it is deselected, and an
// empty list deselects all of them.
void PlotBase::setSelectedCurves(const std::list<UID>& entityIDs)
{
    for (PlotDataset* dataset : getAllDatasets())
        dataset->setSelected(std::ranges::count(entityIDs, dataset->getEntityID()) > 0);
}

void PlotBase::renameDataset(const std::string& oldName, const std::string& newName)
{
    // Names need not be unique, so every match is renamed.
    for (PlotDataset* dataset : getAllDatasets()) {
        if (dataset->getEntityName() == oldName)
            dataset->setEntityName(newName);
    }
}

void PlotBase::replot()
{
    m_polarPlot->replot();
    m_cartesianPlot->replot();
}

void PlotBase::resetView()
{
    for (AbstractPlot* plot : getPlots())
        plot->resetPlotView();
}

std::optional<std::pair<double, double>> PlotBase::getShownRange(AbstractPlotAxis::AxisID id) const
{
    if (m_isError)
        return std::nullopt;
    return getCurrentPlot()->getShownRange(id);
}

std::vector<std::string> PlotBase::describeValuesNotShown() const
{
    std::vector<std::string> sentences;
    if (m_isError || m_plotType != Plot1DCfg::Cartesian)
        return sentences;
    for (const auto& [name, axis] : {std::pair("x", &m_config.getXAxis()), std::pair("y", &m_config.getYAxis())}) {
        if (!axis->getIsLogScale())
            continue;
        for (const PlotDataset* dataset : getAllDatasets()) {
            const CartesianPlotCurve* curve = dataset->getCartesianCurve();
            const PlotDatasetData* values = curve && curve->isVisible() ? curve->getValues() : nullptr;
            // A minimum above the maximum marks a range without values, of which nothing can be
            // left out.
            if (!values || values->getXRange().min > values->getXRange().max)
                continue;
            // The first character is enough to tell the two axis names apart.
            const PlotDatasetData::Range& range = *name == 'x' ? values->getXRange() : values->getYRange();
            const std::string start = '"' + m_config.getEntityName() + "\": the logarithmic " + name + " axis ";
            const std::string curveName = '"' + dataset->getDisplayTitle().toStdString() + '"';
            // A range from -5 to 0 has nothing to draw on this axis, one from -5 to 10 loses a
            // part, and one from 0.1 to 10 gives no sentence.
            if (range.max <= 0)
                sentences.push_back(start + "cannot show " + curveName + ", whose values all lie at or below 0.");
            else if (range.min <= 0)
                sentences.push_back(start + "leaves out the values of " + curveName + " at or below 0.");
        }
    }
    return sentences;
}

std::vector<std::string> PlotBase::takeValuesNotShownAnew()
{
    std::vector<std::string> current = describeValuesNotShown();
    std::vector<std::string> anew;
    for (const std::string& sentence : current) {
        if (std::ranges::find(m_valuesNotShownTold, sentence) == m_valuesNotShownTold.end())
            anew.push_back(sentence);
    }
    // The list is replaced, not extended, so a sentence that ceased to hold is told again when it
    // returns. If successive calls find A, then A and B, then B, then A and B, they return A, B,
    // nothing and A.
    m_valuesNotShownTold = std::move(current);
    return anew;
}

void PlotBase::requestCurveDoubleClicked(PlotDataset* dataset, bool hasControlModifier)
{
    Q_EMIT curveDoubleClicked(dataset, hasControlModifier);
}

void PlotBase::slotColorStyleChanged()
{
    // The dimmed colour is copied into pens and symbols when a curve is styled, so each dataset
    // has to be styled again before the replot.
    for (PlotDataset* dataset : getAllDatasets())
        dataset->updateCurveVisualization();
    for (AbstractPlot* plot : getPlots())
        plot->updateGrid();
    replot();
}

} // namespace bv
