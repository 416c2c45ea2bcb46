/*
 * Lays small controls out in a grid that fills column by column, giving each one the height of a
 * row and tool buttons a small icon beside their text.
 */
#include "TabToolbar/SubGroup.h"

#include "TabToolbar/Page.h"

#include <QGridLayout>
#include <QStyle>
#include <QToolButton>

namespace tt {

SubGroup::SubGroup(Align align, int rowHeight, int rowCount, QWidget* parent)
    : QFrame(parent), m_grid(new QGridLayout(this)), m_rowHeight(rowHeight), m_rowCount(rowCount)
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(0);
    m_grid->setAlignment(align == Align::Top ? Qt::AlignTop : Qt::AlignVCenter);
}

void SubGroup::AddWidget(QWidget* widget)
{
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
        const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
        button->setIconSize({iconSize, iconSize});
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    widget->setFixedHeight(m_rowHeight);

    // The first free cell, so that controls which come and go leave no gaps.
    int cell = 0;
    // Counts down a column before moving right: with three rows, cell 4 is row 4 % 3 = 1 of column
    // 4 / 3 = 1. The search ends because the cells beyond the last control are empty.
    while (m_grid->itemAtPosition(cell % m_rowCount, cell / m_rowCount))
        ++cell;
    m_grid->addWidget(widget, cell % m_rowCount, cell / m_rowCount);
    Page::refitPageOf(this);
}

} // namespace tt
