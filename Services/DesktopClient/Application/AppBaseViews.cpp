#include "BVCore/Logging/Log.h"
#include "BVGui/Plots/Plot1DCfg.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/GraphicsEditor/GraphicsScene.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Plots/Plot.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Versions/VersionGraph.h"
#include "BVWidgets/Versions/VersionGraphManager.h"
#include "BVWidgets/Views/BasicWidgetView.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "BVWidgets/Views/PlotView.h"
#include "BVWidgets/Views/TableView.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "BVWidgets/Views/VersionGraphManagerView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"

namespace {

template <typename View>
View* findIn(std::map<std::string, View*>& views, const std::string& name)
{
    const auto found = views.find(name);
    return found == views.end() ? nullptr : found->second;
}

template <typename View>
void eraseView(std::map<std::string, View*>& views, const bv::WidgetView* view)
{
    std::erase_if(views, [view](const auto& entry) { return entry.second == view; });
}

} // namespace

void AppBase::updateVisualizingItems(bv::WidgetView* view, const std::list<bv::UID>& visualisingEntities)
{
    if (visualisingEntities.empty() || !view)
        return;
    view->clearVisualizingItems();
    if (!m_projectNavigation)
        return;
    // Entities are known to the tree by their names, which are its paths.
    for (bv::UID entity : visualisingEntities) {
        const std::string name = ViewerAPI::getEntityName(entity);
        if (const bv::UID item = m_projectNavigation->getTree().getItemUID(QString::fromStdString(name)); item != 0)
            view->addVisualizingItem(item);
    }
}

bv::GraphicsViewView* AppBase::findGraphicsEditor(const std::string& name, const std::list<bv::UID>& entities)
{
    bv::GraphicsViewView* view = findIn(m_graphicsViews, name);
    updateVisualizingItems(view, entities);
    return view;
}

bv::TextEditorView* AppBase::findTextEditor(const std::string& name, const std::list<bv::UID>& entities)
{
    bv::TextEditorView* view = findIn(m_textEditors, name);
    updateVisualizingItems(view, entities);
    return view;
}

bv::TableView* AppBase::findTable(const std::string& name, const std::list<bv::UID>& entities)
{
    bv::TableView* view = findIn(m_tables, name);
    updateVisualizingItems(view, entities);
    return view;
}

bv::PlotView* AppBase::findPlot(const std::string& name, const std::list<bv::UID>& entities)
{
    bv::PlotView* view = findIn(m_plots, name);
    updateVisualizingItems(view, entities);
    return view;
}

void AppBase::forgetView(bv::WidgetView* view)
{
    if (auto* graphics = dynamic_cast<bv::GraphicsViewView*>(view)) {
        eraseView(m_graphicsViews, view);
        if (m_session)
            m_session->removeLockable(static_cast<const QWidget*>(graphics->getGraphicsView()));
    } else if (auto* text = dynamic_cast<bv::TextEditorView*>(view)) {
        eraseView(m_textEditors, view);
        if (m_session)
            m_session->removeLockable(static_cast<const QWidget*>(text->getTextEditor()));
    } else if (dynamic_cast<bv::TableView*>(view)) {
        eraseView(m_tables, view);
        if (m_session)
            m_session->removeLockable(static_cast<const bv::WidgetView*>(view));
    } else if (dynamic_cast<bv::PlotView*>(view)) {
        eraseView(m_plots, view);
        if (m_session)
            m_session->removeLockable(static_cast<const bv::WidgetView*>(view));
    }
    if (view == m_lastFocusedCentralView)
        m_lastFocusedCentralView = nullptr;
}

namespace {

template <typename View>
void closeByName(AppBase& application, std::map<std::string, View*>& views, const std::string& name)
{
    View* view = findIn(views, name);
    if (!view)
        return;
    application.forgetView(view);
    bv::GlobalWidgetViewManager::instance().closeView(view);
}

} // namespace

void AppBase::closeGraphicsEditor(const std::string& name)
{
    closeByName(*this, m_graphicsViews, name);
}

void AppBase::closeTextEditor(const std::string& name)
{
    closeByName(*this, m_textEditors, name);
}

void AppBase::closeTable(const std::string& name)
{
    closeByName(*this, m_tables, name);
}

void AppBase::closePlot(const std::string& name)
{
    closeByName(*this, m_plots, name);
}

void AppBase::closeAllTextEditors(const bv::BasicServiceInformation& owner)
{
    for (const std::string& name :
         bv::GlobalWidgetViewManager::instance().getViewNamesFromOwner(owner, bv::WidgetViewBase::ViewType::Text))
        closeTextEditor(name);
}

