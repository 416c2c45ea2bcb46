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

/// The services' views all belong to the model service.
const bv::BasicServiceInformation modelOwner("Model", "Model");
constexpr bv::LockTypes viewLocks{bv::LockType::All, bv::LockType::ModelWrite};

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

bv::GraphicsViewView* AppBase::createNewGraphicsEditor(const std::string& name, const QString& title,
                                                       const std::string& pickerKey, bv::WidgetView::InsertFlags flags,
                                                       const bv::VisualisationCfg& visualisation)
{
    BV_LOG_INFO("X: Creating graphics editor for entity: " + name);
    if (bv::GraphicsViewView* existing = findGraphicsEditor(name, visualisation.getVisualisingEntities())) {
        BV_LOG_DETAILED("GraphicsEditor already exists { \"Editor.Name\": \"" + name + "\" }. Skipping creation");
        return existing;
    }
    auto& views = bv::GlobalWidgetViewManager::instance();
    if (views.findView(name, bv::WidgetViewBase::ViewType::Graphics)) {
        BV_LOG_ERROR("GraphicsEditor managed data mismatch { \"Entity\": \"" + name + "\" }");
        return nullptr;
    }

    auto* view = new bv::GraphicsViewView(views.getDockManager());
    bv::WidgetViewBase data(
        name, title.toStdString(), bv::WidgetViewBase::ViewType::Graphics,
        bv::WidgetViewBase::ViewFlags{bv::WidgetViewBase::NameAsTitle, bv::WidgetViewBase::ViewIsCentral,
                                      bv::WidgetViewBase::ViewIsPinnable, bv::WidgetViewBase::ViewIsCloseable});
    if (visualisation.getCustomViewFlags())
        data.setViewFlags(*visualisation.getCustomViewFlags());
    view->setViewData(data);
    updateVisualizingItems(view, visualisation.getVisualisingEntities());

    bv::GraphicsView* graphics = view->getGraphicsView();
    graphics->setPickerKey(pickerKey);
    graphics->setGraphicsViewName(name);
    graphics->setGraphicsViewFlag(bv::GraphicsView::ViewManagesSceneRect);
    graphics->setDropsEnabled(true);
    graphics->setSceneMargins(QMarginsF(200, 200, 200, 200));
    bv::GraphicsScene* scene = graphics->getGraphicsScene();
    scene->setGridFlags(bv::Grid::GridFlags{bv::Grid::ShowNormalLines, bv::Grid::AutoScaleGrid});
    scene->setGridSnapMode(bv::Grid::SnapTopLeft);
    bv::PenFCfg gridPen;
    gridPen.setWidth(0.8);
    gridPen.setStyle(bv::LineStyle::Dotted);
    gridPen.setCap(bv::LineCapStyle::Round);
    scene->setGridLineStyle(gridPen);

    connect(graphics, &bv::GraphicsView::copyRequested, this, &AppBase::slotCopyRequested);
    connect(graphics, &bv::GraphicsView::pasteRequested, this, &AppBase::slotPasteRequested);
    connect(graphics, &bv::GraphicsView::itemRequested, this, &AppBase::slotGraphicsItemRequested);
    connect(graphics, &bv::GraphicsView::connectionRequested, this, &AppBase::slotGraphicsConnectionRequested);
    connect(graphics, &bv::GraphicsView::connectionToConnectionRequested, this,
            &AppBase::slotGraphicsConnectionToConnectionRequested);
    connect(graphics, &bv::GraphicsView::itemClicked, this, &AppBase::slotGraphicsItemClicked);
    connect(graphics, &bv::GraphicsView::itemDoubleClicked, this, &AppBase::slotGraphicsItemDoubleClicked);
    connect(graphics, &bv::GraphicsView::elementsChanged, this, &AppBase::slotGraphicsElementsChanged);
    connect(scene, &bv::GraphicsScene::selectionChangeFinished, this, &AppBase::slotGraphicsSelectionChanged);
    if (m_session)
        m_session->registerLockable(modelOwner, static_cast<QWidget*>(graphics), viewLocks);
    m_graphicsViews[name] = view;
    views.addView(modelOwner, view, flags);
    BV_LOG_DETAILED("GraphicsEditor created { \"Editor.Name\": \"" + name + "\" }");
    return view;
}

bv::GraphicsViewView* AppBase::findOrCreateGraphicsEditor(const std::string& name, const QString& title,
                                                          const std::string& pickerKey,
                                                          bv::WidgetView::InsertFlags flags,
                                                          const bv::VisualisationCfg& visualisation)
{
    if (bv::GraphicsViewView* existing = findGraphicsEditor(name, visualisation.getVisualisingEntities()))
        return existing;
    BV_LOG_DETAILED("Graphics Editor does not exist. Creating new empty editor. { \"Editor.Name\": \"" + name + "\" }");
    return createNewGraphicsEditor(name, title, pickerKey, flags, visualisation);
}

