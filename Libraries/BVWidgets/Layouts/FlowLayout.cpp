/*
 * Places items from left to right and starts a new row when the next one would pass the right
 * edge. `doLayout` serves both `setGeometry` and, with `testOnly`, `heightForWidth`, so the height
 * promised and the rows placed agree. Spacing comes from `smartSpacing`, where a negative value
 * leaves it to the style of each item.
 */
#include "BVWidgets/Layouts/FlowLayout.h"

#include <QLayoutItem>
#include <QWidget>
#include <algorithm>

namespace bv {

namespace {

// An item without a widget has no style to ask, so a negative spacing becomes 0 for it.
int spacingAfter(const QLayoutItem& item, int layoutSpacing, Qt::Orientation orientation)
{
    if (layoutSpacing >= 0 || !item.widget())
        return std::max(layoutSpacing, 0);
    const QStyle* style = item.widget()->style();
    return std::max(style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation), 0);
}

} // namespace

QSize FlowLayout::minimumSize() const
{
    QSize size(0, 0);
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

// For a width of 100 without margins, three items of 40 by 20 and a spacing of 5: the first two
// start at x 0 and 45, the third would reach 130 and goes to y 25, so the height is 45.
int FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    const QRect area = rect - contentsMargins();
    const int spacingX = horizontalSpacing();
    const int spacingY = verticalSpacing();
    QPoint position = area.topLeft();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        const QSize size = item->sizeHint();
        // The first item of a row stays there even if it is too wide, since a break would gain
        // nothing.
        if (lineHeight > 0 && position.x() + size.width() > area.right()) {
            position = {area.left(), position.y() + lineHeight + spacingAfter(*item, spacingY, Qt::Vertical)};
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(position, size));
        position.rx() += size.width() + spacingAfter(*item, spacingX, Qt::Horizontal);
        lineHeight = std::max(lineHeight, size.height());
    }
    return position.y() + lineHeight - rect.y() + contentsMargins().bottom();
}

int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    if (const auto* widget = qobject_cast<const QWidget*>(parent()))
        return widget->style()->pixelMetric(metric, nullptr, widget);
    const auto* outer = qobject_cast<const QLayout*>(parent());
    return outer ? outer->spacing() : -1;
}

} // namespace bv
