/*
 * Sets up what a project is shown in: a viewer model, a 3D view on it, the version graph and
 * finally the database connection. createView works on the ID of such a model, and both methods
 * return 0 when the viewer component is missing. The version graph is made anew each time, so a
 * former one is first detached from the session and from this object and then closed.
 */
#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Versions/VersionGraph.h"
#include "BVWidgets/Versions/VersionGraphManager.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsPickerView.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "BVWidgets/Views/VersionGraphManagerView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "WidgetShell/uiAPI.h"

bv::UID AppBase::createModel()
{
    // The services address their one data model by this ID.
    constexpr bv::UID dataModel = 1;
    if (!m_viewerComponent)
        return 0;
    const bv::UID model = m_viewerComponent->createModel();
    m_viewerComponent->setDataModel(model, dataModel);
    return model;
}

bv::UID AppBase::createView(bv::UID modelID)
{
    auto& views = bv::GlobalWidgetViewManager::instance();
    // Without a main window the views are scaled 1:1.
    const double ratio = m_mainWindow ? wsk::uiAPI::window::devicePixelRatio(m_mainWindow) : 1.0;
    if (!m_viewerComponent)
        return 0;
    const bv::UID viewer =
        m_viewerComponent->createViewer(modelID, ratio, ratio, 255, 255, 255, 0, 0, 0, views.getDockManager());
    // A viewer without a widget counts as a failure too, and the method then leaves before the
    // former version graph is touched.
    bv::WidgetView* viewerView = viewer ? m_viewerComponent->getViewerWidget(viewer) : nullptr;
    if (!viewerView)
        return 0;

    // Both titles are chosen while the former graph still holds its own, as the user saw them.
    const QString title3D = determineAvailableViewTabText("3D");
    const QString titleVersions = determineAvailableViewTabText("Versions");
    const bv::BasicServiceInformation self = getBasicServiceInformation();

    // The viewer exists in both cases and its ID is returned; with the 3D view switched off it is
    // just not added to the view manager.
    if (m_visible3D) {
        viewerView->setViewData(bv::WidgetViewBase(
            title3D.toStdString(), title3D.toStdString(), bv::WidgetViewBase::ViewDockLocation::Default,
            bv::WidgetViewBase::ViewType::View3D, bv::WidgetViewBase::ViewIsCentral));
        views.addView(self, viewerView, bv::WidgetView::KeepCurrentTabs);
    } else {
        // A dock that no area holds would otherwise lie over the top left of the window.
        viewerView->getViewDockWidget()->hide();
    }

    if (m_versionGraph) {
        BV_LOG_ERROR("Version graph already exists");
        // The lock registration and the signal connections refer to the graph object itself, so
        // both are undone before closeView, while the graph can still be reached through the view.
        if (m_session)
            m_session->removeLockable(
                static_cast<const QWidget*>(m_versionGraph->getVersionGraphManager()->getGraph()));
        disconnect(m_versionGraph->getVersionGraphManager()->getGraph(), nullptr, this, nullptr);
        views.closeView(m_versionGraph);
        m_versionGraph = nullptr;
    }

    m_versionGraph = new bv::VersionGraphManagerView(views.getDockManager());
    bv::VersionGraph* graph = m_versionGraph->getVersionGraphManager()->getGraph();
    graph->setVersionGraphConfigFlags(bv::VersionGraph::IgnoreActivationRequestOnReadOnly);
    m_versionGraph->setViewData(bv::WidgetViewBase(
        titleVersions.toStdString(), titleVersions.toStdString(), bv::WidgetViewBase::ViewDockLocation::Bottom,
        bv::WidgetViewBase::ViewType::Version, bv::WidgetViewBase::ViewIsSide));
    // Because this is the context object, Qt drops the connection when either side is destroyed.
    // The lambda converts the text to the QString that the slot is called with.
    connect(graph, &bv::VersionGraph::versionSelected, this,
            [this](const std::string& version) { slotVersionSelected(QString::fromStdString(version)); });
    connect(graph, &bv::VersionGraph::versionDeselected, this, &AppBase::slotVersionDeselected);
    connect(graph, &bv::VersionGraph::versionActivateRequest, this,
            [this](const std::string& version) { slotRequestVersion(QString::fromStdString(version)); });
    // Counterpart of removeLockable above, which has to be given the same graph when the view is
    // replaced.
    if (m_session)
        m_session->registerLockable(m_viewerComponent->getBasicServiceInformation(), graph,
                                    bv::LockTypes{bv::LockType::All, bv::LockType::ModelWrite});
    views.addView(self, m_versionGraph, bv::WidgetView::KeepCurrentTabs, m_output);

    if (m_defaultGraphicsPicker)
        m_defaultGraphicsPicker->getViewWidget()->setVisible(m_visibleBlockPicker);

    // The collection and the credentials are set before the connection is initialized, since that
    // call is given only the URL.
    DataBase& database = DataBase::instance();
    database.setCollectionName(m_currentProjectInfo.getCollectionName());
    database.setUserCredentials(m_loginData.sessionUser, m_loginData.sessionPassword);
    database.initializeConnection(m_loginData.databaseUrl);
    return viewer;
}
