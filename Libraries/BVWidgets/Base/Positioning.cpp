/*
 * Computes where a rectangle goes inside another, and uses this to centre widgets and to keep
 * windows on a screen. An alignment becomes a pair of shares, and the free space times these
 * shares gives the child's offset; the plain and the scaled calculations both build on that.
 * Fitting a window works on the live widget instead: it may move the content into a scroll area,
 * then lowers the minimum size, shrinks the window and moves it, in that order. No state is kept
 * here apart from a property set on windows whose content was made scrollable.
 */
#include "BVWidgets/Base/Positioning.h"

#include "BVCore/Logging/Log.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace bv {

namespace {

/// The share of the free space that lies to the left of the child, and above it.
std::optional<QPointF> alignmentShares(Alignment alignment)
{
    // Indexed by the enumerator's value, so the order must match Alignment: the centre first, then
    // clockwise from the middle of the top edge to the top left corner.
    static constexpr QPointF shares[] = {{0.5, 0.5}, {0.5, 0}, {1, 0},   {1, 0.5}, {1, 1},
                                         {0.5, 1},   {0, 1},   {0, 0.5}, {0, 0}};
    // A negative value turns into a huge index, so this one comparison rejects values on both
    // sides of the table.
    const auto index = static_cast<size_t>(alignment);
    return index < std::size(shares) ? std::optional(shares[index]) : std::nullopt;
}

QPointF childOffset(const QSizeF& parent, const QSizeF& child, const QPointF& shares)
{
    // A child of 40x20 in a parent of 100x50 with shares {1, 0.5} gets the offset (60, 15). A
    // child larger than its parent gives a negative offset: 120 wide in 100, centred, starts at
    // -10.
    return {(parent.width() - child.width()) * shares.x(), (parent.height() - child.height()) * shares.y()};
}

QPoint truncatedPoint(const QPointF& point)
{
    // Cuts towards zero, so 2.5 becomes 2 and -2.5 becomes -2, whereas QPointF::toPoint() would
    // round.
    return {static_cast<int>(point.x()), static_cast<int>(point.y())};
}

int distanceToEdges(const QPoint& point, const QRect& area)
{
    return std::min({std::abs(point.x() - area.left()), std::abs(point.x() - area.right()),
                     std::abs(point.y() - area.top()), std::abs(point.y() - area.bottom())});
}

/// A title bar and borders, as window managers draw them, for a window that has not been framed yet.
constexpr QSize c_usualFrame(16, 40);
// Marks a window whose content already scrolls, so that fitting it again does not nest a second
// scroll area in the first.
constexpr char c_scrolledProperty[] = "bvContentScrolled";

/// Moves the window's layout, and with it its widgets, into a scroll area that fills the window.
void scrollContent(QWidget* window)
{
    QLayout* content = window->layout();
    auto* inner = new QWidget;
    // Takes the layout from the window, and its widgets with it.
    inner->setLayout(content);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName("WindowContentScrollArea");
    // Lets the content grow with the window; scroll bars appear once the window is smaller than
    // the content's minimum.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the inner widget, and the window owns the scroll area, so
    // nothing has to be deleted here.
    scroll->setWidget(inner);
    // Possible because the old layout has left the window by now: a widget accepts no second
    // layout. Its margins are zero since the moved layout brings its own.
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window->setProperty(c_scrolledProperty, true);
}

} // namespace

