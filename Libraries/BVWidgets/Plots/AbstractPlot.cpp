/*
 * Holds the axes by their ID and the look that plots take from the configuration and the colour
 * style. The configuration is read from the owner at each call, so no copy can go stale. A
 * subclass registers its axes with setPlotAxis before anything repaints them.
 */
#include "BVWidgets/Plots/AbstractPlot.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Plots/PlotBase.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QApplication>

namespace bv {

void AbstractPlot::updateAllAxes()
{
    // Throws if the subclass did not register both of these axes.
    repaintPlotAxis(AbstractPlotAxis::xBottom);
    repaintPlotAxis(AbstractPlotAxis::yLeft);
}

const Plot1DCfg& AbstractPlot::getConfig() const
{
    return m_owner->getConfig();
}

AbstractPlotAxis* AbstractPlot::getPlotAxis(AxisID id) const
{
    // The cast turns a negative ID into a huge number, so one comparison covers both ends.
    if (static_cast<size_t>(id) >= m_axes.size()) {
        const std::string message = "Invalid plot axis (" + std::to_string(id) + ")";
        BV_LOG_ERROR(message);
        throw InvalidArgumentException(message);
    }
    if (!m_axes[id]) {
        const std::string message = "Plot axis not set for axis id " + std::to_string(id);
        BV_LOG_ERROR(message);
        throw ObjectNotFoundException(message);
    }
    return m_axes[id].get();
}

bool AbstractPlot::hasPlotAxis(AxisID id) const
{
    if (static_cast<size_t>(id) < m_axes.size())
        return m_axes[id] != nullptr;
    // Unlike getPlotAxis, an ID out of range is only logged here and counts as absent.
    BV_LOG_ERROR("Invalid plot axis (" + std::to_string(id) + ")");
    return false;
}

void AbstractPlot::setPlotAxis(std::unique_ptr<AbstractPlotAxis> axis)
{
    const AxisID id = axis->getAxisID();
    // An axis already at this place is destroyed, and an ID beyond the array throws
    // std::out_of_range.
    m_axes.at(id) = std::move(axis);
}

QPen AbstractPlot::getGridPen() const
{
    const Plot1DCfg& config = getConfig();
    if (!config.getGridVisible())
        return Qt::NoPen;
    return {QtFactory::toQBrush(config.getGridColor()), config.getGridLineWidth()};
}

QPalette AbstractPlot::getPlotPalette()
{
    const ColorStyle& style = GlobalColorStyle::instance().getCurrentStyle();
    QPalette palette;
    for (const auto& [role, entry] : {std::pair(QPalette::Window, ColorStyleValueEntry::PlotBackground),
                                      std::pair(QPalette::WindowText, ColorStyleValueEntry::PlotAxis),
                                      std::pair(QPalette::Text, ColorStyleValueEntry::PlotLabels)}) {
        // A role that the style does not define keeps the brush of a default palette.
        if (style.hasValue(entry))
            palette.setBrush(role, style.getValue(entry).toBrush());
    }
    return palette;
}

QFont AbstractPlot::getTitleFont(double scale)
{
    QFont font = QApplication::font();
    // QFont reports a pixel size of -1 when it was set in points, so QFontInfo supplies the real
    // one. At 15 pixels, a scale of 1.2 gives 18.
    font.setPixelSize(qRound(QFontInfo(font).pixelSize() * scale));
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace bv
