#pragma once

#include "BVCore/Color/Color.h"
#include "BVCore/Color/ColorF.h"
#include "BVCore/Geometry/Point2D.h"
#include "BVCore/Geometry/Rect.h"
#include "BVCore/Geometry/Size2D.h"
#include "BVGui/Drawing/LineStyle.h"
#include "BVGui/Drawing/Margins.h"
#include "BVGui/Drawing/Path2D.h"
#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/Types/Alignment.h"
#include "BVGui/Types/GradientSpread.h"
#include "BVGui/Types/SortOrder.h"
#include "BVWidgets/Export.h"

#include <QBrush>
#include <QEvent>
#include <QFont>
#include <QMargins>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <vector>

class QTableWidget;
class QTableWidgetSelectionRange;

namespace bv {

class Font;
class Painter2D;
class TableRange;
class Transform;

/// Turns descriptions into Qt's types, and some of those back. What it does not know is logged and replaced by a
/// default.
class BV_WIDGETS_EXPORT QtFactory {
public:
    QtFactory() = delete;

    static QColor toQColor(const Color& color) { return {color.r(), color.g(), color.b(), color.a()}; }
    static QColor toQColor(const ColorF& color) { return toQColor(color.toColor()); }
    static Color toColor(const QColor& color) { return {color.red(), color.green(), color.blue(), color.alpha()}; }
    static ColorF toColorF(const QColor& color) { return toColor(color).toColorF(); }

    /// Black or white, whichever reads better on the background. Invalid for an invalid colour.
    static QColor getContrastingTextColor(const QColor& background);

    static QPoint toQPoint(const Point2D& point) { return {point.getX(), point.getY()}; }
    static QPointF toQPoint(const Point2DD& point) { return {point.getX(), point.getY()}; }
    static QPointF toQPoint(const Point2DF& point) { return {point.getX(), point.getY()}; }
    static Point2D toPoint2D(const QPoint& point) { return {point.x(), point.y()}; }
    static Point2DD toPoint2D(const QPointF& point) { return {point.x(), point.y()}; }

    static QSize toQSize(const Size2D& size) { return {size.getWidth(), size.getHeight()}; }
    static QSizeF toQSize(const Size2DD& size) { return {size.getWidth(), size.getHeight()}; }
    static QSizeF toQSize(const Size2DF& size) { return {size.getWidth(), size.getHeight()}; }
    static Size2D toSize2D(const QSize& size) { return {size.width(), size.height()}; }
    static Size2DD toSize2D(const QSizeF& size) { return {size.width(), size.height()}; }

    /// The corners are kept, so a QRect, which includes its bottom-right corner, is one pixel larger.
    static QRect toQRect(const Rect& rect) { return {toQPoint(rect.getTopLeft()), toQPoint(rect.getBottomRight())}; }
    static QRectF toQRect(const RectD& rect) { return {toQPoint(rect.getTopLeft()), toQPoint(rect.getBottomRight())}; }
    static QRectF toQRect(const RectF& rect) { return toQRect(rect.toRectD()); }
    static Rect toRect(const QRect& rect) { return {toPoint2D(rect.topLeft()), toPoint2D(rect.bottomRight())}; }
    static RectD toRect(const QRectF& rect) { return {toPoint2D(rect.topLeft()), toPoint2D(rect.bottomRight())}; }

    static QMargins toQMargins(const Margins& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }
    static QMarginsF toQMargins(const MarginsD& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }
    static QMarginsF toQMargins(const MarginsF& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }
    static Margins toMargins(const QMargins& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }
    static MarginsD toMargins(const QMarginsF& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }

    template <typename Byte>
    requires(sizeof(Byte) == 1) static QByteArray toQByteArray(const std::vector<Byte>& bytes)
    {
        return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
    }

    static Qt::Alignment toQAlignment(Alignment alignment);
    static QGradient::Spread toQGradientSpread(GradientSpread spread);
    static Qt::PenStyle toQPenStyle(LineStyle style);
    static Qt::PenCapStyle toQPenCapStyle(LineCapStyle style);
    static Qt::PenJoinStyle toQPenJoinStyle(LineJoinStyle style);
    static Qt::SortOrder toQSortOrder(SortOrder order);
    static SortOrder toSortOrder(Qt::SortOrder order);

    /// References are resolved in the current colour style. Null gives an empty brush.
    static QBrush toQBrush(const Painter2D* painter);

    /// A pen without a positive width draws nothing.
    static QPen toQPen(const PenCfg& pen);
    static QPen toQPen(const PenFCfg& pen);

    /// Keeps the family's name. One that is not installed is drawn with a font of the same kind.
    static QFont toQFont(const Font& font);
    static Font toFont(const QFont& font);

    /// Each entry is a subpath of its own.
    static QPainterPath toQPainterPath(const Path2DF& path);

    static QTransform toQTransform(const Transform& transform);
    static QTransform toQTransformOnCenter(const Transform& transform, const QPointF& center);

    /// The table, which may be null, gives whole rows and columns their extent.
    static QTableWidgetSelectionRange toQTableRange(const TableRange& range, const QTableWidget* table);
    static TableRange toTableRange(const QTableWidgetSelectionRange& range);

    /// The enumerator's name, or "Unknown".
    static QString toQString(QEvent::Type type);
};

} // namespace bv
