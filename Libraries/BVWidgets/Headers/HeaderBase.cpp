/*
 * Paints header sections with an optional filter button and runs the popup behind it. A press
 * stores its position, the click that follows is tested against the button's rectangle, and a hit
 * opens a HeaderFilter that blocks until it closes. A confirmed choice goes into m_filterState and
 * out through filterHasChanged. The same state also holds the hovered and the pressed section,
 * which decide the icon of each button.
 */
#include "BVWidgets/Headers/HeaderBase.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>

namespace bv {

HeaderBase::HeaderBase(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setDefaultHeaderFlags();
    connect(this, &QHeaderView::sectionClicked, this, &HeaderBase::slotSectionClicked);
}

HeaderBase::HeaderBase(Orientation orientation, QWidget* parent)
    : HeaderBase(orientation == Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical, parent)
{}

void HeaderBase::setDefaultHeaderFlags()
{
    // Without tracking, moves arrive only while a mouse button is held, and hovering would go
    // unnoticed. Without clickable sections, sectionClicked is not emitted and the popup could not
    // open.
    setMouseTracking(true);
    setSectionsClickable(true);
}

void HeaderBase::addActiveFilter(int logicalIndex, const QStringList& values)
{
    m_filterState.setFilter(logicalIndex, values);
    updateSection(logicalIndex);
}

void HeaderBase::applyActiveFilters()
{
    // Sections with an empty list do not count as filtered, so with nothing but those no signal is
    // emitted.
    if (!m_filterState.hasActiveFilter())
        return;
    filterHasChanged(m_filterState);
    viewport()->update();
}

QRect HeaderBase::filterIconRect(int logicalIndex) const
{
    // Viewport coordinates, as in mouse events, so that the result can be compared with their
    // positions even when the header is scrolled.
    const int position = sectionViewportPosition(logicalIndex);
    const int size = sectionSize(logicalIndex);
    return getButtonRect(orientation() == Qt::Horizontal ? QRect(position, 0, size, height())
                                                         : QRect(0, position, width(), size));
}

void HeaderBase::showFilterMenu(int logicalIndex)
{
    if (!hasFilterButton(logicalIndex))
        return;

    // A service may close the view, and with it the header, while the popup is open.
    const QPointer<HeaderBase> self = this;
    // The popup belongs to the header's parent and can be destroyed with it. The QPointer is null
    // in that case, and the guard's delete does nothing.
    const QPointer<HeaderFilter> popup =
        new HeaderFilter(logicalIndex, getFilterFeatures(logicalIndex), parentWidget());
    const QScopeGuard deletePopup([&] { delete popup; });
    popup->setTitle(getFilterTitle(logicalIndex));
    // The options must come before the checked state, since setOptions rebuilds the list with
    // everything unchecked.
    popup->setOptions(getFilterOptions(logicalIndex));
    popup->updateCheckedState(m_filterState.getFilter(logicalIndex));
    connect(popup, &HeaderFilter::sortOrderChanged, this, &HeaderBase::sortOrderChangeRequest);
    popup->showAt(mapToGlobal(filterIconRect(logicalIndex).bottomLeft()));
    // No member may be touched before this test, as the header may have gone while showAt was
    // running its event loop.
    if (!self || !popup || !popup->wasConfirmed())
        return;

    // An empty list comes back when all options are checked, which removes the restriction from
    // this section.
    m_filterState.setFilter(logicalIndex, popup->saveCheckedState());
    viewport()->update();
    // This usually runs inside a slot called by Qt, through which exceptions must not pass. The
    // new filter stays stored even if applying it failed.
    try {
        filterHasChanged(m_filterState);
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Exception while applying filter: " << error.what());
    }
}

int HeaderBase::sizeHintForRow(int row) const
{
    return QHeaderView::sizeHintForRow(row) + (hasFilterButton(row) ? (m_buttonSize + m_buttonPadding).height() : 0);
}

int HeaderBase::sizeHintForColumn(int column) const
{
    return QHeaderView::sizeHintForColumn(column) +
           (hasFilterButton(column) ? (m_buttonSize + m_buttonPadding).width() : 0);
}

void HeaderBase::filterHasChanged(const HeaderFilterState& filterState)
{
    Q_EMIT filterChanged(filterState);
}

void HeaderBase::mousePressEvent(QMouseEvent* event)
{
    // sectionClicked reports only a section, so slotSectionClicked needs this position to tell the
    // button from the rest of the section.
    m_lastPressPosition = event->pos();
    QHeaderView::mousePressEvent(event);
}

void HeaderBase::mouseMoveEvent(QMouseEvent* event)
{
    const int section = logicalIndexAt(event->pos());
    // Only the button counts as hovered. Elsewhere in the section the index goes back to -1.
    setHoveredSection(isOnFilterButton(section, event->pos()) ? section : -1);
    QHeaderView::mouseMoveEvent(event);
}

void HeaderBase::leaveEvent(QEvent* event)
{
    setHoveredSection(-1);
    QHeaderView::leaveEvent(event);
}

void HeaderBase::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.textAlignment = option.iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.rect = rect;
    option.section = logicalIndex;
    option.text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    option.state |= QStyle::State_Raised;
    // The view's own state would light up all sections at once.
    option.state &= ~QStyle::State_MouseOver;

