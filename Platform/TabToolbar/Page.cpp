#include "TabToolbar/Page.h"

#include "TabToolbar/Group.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

namespace tt {

Page::Page(int groupHeight, int rowCount, QWidget* parent)
    : QScrollArea(parent), m_groups(new QHBoxLayout), m_groupHeight(groupHeight), m_rowCount(rowCount)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);

    m_groups->setContentsMargins(2, 4, 2, 0);
    m_groups->setSpacing(0);
    m_groups->addStretch();

    auto* content = new QWidget;
    content->setLayout(m_groups);
    setWidget(content);
    content->setAutoFillBackground(false);
}

Group* Page::AddGroup(const QString& name)
{
    auto* group = new Group(name, m_groupHeight, m_rowCount, widget());
    m_groups->insertWidget(m_groups->count() - 1, group, 0, Qt::AlignTop);
    return group;
}

QSize Page::sizeHint() const
{
    // The same with and without groups or a scroll bar, so that the window below never jumps.
    const int height = m_groups->contentsMargins().top() + m_groupHeight + fontMetrics().height() +
                       horizontalScrollBar()->sizeHint().height();
    return {m_groupHeight, height};
}

void Page::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (delta.x() + delta.y()) / 2);
}

} // namespace tt
