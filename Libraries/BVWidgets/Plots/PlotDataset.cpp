/*
 * Keeps a Cartesian and a polar curve over the same data and attaches the one that suits the
 * owner's current plot. Setters change `m_config` or a flag; `updateCurveVisualization` then
 * derives pen, symbol, z-order and visibility for both curves and refreshes the legend rows, so
 * either curve is ready when the plot type changes. An owner has to be set before `attach` can
 * attach anything. The legend item is made late and only on the owner's thread, so code here must
 * cope with its absence.
 */
#include "BVWidgets/Plots/PlotDataset.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlot.h"
#include "BVWidgets/Plots/Cartesian/CartesianPlotCurve.h"
#include "BVWidgets/Plots/Data/PlotSeriesData.h"
#include "BVWidgets/Plots/Legend/PlotLegendItem.h"
#include "BVWidgets/Plots/PlotBase.h"
#include "BVWidgets/Plots/Polar/PolarPlot.h"
#include "BVWidgets/Plots/Polar/PolarPlotCurve.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QThread>

namespace bv {
namespace {

using CurveSymbol = Plot1DCurveCfg::Symbol;

// The table is searched in both directions, so a symbol or a style must stand in it just once. The
// star numbers do not match: Qwt's `Star1` has eight arms and its `Star2` six points.
constexpr std::pair<CurveSymbol, QwtSymbol::Style> symbolStyles[] = {
    {CurveSymbol::None, QwtSymbol::NoSymbol},
    {CurveSymbol::Circle, QwtSymbol::Ellipse},
    {CurveSymbol::Square, QwtSymbol::Rect},
    {CurveSymbol::Diamond, QwtSymbol::Diamond},
    {CurveSymbol::TriangleUp, QwtSymbol::Triangle},
    {CurveSymbol::TriangleDown, QwtSymbol::DTriangle},
    {CurveSymbol::TriangleLeft, QwtSymbol::LTriangle},
    {CurveSymbol::TriangleRight, QwtSymbol::RTriangle},
    {CurveSymbol::Cross, QwtSymbol::Cross},
    {CurveSymbol::XCross, QwtSymbol::XCross},
    {CurveSymbol::HorizontalLine, QwtSymbol::HLine},
    {CurveSymbol::VerticalLine, QwtSymbol::VLine},
    {CurveSymbol::Star6, QwtSymbol::Star2},
    {CurveSymbol::Star8, QwtSymbol::Star1},
    {CurveSymbol::Hexagon, QwtSymbol::Hexagon},
};

// Qwt draws items in ascending z, so a highlighted curve lies above a selected one, and that above
// the rest.
constexpr double backgroundCurveZ = 2;
constexpr double selectedCurveZ = 3;
constexpr double highlightedCurveZ = 4;

const ColorStyleValue& dimmedCurveColor()
{
    return GlobalColorStyle::instance().getCurrentStyle().getValue(ColorStyleValueEntry::PlotCurveDimmed);
}

} // namespace

QwtSymbol::Style PlotDataset::toQwtSymbolStyle(CurveSymbol symbol)
{
    for (const auto& [ours, qwts] : symbolStyles) {
        if (ours == symbol)
            return qwts;
    }
    BV_LOG_ERROR("Unknown symbol (" << static_cast<int>(symbol) << ")");
    return QwtSymbol::NoSymbol;
}

CurveSymbol PlotDataset::toPlot1DCurveSymbol(QwtSymbol::Style style)
{
    for (const auto& [ours, qwts] : symbolStyles) {
        if (qwts == style)
            return ours;
    }
    BV_LOG_ERROR("Unknown symbol (" << static_cast<int>(style) << ")");
    return CurveSymbol::None;
}

// A label `Speed` with value 3000 and unit `rpm` gives `Speed = 3000 rpm`; without a unit, no
// space is left at the end. Each line gets the prefix.
QString PlotDataset::getDependencyInfoString(const DatasetDependencyInfos& infos, const QString& prefix)
{
    QStringList lines;
    for (const DatasetDependencyInfo& info : infos.getDependencies()) {
        const std::string unit = info.getUnit().empty() ? "" : " " + info.getUnit();
        lines << prefix + QString::fromStdString(info.getLabel() + " = " + info.getValue() + unit);
    }
    return lines.join('\n');
}

PlotDataset::PlotDataset(PlotBase* owner, const Plot1DCurveCfg& config, PlotDatasetData&& data)
    : m_config(config), m_data(std::move(data)),
      m_cartesianCurve(std::make_unique<CartesianPlotCurve>(QString::fromStdString(config.getTitle()))),
      m_polarCurve(std::make_unique<PolarPlotCurve>(QString::fromStdString(config.getTitle())))
{
    // `data` has been moved from by now, so the accessors come from `m_data`.
    m_cartesianCurve->setSamples(m_data.getCartesianAccessor());
    m_polarCurve->setData(m_data.getPolarAccessor());
    setOwnerPlot(owner);
}

PlotDataset::~PlotDataset() = default;

// Detaching comes first, while the legend item still knows the old legend and can be removed from
// it. An item that exists already is kept, so it is given the new legend, or null, at the end.
void PlotDataset::setOwnerPlot(PlotBase* owner)
{
    if (owner != m_owner)
        detach();
    m_owner = owner;
    if (owner)
        createLegendItem();
    if (m_legendItem)
        m_legendItem->setLegend(owner ? owner->getLegend() : nullptr);
}

void PlotDataset::attach()
{
    if (m_isAttached)
        return;
    createLegendItem();
    if (!m_owner)
        return;

    // The owner has just two plots, so one that is not polar is Cartesian, as the static cast
    // requires.
    m_isAttached = true;
    if (auto* polar = dynamic_cast<PolarPlot*>(m_owner->getCurrentPlot()))
        m_polarCurve->attach(polar);
    else
        m_cartesianCurve->attach(static_cast<CartesianPlot*>(m_owner->getCurrentPlot()));
    if (m_legendItem)
        m_legendItem->attach();
    // Rows outside the legend are skipped by `updateVisibility`, so this has to follow the legend
    // item's `attach`.
    updateLegendVisualization();
}

// Both curves are detached, because during a change of type the owner's current plot is already
// the new one and no longer tells which curve was attached.
void PlotDataset::detach()
{
    m_isAttached = false;
    m_cartesianCurve->detach();
    m_polarCurve->detach();
    if (m_legendItem)
        m_legendItem->detach();
}

void PlotDataset::rebuildCurve(bool reattach)
{
    if (reattach) {
        detach();
        attach();
    }
}

void PlotDataset::updateCurveVisualization()
{
    // A curve is dimmed by its own setting, or for as long as another one is highlighted. Just the
    // brush is replaced, so the width and the line style stay.
    const bool isDimmed = m_config.getDimmed() || m_otherHasHighlight;
    QPen pen = QtFactory::toQPen(m_config.getLinePen());
    if (isDimmed)
        pen.setBrush(dimmedCurveColor().toBrush());

    const auto style = [&](auto& curve) {
        curve.setZ(m_isSelected && !m_otherHasHighlight ? selectedCurveZ : backgroundCurveZ);
        curve.setPen(m_config.getVisible() ? pen : QPen(Qt::NoPen));
        // A curve takes ownership of its symbol, so each gets one of its own.
        curve.setSymbol(createSymbol(pen, isDimmed).release());
        curve.setTitle(QString::fromStdString(m_config.getTitle()));
        curve.setVisible(m_config.getVisible());
        curve.setPointInterval(m_config.getPointInterval());
    };
    style(*m_cartesianCurve);
    style(*m_polarCurve);
    updateLegendVisualization();
}

std::unique_ptr<QwtSymbol> PlotDataset::createSymbol(const QPen& linePen, bool isDimmed) const
{
    CurveSymbol shape = m_config.getPointSymbol();
    int size = m_config.getPointSize();
    PenFCfg outlineConfig = m_config.getPointOutlinePen();
    QBrush fill = QtFactory::toQBrush(m_config.getPointFillPainter());

    // A single sample has no line, and would not be seen at all.
    const bool isSingle = m_data.getSize() == 1;
    // A configured size of 3 becomes 8 here, and 12 stays 12.
    if (isSingle) {
        shape = shape == CurveSymbol::None ? CurveSymbol::Circle : shape;
        size = std::max(size, 8);
        fill = linePen.brush();
        if (outlineConfig.getStyle() == LineStyle::None)
            outlineConfig.setStyle(LineStyle::Solid);
    }

    QPen outline = QtFactory::toQPen(outlineConfig);
    // A dimmed curve with a line shows the line alone. Without a line, or with a single sample,
    // the symbol is all there is to see, so it stays and takes the dimmed brush that `linePen`
    // already carries.
    if (isDimmed && !isSingle && m_config.getLinePen().getStyle() != LineStyle::None) {
        fill = Qt::NoBrush;
        outline = Qt::NoPen;
    } else if (isDimmed || m_config.getPointColorFromCurve()) {
        fill = linePen.brush();
        outline.setBrush(fill);
    }
    return std::make_unique<QwtSymbol>(toQwtSymbolStyle(shape), fill, outline, QSize(size, size));
}

void PlotDataset::setSelected(bool selected)
{
    updateIf(std::exchange(m_isSelected, selected) != selected);
}

// Changes just the drawing order, without styling the curve anew; the other datasets are dimmed
// through `setOtherHasHighlight`.
void PlotDataset::setHighlighted(bool highlighted)
{
    const double z = highlighted ? highlightedCurveZ : m_isSelected ? selectedCurveZ : backgroundCurveZ;
    m_cartesianCurve->setZ(z);
    m_polarCurve->setZ(z);
}

void PlotDataset::setOtherHasHighlight(bool otherHasHighlight)
{
    updateIf(std::exchange(m_otherHasHighlight, otherHasHighlight) != otherHasHighlight);
}

void PlotDataset::setDisplayTitle(const QString& title)
{
    m_displayTitle = title;
    if (m_legendItem)
        m_legendItem->setLabel(title);
    updateToolTip();
}

void PlotDataset::setEntityName(const std::string& name)
{
    m_config.setEntityName(name);
    updateToolTip();
}

// Here and in the setters below, passing false for `update` lets a caller change several values
// and have the curve styled once, with the last.
void PlotDataset::setCurveColor(const Color& color, bool update)
{
    m_config.setLinePenColor(color);
    updateIf(update);
}

void PlotDataset::setCurveWidth(double width, bool update)
{
    m_config.setLinePenWidth(width);
    updateIf(update);
}

void PlotDataset::setCurveIsVisibile(bool visible, bool update)
{
    m_config.setVisible(visible);
    updateIf(update);
}

void PlotDataset::setDimmed(bool dimmed, bool update)
{
    m_config.setDimmed(dimmed);
    updateIf(update);
}

void PlotDataset::setCurvePointInnerColor(const Color& color, bool update)
{
    m_config.setPointFillColor(color);
    updateIf(update);
}

void PlotDataset::setCurvePointOuterColor(const Color& color, bool update)
{
    m_config.setPointOutlinePenColor(color);
    updateIf(update);
}

void PlotDataset::setCurvePointOuterColorWidth(double width, bool update)
{
    m_config.setPointOutlinePenWidth(width);
    updateIf(update);
}

void PlotDataset::setCurvePointSize(int size, bool update)
{
    m_config.setPointSize(size);
    updateIf(update);
}

void PlotDataset::setPointInterval(int interval, bool update)
{
    m_config.setPointInterval(interval);
    updateIf(update);
}

void PlotDataset::setAxisQuantitiesAndScaling(PlotDatasetData::Quantity xQuantity,
                                              const PlotDatasetData::Scaling& xScaling,
                                              PlotDatasetData::Quantity yQuantity,
                                              const PlotDatasetData::Scaling& yScaling)
{
    // The four setters are passed false and `updateData` ends the sequence, so the data is brought
    // up to date once, for all four values.
    m_data.setXQuantity(xQuantity, false);
    m_data.setXValueScaling(xScaling, false);
    m_data.setYQuantity(yQuantity, false);
    m_data.setYValueScaling(yScaling, false);
    m_data.updateData();
}

QString PlotDataset::getSecondaryDependencyInfoString(size_t index, const QString& prefix) const
{
    if (index >= m_secondaryDependencies.size()) {
        throw OutOfBoundsException("Index " + std::to_string(index) +
                                   " is out of bounds for secondary dependency info with size " +
                                   std::to_string(m_secondaryDependencies.size()));
    }
    return getDependencyInfoString(m_secondaryDependencies[index], prefix);
}

// An index without secondary dependencies gives the position alone, whereas
// `getSecondaryDependencyInfoString` throws for one beyond the end.
QString PlotDataset::getMarkerText(size_t index, const QString& positionText) const
{
    if (index >= m_secondaryDependencies.size() || !m_secondaryDependencies[index].hasDependencies())
        return positionText;
    return positionText + "\n" + getSecondaryDependencyInfoString(index);
}

void PlotDataset::createLegendItem()
{
    if (m_legendItem)
        return;
    // Widgets may be made on the GUI thread only. A dataset built elsewhere goes without an item
    // until `attach` or `setOwnerPlot` runs on the owner's thread.
    if (!m_owner) {
        BV_LOG_ERROR("Can not create legend item without owner set");
    } else if (m_owner->thread() != QThread::currentThread()) {
        BV_LOG_ERROR("Can not create legend item from non main gui thread");
    } else {
        m_legendItem = std::make_unique<PlotLegendItem>(this);
        m_legendItem->setLegend(m_owner->getLegend());
        // Gives the new item the title and tooltip that were set before it existed.
        setDisplayTitle(m_displayTitle);
    }
}

void PlotDataset::updateLegendVisualization()
{
    if (!m_legendItem)
        return;
    m_legendItem->setSelectedPainter(m_config.getLinePen().getPainter());
    m_legendItem->setDimmedPainter(dimmedCurveColor().painter());
    m_legendItem->updateVisibility();
}

// The title is the fallback where there are no dependencies, which is why `setDisplayTitle` calls
// this too.
void PlotDataset::updateToolTip()
{
    if (!m_legendItem)
        return;
    if (m_dependencies.hasDependencies())
        m_legendItem->setToolTip(QString::fromStdString(getEntityName() + "\n") +
                                 getDependencyInfoString(m_dependencies));
    else
        m_legendItem->setToolTip(m_displayTitle);
}

void PlotDataset::updateIf(bool update)
{
    if (update)
        updateCurveVisualization();
}

} // namespace bv
