#include "BVGui/Plots/Plot1DCfg.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto typeNames = makeEnumNames<Plot1DCfg::PlotType>(
    "Unknown plot type", Plot1DCfg::Cartesian, {{Plot1DCfg::Cartesian, "Cartesian"}, {Plot1DCfg::Polar, "Polar"}});

} // namespace

std::string Plot1DCfg::toString(PlotType type)
{
    return typeNames.toText(type);
}

Plot1DCfg::PlotType Plot1DCfg::stringToPlotType(std::string_view text)
{
    return typeNames.toValue(text);
}

std::list<std::string> Plot1DCfg::getPlotTypeStringList()
{
    return listTexts(typeNames.texts);
}

void Plot1DCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    WidgetViewBase::addToJsonObject(object, allocator);
    const auto writeLabel = [](json::Writer& writer, const DependencyLabelInfo& info) {
        writer.add("Label", info.label);
    };
    json::Writer(object, allocator)
        .add("CollectionName", m_collectionName)
        .add("Type", toString(m_plotType))
        .add("GridVisible", m_gridVisible)
        .add("GridColor", m_gridColor)
        .add("GridWidth", m_gridLineWidth)
        .add("Hidden", m_hidden)
        .add("LegendVisible", m_legendVisible)
        .add("OldTreeIcons", m_oldTreeIcons)
        .add("XAxis", m_xAxis)
        .add("YAxis", m_yAxis)
        .add("DataLabelX", m_dataLabelX)
        .add("DataLabelY", m_dataLabelY)
        .add("UnitLabelX", m_unitLabelX)
        .add("UnitLabelY", m_unitLabelY)
        .add("xAxisParameter", m_xAxisParameter)
        .add("SecondaryParameter", m_secondaryParameter)
        .add("QueryQuantity", m_queryQuantity)
        .add("UseLimitOfCurves", m_useLimitOfCurves)
        .add("VaryLineStyles", m_varyLineStyles)
        .add("NbCurveLimit", m_limitOfCurves)
        .add("ShowEntireMatrix", m_showEntireMatrix)
        .add("ShowMatrixRow", m_matrixRow)
        .add("ShowMatrixColumn", m_matrixColumn)
        .add("Queries", m_queries)
        .add("PolarDegreeOrigin", m_polarDegreeOrigin)
        .add("PhaseInDeg", m_phaseInDeg)
        .addObjects("FixedDatasetLabelInfos", m_fixedDatasetLabelInfos, writeLabel);
}

void Plot1DCfg::setFromJsonObject(const ConstJsonObject& object)
{
    WidgetViewBase::setFromJsonObject(object);
    m_plotType = stringToPlotType(json::getString(object, "Type"));
    m_varyLineStyles = false;
    json::Reader(object)
        .read("CollectionName", m_collectionName)
        .read("GridVisible", m_gridVisible)
        .read("GridColor", m_gridColor)
        .read("GridWidth", m_gridLineWidth)
        .read("Hidden", m_hidden)
        .read("LegendVisible", m_legendVisible)
        .read("OldTreeIcons", m_oldTreeIcons)
        .read("XAxis", m_xAxis)
        .read("YAxis", m_yAxis)
        .read("DataLabelX", m_dataLabelX)
        .read("DataLabelY", m_dataLabelY)
        .read("UnitLabelX", m_unitLabelX)
        .read("UnitLabelY", m_unitLabelY)
        .read("xAxisParameter", m_xAxisParameter)
        .read("SecondaryParameter", m_secondaryParameter)
        .read("QueryQuantity", m_queryQuantity)
        .read("UseLimitOfCurves", m_useLimitOfCurves)
        .readIfPresent("VaryLineStyles", m_varyLineStyles)
        .read("NbCurveLimit", m_limitOfCurves)
        .read("ShowEntireMatrix", m_showEntireMatrix)
        .read("ShowMatrixRow", m_matrixRow)
        .read("ShowMatrixColumn", m_matrixColumn)
        .read("Queries", m_queries)
        .read("PolarDegreeOrigin", m_polarDegreeOrigin)
        .read("PhaseInDeg", m_phaseInDeg);

    m_fixedDatasetLabelInfos.clear();
    for (const ConstJsonObject& entry : json::getObjectVector(object, "FixedDatasetLabelInfos"))
        m_fixedDatasetLabelInfos.push_back({json::getString(entry, "Label")});
}

bool Plot1DCfg::operator==(const Plot1DCfg& other) const
{
    const auto fieldsOf = [](const Plot1DCfg& plot) {
        return std::tie(plot.m_collectionName, plot.m_plotType, plot.m_gridVisible, plot.m_gridLineWidth, plot.m_hidden,
                        plot.m_legendVisible, plot.m_varyLineStyles, plot.m_oldTreeIcons, plot.m_xAxisParameter,
                        plot.m_queryQuantity, plot.m_dataLabelX, plot.m_dataLabelY, plot.m_unitLabelX,
                        plot.m_unitLabelY, plot.m_xAxis, plot.m_yAxis, plot.m_secondaryParameter,
                        plot.m_polarDegreeOrigin);
    };
    const bool sameGridColor = getGridColor() ? getGridColor()->isEqualTo(other.getGridColor()) : !other.getGridColor();
    return WidgetViewBase::operator==(other) && sameGridColor && fieldsOf(*this) == fieldsOf(other);
}

void Plot1DCfg::setTupleSettings(std::string type, std::string format)
{
    m_tupleType = std::move(type);
    m_tupleFormat = std::move(format);
}

} // namespace bv
