/*
 * Builds the client's graphics editors, plots, tables and text editors and connects their signals
 * to the slots of AppBase. Each createNew function first looks for an existing view, then hands a
 * CentralViewKind and a setUp lambda to createCentralView, which does the steps that the four
 * kinds share. A new view is stored twice, in the AppBase map of its kind and in the global view
 * manager, so both have to agree on its name. The findOrCreate functions return a match at once
 * and go through creation only when there is none.
 */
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
// Passed along with each view that createCentralView registers at the session, so the four kinds
// share the same lock types.
constexpr bv::LockTypes viewLocks{bv::LockType::All, bv::LockType::ModelWrite};

using Kind = bv::WidgetViewBase::ViewType;
// Used by the kind and by the log line that createNewGraphicsEditor writes itself, so both name
// the same function.
constexpr char graphicsEditorOrigin[] = "AppBase::createNewGraphicsEditor";

} // namespace

// Holds what the log lines and the duplicate check need to know about a kind of view, so that one
// template can serve them all. The text members are plain pointers and must outlive the call; the
// literals and the static array used here do.
struct AppBase::CentralViewKind {
    /// The function that the log lines name.
    const char* origin;
    // Starts the messages. Label "Plot" with existingKey "Plot.Name" and a view named A gives:
    // Plot already exists { "Plot.Name": "A" }. Skipping creation.
    const char* label;
    /// The keys of the view's name in the lines "... already exists" and "... created".
    const char* existingKey;
    // Kept apart from existingKey because the two can differ: tables log Table.Name for an
    // existing view and Editor.Name for a new one.
    const char* createdKey;
    // Together with the entity name, this is what createCentralView asks the view manager for
    // before it creates a view.
    bv::WidgetViewBase::ViewType type;
};

// Returns the view that the caller found, or a new one, or null when the manager holds a view that
// the caller's lookup missed, so callers have to expect null. setUp runs on a new view only, and
// returns the object to register as lockable: the view itself or the widget inside it.
template <class View, class SetUp>
View* AppBase::createCentralView(const CentralViewKind& kind, const bv::WidgetViewBase& data, View* existing,
                                 std::map<std::string, View*>& views, bv::WidgetView::InsertFlags flags,
                                 const std::list<bv::UID>& entities, SetUp setUp)
{
    const std::string& name = data.getEntityName();
    const std::string label = kind.label;
    // The existing view is handed back as it is: data, entities and flags of this call are not
    // applied to it, and setUp does not run.
    if (existing) {
        BV_LOG_AS(kind.origin, bv::DETAILED_LOG,
                  label + " already exists { \"" + kind.existingKey + "\": \"" + name + "\" }. Skipping creation");
        return existing;
    }
    auto& manager = bv::GlobalWidgetViewManager::instance();
    // Reached only when the caller found no view. A hit means that the AppBase lookup and the
    // manager disagree, and a second view under the same name and type would make that worse, so
    // nothing is created.
    if (manager.findView(name, kind.type)) {
        BV_LOG_AS(kind.origin, bv::ERROR_LOG, label + " managed data mismatch { \"Entity\": \"" + name + "\" }");
        return nullptr;
    }

    // Allocated after both early returns, so these have nothing to release. The same pointer later
    // goes into the map and to the manager.
    auto* view = new View(manager.getDockManager());
    // The data has to be in place before addView, because code that handles added views, such as
    // slotViewAdded, reads the flags, name and type from the view.
    view->setViewData(data);
    updateVisualizingItems(view, entities);
    // The lockable's type follows from the lambda: a GraphicsView, a TextEditor, or a WidgetView
    // for plots and tables. The signals are connected here, before the manager gets to know the
    // view.
    auto* lockable = setUp(*view);
    // Without a session the view is still created and added, just not registered as lockable.
    if (m_session)
        m_session->registerLockable(modelOwner, lockable, viewLocks);
    // Filled before addView, so that slots running while the view is added can already find it in
    // the map, as slotGraphicsSelectionChanged needs to for editors.
    views[name] = view;
    manager.addView(modelOwner, view, flags);
    BV_LOG_AS(kind.origin, bv::DETAILED_LOG, label + " created { \"" + kind.createdKey + "\": \"" + name + "\" }");
    return view;
}

