/*
 * Converts enumerations, fonts, transforms and table ranges between the library's types and Qt's.
 * Enumerations go through tables indexed by the enumerator's value, so each table must keep the
 * order of its enumeration. A value beyond the table is logged and replaced by a default.
 */
#include "BVWidgets/Conversion/QtFactory.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Drawing/Transform.h"
#include "BVGui/Tables/TableRange.h"
#include "BVGui/Text/Font.h"

#include <QTableWidget>

namespace bv {

namespace {

/// The counterpart of an enumerator, from a table in the order of the enumeration.
template <typename Enum, typename Result, size_t Count>
Result counterpart(Enum value, const Result (&table)[Count], Result fallback, const char* function, const char* kind)
{
    // A negative value turns into a huge one in the cast, so this one comparison guards both ends
    // of the table.
    if (static_cast<size_t>(value) < Count)
        return table[static_cast<size_t>(value)];
    // The function name comes from the caller, so the log names the converter and not this helper.
    BV_LOG_AS(std::string("bv::QtFactory::").append(function), ERROR_LOG,
              "Unknown " << kind << " (" << static_cast<int>(value) << ")");
    return fallback;
}

// Looks for an exact match of the family name; any family not listed gets AnyStyle, which leaves
// the substitute to Qt.
QFont::StyleHint styleHintOf(const std::string& family)
{
    static const std::pair<FontFamily, QFont::StyleHint> hints[] = {{FontFamily::Consolas, QFont::Monospace},
                                                                    {FontFamily::CourierNew, QFont::Monospace},
                                                                    {FontFamily::Georgia, QFont::Serif},
                                                                    {FontFamily::Palatino, QFont::Serif},
                                                                    {FontFamily::TimesNewRoman, QFont::Serif}};
    for (const auto& [known, hint] : hints) {
        if (toString(known) == family)
            return hint;
    }
    return QFont::AnyStyle;
}

} // namespace

QColor QtFactory::getContrastingTextColor(const QColor& background)
{
    // An invalid QColor has the components of black, so without the check it would get the text
    // colour for a black background.
    return background.isValid() ? toQColor(toColor(background).getContrastingTextColor()) : QColor();
}

Qt::Alignment QtFactory::toQAlignment(Alignment alignment)
{
    // The centre comes first, then the edges and corners clockwise from the top: index 2 is top
    // right and index 8 top left.
    static constexpr Qt::Alignment table[] = {
        Qt::AlignCenter,
        Qt::AlignTop | Qt::AlignHCenter,
        Qt::AlignTop | Qt::AlignRight,
        Qt::AlignVCenter | Qt::AlignRight,
        Qt::AlignBottom | Qt::AlignRight,
        Qt::AlignBottom | Qt::AlignHCenter,
        Qt::AlignBottom | Qt::AlignLeft,
        Qt::AlignVCenter | Qt::AlignLeft,
        Qt::AlignTop | Qt::AlignLeft,
    };
    if (static_cast<size_t>(alignment) < std::size(table))
        return table[static_cast<size_t>(alignment)];
    BV_LOG_ERROR("Unknown alignment");
    return Qt::AlignCenter;
}

QGradient::Spread QtFactory::toQGradientSpread(GradientSpread spread)
{
    // Index 1, for example, gives RepeatSpread; a value past the end falls back to PadSpread.
    static constexpr QGradient::Spread table[] = {QGradient::PadSpread, QGradient::RepeatSpread,
                                                  QGradient::ReflectSpread};
    if (static_cast<size_t>(spread) < std::size(table))
        return table[static_cast<size_t>(spread)];
    BV_LOG_ERROR("Unknown gradient spread");
    return QGradient::PadSpread;
}

Qt::PenStyle QtFactory::toQPenStyle(LineStyle style)
{
    // An unknown style falls back to NoPen, so its line is not drawn at all.
    return counterpart(style,
                       {Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine},
                       Qt::NoPen, __func__, "line style");
}

Qt::PenCapStyle QtFactory::toQPenCapStyle(LineCapStyle style)
{
    // The fallbacks here and for the join are the ones a default QPen has.
    return counterpart(style, {Qt::FlatCap, Qt::SquareCap, Qt::RoundCap}, Qt::SquareCap, __func__, "cap style");
}

Qt::PenJoinStyle QtFactory::toQPenJoinStyle(LineJoinStyle style)
{
    return counterpart(style, {Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin, Qt::SvgMiterJoin}, Qt::BevelJoin, __func__,
                       "join style");
}

Qt::SortOrder QtFactory::toQSortOrder(SortOrder order)
{
    return counterpart(order, {Qt::AscendingOrder, Qt::DescendingOrder}, Qt::AscendingOrder, __func__, "sort order");
}

SortOrder QtFactory::toSortOrder(Qt::SortOrder order)
{
    // The mirror of toQSortOrder; both tables must change together for an order to survive the
    // round trip.
    return counterpart(order, {SortOrder::Ascending, SortOrder::Descending}, SortOrder::Ascending, __func__,
                       "qt sort order");
}

QFont QtFactory::toQFont(const Font& font)
{
    QFont result;
    result.setPixelSize(font.size());
    result.setWeight(font.isBold() ? QFont::Bold : QFont::Normal);
    result.setStyle(font.isItalic() ? QFont::StyleItalic : QFont::StyleNormal);
    result.setFamily(QString::fromStdString(font.family()));
    result.setStyleHint(styleHintOf(font.family()));
    return result;
}

Font QtFactory::toFont(const QFont& font)
{
    // Anything heavier than Medium counts as bold, so DemiBold does and Medium does not. Oblique
    // counts as italic.
    return Font(font.family().toStdString(), font.pixelSize(), font.weight() > QFont::Medium,
                font.style() != QFont::StyleNormal);
}

QTransform QtFactory::toQTransform(const Transform& transform)
{
    // With the centre at the origin both translations vanish, leaving only the rotation and the
    // flips.
    return toQTransformOnCenter(transform, {});
}

QTransform QtFactory::toQTransformOnCenter(const Transform& transform, const QPointF& center)
{
    const auto flips = transform.getFlipStateFlags();
    // Qt applies the last call to a point first: the centre moves to the origin, then come the
    // rotation, the flips and the way back. With centre (10,10) and a horizontal flip, (12,10)
    // becomes (2,0), then (-2,0), then (8,10).
    return QTransform()
        .translate(center.x(), center.y())
        .scale(flips.has(Transform::FlipHorizontally) ? -1 : 1, flips.has(Transform::FlipVertically) ? -1 : 1)
        .rotate(transform.getRotation())
        .translate(-center.x(), -center.y());
}

QTableWidgetSelectionRange QtFactory::toQTableRange(const TableRange& range, const QTableWidget* table)
{
    // Without a table both counts are 0, which rules out the branches that need an extent.
    const int rows = table ? table->rowCount() : 0;
    const int columns = table ? table->columnCount() : 0;
    const int top = std::max(range.getTopRow(), 0);
    const int left = std::max(range.getLeftColumn(), 0);

    const TableRangeType type = range.getRangeType();
    if (type == TableRangeType::Table && rows > 0 && columns > 0)
        return {0, 0, rows - 1, columns - 1};
    if (type == TableRangeType::Column && rows > 0)
        return {0, left, rows - 1, range.getRightColumn() < 0 ? left : range.getRightColumn()};
    if (type == TableRangeType::Row && columns > 0)
        return {top, 0, range.getBottomRow() < 0 ? top : range.getBottomRow(), columns - 1};
    if (type == TableRangeType::Cell)
        return {range.getTopRow(), range.getLeftColumn(), range.getTopRow(), range.getLeftColumn()};
    // Also reached by whole tables, columns and rows when the table is null or lacks the extent
    // they need; the edges are then passed on unchanged.
    return {range.getTopRow(), range.getLeftColumn(), range.getBottomRow(), range.getRightColumn()};
}

TableRange QtFactory::toTableRange(const QTableWidgetSelectionRange& range)
{
    // Edges are copied as they stand, so an extent that toQTableRange filled in stays filled in.
    return {range.topRow(), range.leftColumn(), range.bottomRow(), range.rightColumn()};
}

} // namespace bv