QRect Positioning::availableArea(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize Positioning::roomForWindow(const QWidget* window)
{
    // Unlike availableArea(), this needs a window. For one not yet framed, an area of 1920x1040
    // leaves 1904x1000. The result is at least 1x1, even without a screen.
    const QRect area = availableArea(window);
    // Without a frame yet, the window manager may still add one, or there may be none: room is kept for one.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.isNull())
        frame = c_usualFrame;
    return (area.size() - frame).expandedTo(QSize(1, 1));
}

void Positioning::fitWindowOnScreen(QWidget* window)
{
    const QRect area = availableArea(window);
    // Without a screen the area is invalid. Child widgets are left to their parent's layout.
    if (!area.isValid() || !window->isWindow())
        return;
    const QSize room = roomForWindow(window);
    QLayout* layout = window->layout();
    if (layout) {
        // Brings the layout up to date, as the window may not have been shown yet and its minimum
        // could be stale.
        layout->activate();
        const QSize needed = layout->totalMinimumSize();
        if ((needed.width() > room.width() || needed.height() > room.height()) &&
            !window->property(c_scrolledProperty).toBool())
            scrollContent(window);
    }
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // Only a minimum larger than the room is replaced: one that the layout keeps must go on following the content.
    if (const QSize least = window->minimumSize(); least.width() > room.width() || least.height() > room.height())
        window->setMinimumSize(least.boundedTo(room));
    // Comes after the minimum was lowered, because resize() does not go below the minimum size.
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));

    // The frame's corner is the window's position.
    const QSize outer = window->size() + (frame.isNull() ? c_usualFrame : frame);
    // right() is the last pixel inside, hence the + 1. With an area from 0 to 1919 and an outer
    // width of 816, a window at x = 1500 moves to 1104. The inner max() keeps the bounds in order
    // when the window is larger than the area; the left and top edges then win.
    const QPoint corner(std::clamp(window->x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                        std::clamp(window->y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (corner != window->pos())
        window->move(corner);
}

QRect Positioning::calculateChildRect(const QRect& parent, const QSize& child, Alignment alignment)
{
    // Placed in a parent at the origin and shifted afterwards, so that the cut fraction does not
    // depend on where the parent lies. A width of 50 centred in 101 at x = -50 has the offset
    // 25.5, cut to 25, and lands at -25; cutting the sum -24.5 would give -24.
    const QRectF placed = calculateChildRect(QRectF(QPointF(), QSizeF(parent.size())), QSizeF(child), alignment);
    return {parent.topLeft() + truncatedPoint(placed.topLeft()), child};
}

QRectF Positioning::calculateChildRect(const QRectF& parent, const QSizeF& child, Alignment alignment)
{
    // An unknown alignment is logged and the child goes to the top left corner.
    const auto shares = alignmentShares(alignment);
    if (!shares)
        BV_LOG_ERROR("Unknown Alignment");
    return {parent.topLeft() + childOffset(parent.size(), child, shares.value_or(QPointF())), child};
}

QRect Positioning::calculateScaledChildRect(const QRect& parent, const QSize& child, Alignment alignment,
                                            bool keepAspectRatio)
{
    if (!keepAspectRatio)
        return parent;
    // Scaled in floating point and rounded once at the end; boundedTo() keeps rounding from
    // exceeding the parent. A child of 400x300 in 1000x600 becomes 800x600, with 200 pixels of
    // width left to share out.
    const QSize size = QSizeF(child).scaled(parent.size(), Qt::KeepAspectRatio).toSize().boundedTo(parent.size());
    // Here an unknown alignment means centred, and nothing is logged.
    const QPointF offset = childOffset(parent.size(), size, alignmentShares(alignment).value_or(QPointF(0.5, 0.5)));
    return {truncatedPoint(parent.topLeft() + offset), size};
}

QRectF Positioning::calculateScaledChildRect(const QRectF& parent, const QSizeF& child, Alignment alignment,
                                             bool keepAspectRatio)
{
    if (!keepAspectRatio)
        return parent;
    const QSizeF size = child.scaled(parent.size(), Qt::KeepAspectRatio);
    const QPointF offset = childOffset(parent.size(), size, alignmentShares(alignment).value_or(QPointF(0.5, 0.5)));
    return {parent.topLeft() + offset, size};
}

QRect Positioning::getCenterWidgetOnParentRect(const QWidget* parent, const QRect& rect)
{
    // The rectangle's own position plays no part, just its size. A parent's rect() starts at (0,
    // 0), while the screen's geometry is in global coordinates.
    if (parent)
        return calculateChildRect(parent->rect(), rect.size(), Alignment::Center);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return calculateChildRect(screen->geometry(), rect.size(), Alignment::Center);
    BV_LOG_ERROR("Primary screen not found");
    return rect;
}

bool Positioning::centerWidgetOnParent(const QWidget* parent, QWidget* widget)
{
    QRect rect = widget->rect();
    if (QLayout* layout = widget->layout()) {
        layout->activate();
        // The layout's preferred size stands in for the current one, which may not be settled
        // before the widget is shown. The widget is moved but not resized.
        rect.setSize(layout->totalSizeHint());
    }
    rect = getCenterWidgetOnParentRect(parent, rect);
    if (!rect.isValid())
        return false;
    // A window is positioned in screen coordinates, a child widget in those of its parent. Without
    // a parent the rectangle is already global.
    widget->move(parent && widget->isWindow() ? parent->mapToGlobal(rect.topLeft()) : rect.topLeft());
    return true;
}

QRect Positioning::fitOnScreen(const QRect& rect, FitMode mode)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // One screen has to hold the whole rectangle; one that straddles two screens goes on to be
    // moved.
    if (std::ranges::any_of(screens, [&](const QScreen* screen) { return screen->availableGeometry().contains(rect); }))
        return rect;

    if (mode != FitByTopLeft && mode != FitByCenter)
        BV_LOG_ERROR("Unknown FitMode (" << static_cast<int>(mode) << ")");
    // Must come before the search for a screen below, as std::ranges::min() needs at least one
    // element.
    if (screens.isEmpty()) {
        BV_LOG_ERROR("No target screen found");
        return rect;
    }

    const QPoint reference = mode == FitByCenter ? rect.center() : rect.topLeft();
    const auto distance = [&](const QScreen* screen) {
        return distanceToEdges(reference, screen->availableGeometry());
    };
    const QRect area = std::ranges::min(screens, {}, distance)->availableGeometry();
    // Also guards the clamps below, whose upper bound would otherwise fall below the lower one,
    // which std::clamp() does not allow.
    if (rect.width() > area.width() || rect.height() > area.height())
        return rect;
    return {QPoint(std::clamp(rect.x(), area.x(), area.x() + area.width() - rect.width()),
                   std::clamp(rect.y(), area.y(), area.y() + area.height() - rect.height())),
            rect.size()};
}

} // namespace bv
