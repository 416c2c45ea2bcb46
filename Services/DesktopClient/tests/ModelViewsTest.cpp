/*
 * Creates views for viewer models in a logged-in client on a virtual display and checks the docks
 * that result. Each test sets the project type's views before its first createView, as that choice
 * decides which docks a model gets.
 */
#include "ClientFixture.h"

#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/VersionGraphManagerView.h"
#include "DesktopClient/Application/AppBase.h"
#include "Support/Display/VirtualDisplay.h"
#include "Support/Logging/LogCapture.h"
#include "WidgetShell/uiAPI.h"

#include <QMainWindow>

namespace {

struct ModelViewsDisplay {
    ModelViewsDisplay()
    {
        bv::test::useVirtualDisplay();
        qputenv("BRAVINE_TEST_PLATFORM", "xcb");
    }
};

// Base classes are constructed in the order listed. ModelViewsDisplay must stay first, so that the
// display and the platform variable are set before ClientTest is constructed.
class ModelViewsTest : private ModelViewsDisplay, public ClientTest {};

} // namespace

TEST_F(ModelViewsTest, TwoModelsGetTwo3DViewsAndOneVersionGraph)
{
    logIn();
    AppBase& client = AppBase::instance();
    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    window.resize(1280, 800);
    show(window);
    client.setViewsOfProjectType(true, false);

    bv::test::LogCapture log;
    const bv::UID first = client.createView(ViewerAPI::createModel());
    // Kept only to compare addresses later; it is not dereferenced after the second view has been
    // created.
    bv::VersionGraphManagerView* firstGraph = client.getVersionGraph();
    const bv::UID second = client.createView(ViewerAPI::createModel());
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_TRUE(log.contains("Version graph already exists"));
    ASSERT_NE(client.getVersionGraph(), nullptr);
    // The second model brings a new graph in place of the first, and the log notes that one
    // existed.
    EXPECT_NE(client.getVersionGraph(), firstGraph);

    auto& views = bv::GlobalWidgetViewManager::instance();
    EXPECT_TRUE(views.getViewTitleExists("3D"));
    // A title already in use gets a counter, so the second 3D view becomes 3D [1].
    EXPECT_TRUE(views.getViewTitleExists("3D [1]"));
    // The first graph still held its title when the second one was named.
    EXPECT_EQ(client.getVersionGraph()->getViewData().getTitle(), "Versions [1]");
    EXPECT_EQ(client.getActiveVersion(), std::nullopt);

    // The start page is still in front after the login; tab 1 shows the views for the picture.
    wsk::uiAPI::getObjectManager().notify(client.getMainWindowUid(), wsk::etTabToolBarClicked, 1, 0);
    screenshot(window, "DesktopClient-ModelViews");
}

TEST_F(ModelViewsTest, AProjectWithoutA3DViewShowsNoDockOutsideTheDockAreas)
{
    logIn();
    AppBase& client = AppBase::instance();
    QMainWindow& window = *qobject_cast<QMainWindow*>(client.mainWindow());
    window.resize(1280, 800);
    show(window);
    client.setViewsOfProjectType(false, true);
    ASSERT_NE(client.createView(ViewerAPI::createModel()), 0u);

    // A dock that no area holds would be drawn at the top left of the docking space, over the tabs there.
    QWidget* docking = bv::GlobalWidgetViewManager::instance().getDockManager();
    for (const bv::WidgetViewDock* dock : docking->findChildren<bv::WidgetViewDock*>()) {
        // Visibility is asked relative to the docking space, so a dock counts even while the start
        // page covers that space.
        if (dock->isVisibleTo(docking)) {
            EXPECT_NE(dock->dockAreaWidget(), nullptr) << '"' << dock->windowTitle().toStdString() << '"';
        }
    }
}
