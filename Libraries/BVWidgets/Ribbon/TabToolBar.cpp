/*
 * Builds a ribbon on a tt::TabToolbar and passes calls that name a page, group or sub-group down
 * to the wrapper objects. Page names are looked up here in m_pages; the page and its groups
 * resolve the rest of the path. Calls that need a page to go further use requirePage, which logs a
 * missing one, while findPage stays silent. The button factory is static, so groups and sub-groups
 * share it.
 */
#include "BVWidgets/Ribbon/TabToolBar.h"

#include "BVWidgets/Controls/MainWindow.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Ribbon/NamedRibbonParts.h"
#include "BVWidgets/Ribbon/TabToolBarButtonProxyStyle.h"
#include "BVWidgets/Style/IconManager.h"

#include <QApplication>
#include <QTabWidget>

namespace bv {

TabToolBar::TabToolBar(MainWindow* window) : m_toolBar(new tt::TabToolbar(window, 75, 3))
{
    if (window)
        window->addToolBar(m_toolBar);
}

TabToolBar::~TabToolBar()
{
    for (TabToolBarPage* page : m_pages) {
        // Clearing the parent first keeps the page's destructor from calling forgetPage, which
        // would remove the list node this loop is standing on.
        page->setParentTabToolBar(nullptr);
        delete page;
    }
    // m_toolBar is a QPointer, so this deletes null if Qt has already destroyed the tool bar.
    delete m_toolBar;
}

ToolButton* TabToolBar::createButton(QWidget* parent, const QIcon& icon, const QString& text, QMenu* /*menu*/)
{
    const int iconSize = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    auto* button = new ToolButton(icon, text, parent);
    button->setAutoRaise(true);
    button->setIconSize({iconSize, iconSize});
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    auto* style = new TabToolBarButtonProxyStyle;
    button->setStyle(style);
    // QWidget::setStyle does not take ownership and the style has no parent, so its life is tied
    // to the button's here.
    QObject::connect(button, &QObject::destroyed, style, &QObject::deleteLater);
    return button;
}

ToolButton* TabToolBar::createButton(QWidget* parent, const QString& iconPath, const QString& text, QMenu* menu)
{
    return createButton(parent, IconManager::getIcon(iconPath), text, menu);
}

TabToolBarPage* TabToolBar::addPage(const std::string& name, bool returnExisting)
{
    // Runs only when the name is free, so a duplicate adds no second tab to the tool bar.
    const auto create = [&] {
        return new TabToolBarPage(this, m_toolBar->AddPage(QString::fromStdString(name)), name);
    };
    return addRibbonPart(m_pages, name, returnExisting, create, BV_FUNCTION_NAME,
                         "Page \"" + name + "\" already exists");
}

TabToolBarGroup* TabToolBar::addGroup(const std::string& page, const std::string& group, bool returnExisting)
{
    // Passing this method's name makes the log entry name it rather than requirePage.
    TabToolBarPage* parent = requirePage(page, BV_FUNCTION_NAME);
    return parent ? parent->addGroup(group, returnExisting) : nullptr;
}

TabToolBarSubGroup* TabToolBar::addSubGroup(const std::string& page, const std::string& group,
                                            const std::string& subGroup, bool returnExisting)
{
    TabToolBarPage* parent = requirePage(page, BV_FUNCTION_NAME);
    return parent ? parent->addSubGroup(group, subGroup, returnExisting) : nullptr;
}

TabToolBarPage* TabToolBar::findPage(const std::string& name) const
{
    return findRibbonPart(m_pages, name);
}

TabToolBarGroup* TabToolBar::findGroup(const std::string& page, const std::string& group) const
{
    const TabToolBarPage* parent = requirePage(page, BV_FUNCTION_NAME);
    return parent ? parent->findGroup(group) : nullptr;
}

TabToolBarSubGroup* TabToolBar::findSubGroup(const std::string& page, const std::string& group,
                                             const std::string& subGroup) const
{
    const TabToolBarPage* parent = requirePage(page, BV_FUNCTION_NAME);
    return parent ? parent->findSubGroup(group, subGroup) : nullptr;
}

void TabToolBar::setCurrentPage(TabToolBarPage* page)
{
    QTabWidget* tabs = m_toolBar->GetTabWidget();
    // indexOf gives -1 for a widget that is not among the tabs; the current tab then stays.
    if (const int index = tabs->indexOf(page->getPage()); index >= 0)
        tabs->setCurrentIndex(index);
}

TabToolBarPage* TabToolBar::requirePage(const std::string& name, const std::string& caller) const
{
    TabToolBarPage* page = findPage(name);
    if (!page)
        BV_LOG_AS(caller, ERROR_LOG, "Page \"" + name + "\" not found");
    return page;
}

} // namespace bv