    // Styles leave the painter clipped.
    painter->save();
    // The section is drawn without the base class, and the button comes afterwards so that it lies
    // on top of the style's background.
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();

    if (hasFilterButton(logicalIndex))
        getButtonIcon(logicalIndex).paint(painter, getButtonRect(rect));
}

QSize HeaderBase::sectionSizeFromContents(int logicalIndex) const
{
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (!hasFilterButton(logicalIndex))
        return size;
    // The size must hold the padded button, and the button's width is added on top to keep it
    // clear of the text. With the default sizes, contents of 50 x 20 give 64 x 20, and contents of
    // 10 x 10 give 32 x 18.
    return size.expandedTo(m_buttonSize + m_buttonPadding) + QSize(m_buttonSize.width(), 0);
}

void HeaderBase::slotSectionClicked(int logicalIndex)
{
    if (!isOnFilterButton(logicalIndex, m_lastPressPosition))
        return;

    const QPointer<HeaderBase> self = this;
    // Set before the popup opens, because showFilterMenu blocks and the header repaints with the
    // pressed icon in the meantime. It is reset only if the header still exists.
    m_filterState.setPressedIndex(logicalIndex);
    viewport()->update();
    showFilterMenu(logicalIndex);
    if (self) {
        m_filterState.setPressedIndex(-1);
        viewport()->update();
    }
}

bool HeaderBase::isOnFilterButton(int logicalIndex, const QPoint& position) const
{
    // The index is tested first because logicalIndexAt returns -1 outside the sections, and the
    // virtual getFilterFeatures should not be asked about that.
    return logicalIndex >= 0 && hasFilterButton(logicalIndex) && filterIconRect(logicalIndex).contains(position);
}

QRect HeaderBase::getButtonRect(const QRect& section) const
{
    // At the right edge, centred vertically. In a section of 100 x 20 at the origin, right() is 99
    // and the centre's y is 9, so a button of 14 x 14 starts at (85, 2).
    return {QPoint(section.right() - m_buttonSize.width(), section.center().y() - m_buttonSize.height() / 2),
            m_buttonSize};
}

const QIcon& HeaderBase::getButtonIcon(int logicalIndex) const
{
    ColorStyleFileEntry entry = ColorStyleFileEntry::HeaderFilterIcon;
    // The order sets the priority: pressed hides hovered, and hovered hides active.
    if (logicalIndex == m_filterState.getPressedIndex())
        entry = ColorStyleFileEntry::HeaderFilterPressedIcon;
    else if (logicalIndex == m_filterState.getHoveredIndex())
        entry = ColorStyleFileEntry::HeaderFilterHoverIcon;
    else if (m_filterState.isFilterActive(logicalIndex))
        entry = ColorStyleFileEntry::HeaderFilterActiveIcon;

    const QString path = GlobalColorStyle::instance().getCurrentStyle().getFile(entry);
    // An icon is created only for a path seen for the first time. The returned reference stays
    // valid as the cache grows, since std::map does not move its elements.
    return m_iconsByPath.try_emplace(path, path).first->second;
}

void HeaderBase::setHoveredSection(int logicalIndex)
{
    // Mouse moves arrive in quick succession, so the header repaints only when the section
    // changes.
    if (logicalIndex == m_filterState.getHoveredIndex())
        return;
    m_filterState.setHoveredIndex(logicalIndex);
    viewport()->update();
}

} // namespace bv