bv::PlotView* AppBase::createNewPlot(const bv::Plot1DCfg& config, bv::WidgetView::InsertFlags flags,
                                     const std::list<bv::UID>& entities)
{
    const std::string& name = config.getEntityName();
    if (bv::PlotView* existing = findPlot(name, entities)) {
        BV_LOG_DETAILED("Plot already exists { \"Plot.Name\": \"" + name + "\" }. Skipping creation");
        return existing;
    }
    auto& views = bv::GlobalWidgetViewManager::instance();
    if (views.findView(name, bv::WidgetViewBase::ViewType::View1D)) {
        BV_LOG_ERROR("Plot managed data mismatch { \"Entity\": \"" + name + "\" }");
        return nullptr;
    }
    auto* view = new bv::PlotView(views.getDockManager());
    view->setViewData(config);
    updateVisualizingItems(view, entities);
    connect(view->getPlot(), &bv::PlotBase::copyRequested, this, &AppBase::slotCopyRequested);
    connect(view->getPlot(), &bv::PlotBase::pasteRequested, this, &AppBase::slotPasteRequested);
    connect(view->getPlot(), &bv::PlotBase::curveDoubleClicked, this, &AppBase::slotPlotCurveDoubleClicked);
    connect(view->getPlot(), &bv::PlotBase::resetItemSelectionRequest, this,
            &AppBase::slotPlotResetItemSelectionRequest);
    if (m_session)
        m_session->registerLockable(modelOwner, static_cast<bv::WidgetView*>(view), viewLocks);
    m_plots[name] = view;
    views.addView(modelOwner, view, flags);
    BV_LOG_DETAILED("Plot created { \"Plot.Name\": \"" + name + "\" }");
    return view;
}

bv::PlotView* AppBase::findOrCreatePlot(const bv::Plot1DCfg& config, bv::WidgetView::InsertFlags flags,
                                        const std::list<bv::UID>& entities)
{
    if (bv::PlotView* existing = findPlot(config.getEntityName(), entities))
        return existing;
    BV_LOG_DETAILED("Plot does not exist. Creating new plot. { \"Plot.Name\": \"" + config.getEntityName() + "\" }");
    return createNewPlot(config, flags, entities);
}

bv::TableView* AppBase::createNewTable(const bv::TableCfg& config, bv::WidgetView::InsertFlags flags,
                                       const std::list<bv::UID>& entities)
{
    const std::string& name = config.getEntityName();
    if (bv::TableView* existing = findTable(name, entities)) {
        BV_LOG_DETAILED("Table already exists { \"Table.Name\": \"" + name + "\" }. Skipping creation");
        return existing;
    }
    auto& views = bv::GlobalWidgetViewManager::instance();
    if (views.findView(name, bv::WidgetViewBase::ViewType::Table)) {
        BV_LOG_ERROR("Table managed data mismatch { \"Entity\": \"" + name + "\" }");
        return nullptr;
    }
    auto* view = new bv::TableView(views.getDockManager());
    view->setViewData(config);
    updateVisualizingItems(view, entities);
    view->getTable()->setMultilineCells(true);
    view->getTable()->setupFromConfig(config);
    connect(view->getTable(), &bv::Table::saveRequested, this, &AppBase::slotTableSaveRequested);
    connect(view->getTable(), &bv::Table::columnFilterChanged, this, &AppBase::slotTableColumnFilterChanged);
    if (m_session)
        m_session->registerLockable(modelOwner, static_cast<bv::WidgetView*>(view), viewLocks);
    m_tables[name] = view;
    views.addView(modelOwner, view, flags);
    BV_LOG_DETAILED("Table created { \"Editor.Name\": \"" + name + "\" }");
    return view;
}

bv::TextEditorView* AppBase::createNewTextEditor(const bv::TextEditorCfg& config, bv::WidgetView::InsertFlags flags,
                                                 const std::list<bv::UID>& entities)
{
    const std::string& name = config.getEntityName();
    if (bv::TextEditorView* existing = findTextEditor(name, entities)) {
        BV_LOG_DETAILED("TextEditor already exists { \"Editor.Name\": \"" + name + "\" }. Skipping creation");
        return existing;
    }
    auto& views = bv::GlobalWidgetViewManager::instance();
    if (views.findView(name, bv::WidgetViewBase::ViewType::Text)) {
        BV_LOG_ERROR("TextEditor managed data mismatch { \"Entity\": \"" + name + "\" }");
        return nullptr;
    }
    auto* view = new bv::TextEditorView(views.getDockManager());
    view->setViewData(config);
    updateVisualizingItems(view, entities);
    view->getTextEditor()->setupFromConfig(config, true);
    connect(view, &bv::TextEditorView::saveRequested, this, &AppBase::slotTextEditorSaveRequested);
    connect(view->getTextEditor(), &bv::TextEditor::loadMoreRequested, this, &AppBase::slotTextLoadNextRequested);
    connect(view->getTextEditor(), &bv::TextEditor::loadAllRequested, this, &AppBase::slotTextLoadAllRequested);
    if (m_session)
        m_session->registerLockable(modelOwner, static_cast<QWidget*>(view->getTextEditor()), viewLocks);
    m_textEditors[name] = view;
    views.addView(modelOwner, view, flags);
    BV_LOG_DETAILED("TextEditor created { \"Editor.Name\": \"" + name + "\" }");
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