void AppBase::closeAllViews()
{
    if (m_session) {
        for (const auto& [name, view] : m_graphicsViews)
            m_session->removeLockable(static_cast<const QWidget*>(view->getGraphicsView()));
        for (const auto& [name, view] : m_textEditors)
            m_session->removeLockable(static_cast<const QWidget*>(view->getTextEditor()));
        for (const auto& [name, view] : m_tables)
            m_session->removeLockable(static_cast<const bv::WidgetView*>(view));
        for (const auto& [name, view] : m_plots)
            m_session->removeLockable(static_cast<const bv::WidgetView*>(view));
        if (m_versionGraph)
            m_session->removeLockable(
                static_cast<const QWidget*>(m_versionGraph->getVersionGraphManager()->getGraph()));
    }
    m_graphicsViews.clear();
    m_textEditors.clear();
    m_tables.clear();
    m_plots.clear();
    m_versionGraph = nullptr;
    m_lastFocusedCentralView = nullptr;

    auto& views = bv::GlobalWidgetViewManager::instance();
    views.closeViews();
    if (m_defaultView) {
        const bool blocked = views.blockSignals(true);
        views.slotViewFocused(nullptr, m_defaultView->getViewDockWidget());
        views.blockSignals(blocked);
    }
}

bool AppBase::focusLastAddedCentralView()
{
    return bv::GlobalWidgetViewManager::instance().focusLastAddedCentralView();
}

std::list<bv::GraphicsViewView*> AppBase::getAllGraphicsEditors() const
{
    std::list<bv::GraphicsViewView*> editors;
    for (const auto& [name, view] : m_graphicsViews)
        editors.push_back(view);
    return editors;
}

QString AppBase::determineAvailableViewTabText(const QString& initialTitle) const
{
    const auto& views = bv::GlobalWidgetViewManager::instance();
    if (!views.getViewTitleExists(initialTitle.toStdString()))
        return initialTitle;
    for (int counter = 1;; ++counter)
        if (const QString title = initialTitle + " [" + QString::number(counter) + "]";
            !views.getViewTitleExists(title.toStdString()))
            return title;
}

std::string AppBase::getLastFocusedCentralViewName() const
{
    const bv::WidgetView* view = bv::GlobalWidgetViewManager::instance().getLastFocusedCentralView();
    return view ? view->getViewData().getEntityName() : std::string();
}

void AppBase::setAsCurrentViewTab(bv::WidgetView* view, bool skipEntitySelection)
{
    auto& views = bv::GlobalWidgetViewManager::instance();
    const auto managerFlags = views.getConfigFlags();
    views.setConfigFlags(managerFlags & ~bv::WidgetViewManager::ManagerConfigFlags{
                                            bv::WidgetViewManager::InputFocusCentralViewOnFocusChange,
                                            bv::WidgetViewManager::InputFocusSideViewOnFocusChange,
                                            bv::WidgetViewManager::InputFocusToolViewOnFocusChange});
    const ViewHandlingFlags handling = m_viewHandling;
    if (skipEntitySelection)
        m_viewHandling.set(SkipEntitySelection);
    view->setAsCurrentViewTab();
    m_viewHandling = handling;
    views.setConfigFlags(managerFlags);
}

namespace {

/// Makes a view current without taking the keyboard focus.
template <typename Change>
void withoutInputFocus(Change change)
{
    auto& views = bv::GlobalWidgetViewManager::instance();
    const auto flags = views.getConfigFlags();
    views.setConfigFlags(
        flags & ~bv::WidgetViewManager::ManagerConfigFlags{bv::WidgetViewManager::InputFocusCentralViewOnFocusChange,
                                                           bv::WidgetViewManager::InputFocusSideViewOnFocusChange,
                                                           bv::WidgetViewManager::InputFocusToolViewOnFocusChange});
    change(views);
    views.setConfigFlags(flags);
}

} // namespace

void AppBase::setCurrentVisualizationTabFromEntityName(const std::string& entityName, bv::WidgetViewBase::ViewType type)
{
    withoutInputFocus([&](bv::WidgetViewManager& views) { views.setCurrentView(entityName, type); });
}

void AppBase::setCurrentVisualizationTabFromTitle(const std::string& title)
{
    withoutInputFocus([&](bv::WidgetViewManager& views) { views.setCurrentViewFromTitle(title); });
}

std::optional<std::string> AppBase::getActiveVersion() const
{
    if (!m_state.has(ProjectOpenState) || !m_versionGraph)
        return std::nullopt;
    return m_versionGraph->getVersionGraphManager()->getGraph()->getActiveVersion();
}
