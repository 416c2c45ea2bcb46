#include "TabToolbar/TabToolbar.h"

#include "TabToolbar/Page.h"

#include <QLayout>
#include <QTabWidget>

namespace tt {

TabToolbar::TabToolbar(QWidget* parent, unsigned groupHeight, unsigned rowCount)
    : QToolBar(parent), m_tabs(new QTabWidget(this)), m_groupHeight(static_cast<int>(groupHeight)),
      m_rowCount(std::max(static_cast<int>(rowCount), 1))
{
    setObjectName("TabToolbar");
    setAllowedAreas(Qt::TopToolBarArea);
    setMovable(false);
    setFloatable(false);

    // A main window's context menu would offer to hide the ribbon, with no way to bring it back.
    setContextMenuPolicy(Qt::PreventContextMenu);
    toggleViewAction()->setVisible(false);

    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    addWidget(m_tabs);
    // A page shown again fits the room that it finds.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto* page = qobject_cast<Page*>(m_tabs->widget(index)))
            page->fitGroups(page->viewport()->width());
    });
}

void TabToolbar::resizeEvent(QResizeEvent* event)
{
    QToolBar::resizeEvent(event);
    // The hidden pages too, so that each shows all of its groups as soon as it is chosen.
    const QWidget* shown = m_tabs->currentWidget();
    for (int index = 0; index < m_tabs->count(); ++index)
        if (auto* page = qobject_cast<Page*>(m_tabs->widget(index)); page && shown && page != shown)
            page->fitGroups(shown->width());
}

Page* TabToolbar::AddPage(const QString& name)
{
    auto* page = new Page(m_groupHeight, m_rowCount, m_tabs);
    m_tabs->addTab(page, name);
    return page;
}

} // namespace tt
