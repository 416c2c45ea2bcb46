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

} // namespace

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
        m_session->registerLockable(modelOwner, graphics, viewLocks);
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
        m_session->registerLockable(modelOwner, view->getTextEditor(), viewLocks);
    m_textEditors[name] = view;
    views.addView(modelOwner, view, flags);
    BV_LOG_DETAILED("TextEditor created { \"Editor.Name\": \"" + name + "\" }");
    return view;
}
