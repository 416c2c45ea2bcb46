#include "TabToolbar/Page.h"

#include "TabToolbar/Group.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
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
    // Groups and buttons that come, go or change ask the content for a new layout.
    content->installEventFilter(this);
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

int Page::room() const
{
    if (isVisible())
        return viewport()->width();
    // Only the page shown is laid out; the others will get its room.
    if (const auto* stack = qobject_cast<const QStackedWidget*>(parentWidget()))
        if (const QWidget* shown = stack->currentWidget(); shown && shown != this)
            return shown->width();
    return 0;
}

QString Page::contentSignature() const
{
    QString signature;
    for (const Group* group : widget()->findChildren<Group*>(Qt::FindDirectChildrenOnly))
        if (!group->isHidden())
            signature += group->contentSignature() + '#';
    return signature;
}

void Page::fitGroups(int width)
{
    if (m_fitting || width <= 0)
        return;
    m_fitting = true;
    const QList<Group*> groups = widget()->findChildren<Group*>(Qt::FindDirectChildrenOnly);
    bool changed = false;
    const QString signature = contentSignature();
    if (width == m_fittedWidth && signature == m_fittedSignature) {
        // Nothing new: only what an action put back on its button is shaped again, at the level found before. Trying
        // the levels again would ask for a layout, and that for another fit, without end.
        for (Group* group : groups)
            changed = group->setCompactness(m_compactness) || changed;
    } else {
        const QMargins margins = m_groups->contentsMargins();
        for (int level = 0; level <= Group::mostCompact; ++level) {
            int needed = margins.left() + margins.right();
            for (Group* group : groups) {
                changed = group->setCompactness(level) || changed;
                if (!group->isHidden())
                    needed += group->neededWidth();
            }
            m_compactness = level;
            if (needed <= width)
                break;
        }
        m_fittedWidth = width;
        m_fittedSignature = signature;
    }
    if (changed)
        m_groups->invalidate();
    m_fitting = false;
}

void Page::queueFit()
{
    if (m_fitQueued)
        return;
    m_fitQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_fitQueued = false;
        fitGroups(room());
    });
}

void Page::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitGroups(room());
}

void Page::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    fitGroups(room());
}

bool Page::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest && !m_fitting)
        queueFit();
    return QScrollArea::eventFilter(watched, event);
}

void Page::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (delta.x() + delta.y()) / 2);
}

} // namespace tt
