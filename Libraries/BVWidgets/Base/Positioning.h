#pragma once

#include "BVGui/Types/Alignment.h"
#include "BVWidgets/Export.h"

#include <QRect>

class QWidget;

namespace bv {

/// Places rectangles in rectangles, and windows on their parents and on the screens.
class BV_WIDGETS_EXPORT Positioning {
public:
    /// The point of a rectangle by which its screen is chosen.
    enum FitMode : int { FitByTopLeft, FitByCenter };

    Positioning() = delete;

    /// The child keeps its size, and may stick out.
    static QRect calculateChildRect(const QRect& parent, const QSize& child, Alignment alignment);
    static QRectF calculateChildRect(const QRectF& parent, const QSizeF& child, Alignment alignment);

    /// The largest rectangle in the parent: the parent itself, unless the child's aspect ratio is kept.
    static QRect calculateScaledChildRect(const QRect& parent, const QSize& child, Alignment alignment,
                                          bool keepAspectRatio);
    static QRectF calculateScaledChildRect(const QRectF& parent, const QSizeF& child, Alignment alignment,
                                           bool keepAspectRatio);

    /// Centres a rectangle in the parent's own coordinates or, without a parent, on the primary screen.
    static QRect getCenterWidgetOnParentRect(const QWidget* parent, const QRect& rect);

    /// Centres a window or a child widget. False when it has no size and was left where it is.
    static bool centerWidgetOnParent(const QWidget* parent, QWidget* widget);

    /// Moves a rectangle that no screen holds onto the nearest one, unless it is too large for that.
    static QRect fitOnScreen(const QRect& rect, FitMode mode = FitByTopLeft);

    /// The free area of the screen that shows the window, or else of the primary screen; empty without any.
    static QRect availableArea(const QWidget* window);

    /// The size that a window may take on its screen. Until a window manager has framed it, room is kept for a usual
    /// frame.
    static QSize roomForWindow(const QWidget* window);

    /// Makes a window that is about to be shown fit the free area of its screen: content that needs more than there is
    /// goes into a scroll area, the window gets no larger than the area, and it is moved into it.
    static void fitWindowOnScreen(QWidget* window);
};

} // namespace bv
