/*
 * Defines how a plot configuration is stored as JSON and when two configurations count as equal.
 * Both work from hand-written lists of members, the field table and the tuple in operator==, so a
 * new member has to be considered for each of them separately. Loading and saving share the one
 * table, with the base class's fields as its first entry, and the plot type is stored by its text
 * from typeNames.
 */
#include "BVGui/Plots/Plot1DCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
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

template <>
struct json::FieldTable<Plot1DCfg> {
    using Labels = std::list<Plot1DCfg::DependencyLabelInfo>;
    // Each label becomes an object with the single key "Label" rather than a bare string, and
    // readLabels expects the same shape.
    static constexpr auto writeLabels = [](Writer& writer, const char* key, const Labels& labels) {
        writer.addObjects(key, labels, [](Writer& entry, const auto& info) { entry.add("Label", info.label); });
    };
    static constexpr auto readLabels = [](const ConstJsonObject& object, const char* key, Labels& labels) {
        // Without this, reading into a plot that already has labels would append to them instead
        // of replacing them.
        labels.clear();
        for (const ConstJsonObject& entry : getObjectVector(object, key))
            labels.push_back({getString(entry, "Label")});
    };
    // The position of an entry matters, because readOrder refers to the entries by index: 0 is the
    // base class, 1 the collection name and 2 the type, so its start 0, 2, 1 brings the type
    // forward. A field added at the end needs the next index, 28, in readOrder as well; one
    // inserted near the front shifts the indices after it.
    static constexpr std::tuple fields{
        BaseFields<WidgetViewBase>{}, Field{"CollectionName", &Plot1DCfg::m_collectionName},
        ConvertedField{"Type", &Plot1DCfg::m_plotType,
                       [](Plot1DCfg::PlotType type) { return Plot1DCfg::toString(type); },
                       [](const std::string& text) { return Plot1DCfg::stringToPlotType(text); }},
        Field{"GridVisible", &Plot1DCfg::m_gridVisible}, Field{"GridColor", &Plot1DCfg::m_gridColor},
        Field{"GridWidth", &Plot1DCfg::m_gridLineWidth}, Field{"Hidden", &Plot1DCfg::m_hidden},
        Field{"LegendVisible", &Plot1DCfg::m_legendVisible}, Field{"OldTreeIcons", &Plot1DCfg::m_oldTreeIcons},
        Field{"XAxis", &Plot1DCfg::m_xAxis}, Field{"YAxis", &Plot1DCfg::m_yAxis},
        Field{"DataLabelX", &Plot1DCfg::m_dataLabelX}, Field{"DataLabelY", &Plot1DCfg::m_dataLabelY},
        Field{"UnitLabelX", &Plot1DCfg::m_unitLabelX}, Field{"UnitLabelY", &Plot1DCfg::m_unitLabelY},
        Field{"xAxisParameter", &Plot1DCfg::m_xAxisParameter},
        Field{"SecondaryParameter", &Plot1DCfg::m_secondaryParameter},
        Field{"QueryQuantity", &Plot1DCfg::m_queryQuantity}, Field{"UseLimitOfCurves", &Plot1DCfg::m_useLimitOfCurves},
        // A plot that does not say draws its curves alike.
        FieldIfPresentOr{"VaryLineStyles", &Plot1DCfg::m_varyLineStyles, false},
        Field{"NbCurveLimit", &Plot1DCfg::m_limitOfCurves}, Field{"ShowEntireMatrix", &Plot1DCfg::m_showEntireMatrix},
        Field{"ShowMatrixRow", &Plot1DCfg::m_matrixRow}, Field{"ShowMatrixColumn", &Plot1DCfg::m_matrixColumn},
        Field{"Queries", &Plot1DCfg::m_queries}, Field{"PolarDegreeOrigin", &Plot1DCfg::m_polarDegreeOrigin},
        Field{"PhaseInDeg", &Plot1DCfg::m_phaseInDeg},
        CustomField{"FixedDatasetLabelInfos", &Plot1DCfg::m_fixedDatasetLabelInfos, writeLabels, readLabels}};
    // The kind of plot is read first.
    static constexpr std::array readOrder{0,  2,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                          14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
};

void Plot1DCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Plot1DCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool Plot1DCfg::operator==(const Plot1DCfg& other) const
{
    // The members are tied by reference, so comparing copies no strings or lists. The grid colour
    // isn't among them, as it needs the comparison by content below.
    const auto fieldsOf = [](const Plot1DCfg& plot) {
        return std::tie(plot.m_collectionName, plot.m_plotType, plot.m_gridVisible, plot.m_gridLineWidth, plot.m_hidden,
                        plot.m_legendVisible, plot.m_varyLineStyles, plot.m_oldTreeIcons, plot.m_xAxisParameter,
                        plot.m_queryQuantity, plot.m_dataLabelX, plot.m_dataLabelY, plot.m_unitLabelX,
                        plot.m_unitLabelY, plot.m_xAxis, plot.m_yAxis, plot.m_secondaryParameter,
                        plot.m_polarDegreeOrigin);
    };
    // The painters are compared by content, since two plots own separate painter objects and their
    // pointers would differ even for the same colour. Either pointer may be null: without a
    // painter here, the colours are the same only if the other plot has none either.
    const bool sameGridColor = getGridColor() ? getGridColor()->isEqualTo(other.getGridColor()) : !other.getGridColor();
    return WidgetViewBase::operator==(other) && sameGridColor && fieldsOf(*this) == fieldsOf(other);
}

// Sets both texts together, so that a type isn't left paired with the format of an earlier one.
void Plot1DCfg::setTupleSettings(std::string type, std::string format)
{
    m_tupleType = std::move(type);
    m_tupleFormat = std::move(format);
}

} // namespace bv