// Graphics editors have no configuration that doubles as view data, so the data is built here from
// the name, the title and a default set of flags. The result can be null, as createCentralView
// describes.
bv::GraphicsViewView* AppBase::createNewGraphicsEditor(const std::string& name, const QString& title,
                                                       const std::string& pickerKey, bv::WidgetView::InsertFlags flags,
                                                       const bv::VisualisationCfg& visualisation)
{
    static constexpr CentralViewKind kind{graphicsEditorOrigin, "GraphicsEditor", "Editor.Name", "Editor.Name",
                                          Kind::Graphics};
    // Written before the lookup, so the line also appears when an existing editor is returned in
    // the end.
    BV_LOG_AS(graphicsEditorOrigin, bv::INFORMATION_LOG, "X: Creating graphics editor for entity: " + name);
    bv::WidgetViewBase data(
        name, title.toStdString(), Kind::Graphics,
        bv::WidgetViewBase::ViewFlags{bv::WidgetViewBase::NameAsTitle, bv::WidgetViewBase::ViewIsCentral,
                                      bv::WidgetViewBase::ViewIsPinnable, bv::WidgetViewBase::ViewIsCloseable});
    // Custom flags take the place of the defaults and decide later behaviour: without
    // ViewIsCentral slotViewAdded skips the view, and without ViewIsCloseable
    // slotViewCloseRequested ignores it.
    if (visualisation.getCustomViewFlags())
        data.setViewFlags(*visualisation.getCustomViewFlags());
    const std::list<bv::UID>& entities = visualisation.getVisualisingEntities();
    // Capturing by reference is enough because createCentralView calls the lambda before this
    // function returns, and the connections keep none of the captured arguments.
    const auto setUp = [&](bv::GraphicsViewView& view) {
        bv::GraphicsView* graphics = view.getGraphicsView();
        // slotViewFocusChanged reads this key back to set the current picker when the editor gets
        // the focus.
        graphics->setPickerKey(pickerKey);
        // The event slots send this name as the editor name, so it has to be the entity name that
        // the view is stored under.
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

        // The graphics slots that address a view's owner find the editor through sender(), so the
        // graphics view itself has to be the object that emits.
        connect(graphics, &bv::GraphicsView::copyRequested, this, &AppBase::slotCopyRequested);
        connect(graphics, &bv::GraphicsView::pasteRequested, this, &AppBase::slotPasteRequested);
        connect(graphics, &bv::GraphicsView::itemRequested, this, &AppBase::slotGraphicsItemRequested);
        connect(graphics, &bv::GraphicsView::connectionRequested, this, &AppBase::slotGraphicsConnectionRequested);
        connect(graphics, &bv::GraphicsView::connectionToConnectionRequested, this,
                &AppBase::slotGraphicsConnectionToConnectionRequested);
        connect(graphics, &bv::GraphicsView::itemClicked, this, &AppBase::slotGraphicsItemClicked);
        connect(graphics, &bv::GraphicsView::itemDoubleClicked, this, &AppBase::slotGraphicsItemDoubleClicked);
        connect(graphics, &bv::GraphicsView::elementsChanged, this, &AppBase::slotGraphicsElementsChanged);
        // This signal comes from the scene, and its slot accordingly casts sender() to a
        // GraphicsScene, not to a GraphicsView.
        connect(scene, &bv::GraphicsScene::selectionChangeFinished, this, &AppBase::slotGraphicsSelectionChanged);
        return graphics;
    };
    return createCentralView(kind, data, findGraphicsEditor(name, entities), m_graphicsViews, flags, entities, setUp);
}

// Title, picker key and flags matter only for a new editor; an existing one keeps its own. When
// nothing is found, createNewGraphicsEditor repeats the lookup before it creates.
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

// The configuration serves as the view data too, so the entity name, title and flags come from it.
bv::PlotView* AppBase::createNewPlot(const bv::Plot1DCfg& config, bv::WidgetView::InsertFlags flags,
                                     const std::list<bv::UID>& entities)
{
    static constexpr CentralViewKind kind{"AppBase::createNewPlot", "Plot", "Plot.Name", "Plot.Name", Kind::View1D};
    const auto setUp = [this](bv::PlotView& view) {
        // The signals belong to PlotBase, but the slots for curves and for the selection reset
        // cast sender() to bv::Plot. For a plot of another class they log an error and return.
        bv::PlotBase* plot = view.getPlot();
        connect(plot, &bv::PlotBase::copyRequested, this, &AppBase::slotCopyRequested);
        connect(plot, &bv::PlotBase::pasteRequested, this, &AppBase::slotPasteRequested);
        connect(plot, &bv::PlotBase::curveDoubleClicked, this, &AppBase::slotPlotCurveDoubleClicked);
        connect(plot, &bv::PlotBase::resetItemSelectionRequest, this, &AppBase::slotPlotResetItemSelectionRequest);
        // The cast sets the lambda's deduced return type, so registerLockable receives the view
        // through its base class.
        return static_cast<bv::WidgetView*>(&view);
    };
    return createCentralView(kind, config, findPlot(config.getEntityName(), entities), m_plots, flags, entities, setUp);
}

// An existing plot is returned without applying config or flags to it.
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
    static constexpr CentralViewKind kind{"AppBase::createNewTable", "Table", "Table.Name", "Editor.Name", Kind::Table};
    const auto setUp = [this, &config](bv::TableView& view) {
        bv::Table* table = view.getTable();
        // Comes before setupFromConfig, so whatever the configuration sets is applied last.
        table->setMultilineCells(true);
        table->setupFromConfig(config);
        // Connected after the table is filled, so signals emitted during the filling do not reach
        // these slots.
        connect(table, &bv::Table::saveRequested, this, &AppBase::slotTableSaveRequested);
        connect(table, &bv::Table::columnFilterChanged, this, &AppBase::slotTableColumnFilterChanged);
        return static_cast<bv::WidgetView*>(&view);
    };
    return createCentralView(kind, config, findTable(config.getEntityName(), entities), m_tables, flags, entities,
                             setUp);
}

bv::TextEditorView* AppBase::createNewTextEditor(const bv::TextEditorCfg& config, bv::WidgetView::InsertFlags flags,
                                                 const std::list<bv::UID>& entities)
{
    static constexpr CentralViewKind kind{"AppBase::createNewTextEditor", "TextEditor", "Editor.Name", "Editor.Name",
                                          Kind::Text};
    const auto setUp = [this, &config](bv::TextEditorView& view) {
        bv::TextEditor* editor = view.getTextEditor();
        editor->setupFromConfig(config, true);
        // Saving is signalled by the view, loading more text by the editor inside it, so the slots
        // see different kinds of sender.
        connect(&view, &bv::TextEditorView::saveRequested, this, &AppBase::slotTextEditorSaveRequested);
        connect(editor, &bv::TextEditor::loadMoreRequested, this, &AppBase::slotTextLoadNextRequested);
        connect(editor, &bv::TextEditor::loadAllRequested, this, &AppBase::slotTextLoadAllRequested);
        // As with graphics editors, the inner widget becomes the lockable, not the view around it.
        return editor;
    };
    return createCentralView(kind, config, findTextEditor(config.getEntityName(), entities), m_textEditors, flags,
                             entities, setUp);
}
