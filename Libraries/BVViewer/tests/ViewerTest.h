/*
 * Lets tests drive models and viewers through ViewerAPI while a fake client stands in for the user
 * interface. What the viewer side reports lands in public fields of the client, where a test reads
 * it, and fields such as modelReply or savePath are set beforehand to decide what the client
 * answers. Selection changes also travel the other way: the client hands its selection back to
 * ViewerAPI. The fixture registers the client before it creates the model and unregisters it after
 * the model is gone. A test that needs a window calls openViewer() first, as the viewer pointers
 * are empty until then.
 */
#pragma once

#include "BVCore/Json/Json.h"
#include "BVCore/Queue/BasicQueueObject.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Api/Registry.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Scene/SceneNodeBase.h"
#include "BVViewer/Settings/ViewerSettings.h"
#include "BVViewer/Widget/Viewer.h"
#include "BVWidgets/Views/WidgetView.h"
#include "Support/Display/VirtualDisplay.h"
#include "Support/Facets/BoxFacets.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Widgets/WidgetTest.h"

#include <QApplication>
#include <osg/Camera>

#include <atomic>
#include <set>

namespace bv::viewer::viewerTest {

using test::LogCapture;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pointwise;
using testing::UnorderedElementsAre;
using ViewType = WidgetViewBase::ViewType;

/// A client with a project tree and a tool bar, which notes what else it is told.
struct FakeClient : FrontendAPI {
    // One notification. Selection and rubber band results share this form, so a test reads both
    // from the same list in the order they came.
    struct Reply {
        uint16_t service;
        std::string action;
        JsonDocument content;
    };

    // The tree is kept flat: just the name is stored under a new UID, and the item's parent is not
    // recorded. The first UID handed out is 1001, since lastID starts at 1000 and is raised before
    // use.
    UID addTreeItem(const EntityTreeItem& item) override
    {
        tree[++lastID] = item.getEntityName();
        return lastID;
    }
    // Drops the selection with the items but does not call refreshSelection(), so ViewerAPI is not
    // told. The icons stay.
    void clearTree() override
    {
        tree.clear();
        selection.clear();
    }
    void removeTreeItems(const std::list<UID>& items) override
    {
        for (const UID item : items) {
            tree.erase(item);
            selection.remove(item);
        }
    }
    // Icons are filed under the name the item has now. After setTreeItemText() an earlier icon is
    // still found under the old name. An unknown item makes at() throw.
    void setTreeItemIcon(UID item, const std::string& icon) override { icons[tree.at(item)] = icon; }
    void setTreeItemText(UID item, const std::string& text) override { tree.at(item) = text; }
    void selectSingleTreeItem(UID item) override
    {
        selection = {item};
        refreshSelection();
    }
    void toggleTreeItemSelection(UID item, bool) override
    {
        // remove() returns how many entries it took out. Zero means that the item was not
        // selected, so it is added; otherwise the removal was the toggle. The flag passed in is
        // ignored.
        if (!selection.remove(item))
            selection.push_back(item);
        refreshSelection();
    }
    void clearTreeSelection() override
    {
        selection.clear();
        refreshSelection();
    }
    // Sends the whole selection to ViewerAPI as if the user had made it. The select, toggle and
    // clear methods end here, so a test can call them in place of clicks in a tree.
    void refreshSelection() override
    {
        SelectionData data;
        data.setSelectedTreeItems(selection);
        data.setSelectionOrigin(SelectionOrigin::User);
        std::list<UID> visible;
        ViewerAPI::setSelectedTreeItems(data, selectedEntities, visible);
    }

    UID addMenuPage(const std::string& name) override { return addContainer(0, name); }
    UID addMenuGroup(UID page, const std::string& name) override { return addContainer(page, name); }
    UID addMenuSubGroup(UID group, const std::string& name) override { return addContainer(group, name); }
    UID addMenuPushButton(UID container, const std::string& text, const std::string& icon, const std::string&) override
    {
        return addMenuPushButton(container, text, icon);
    }
    UID addMenuPushButton(UID container, const std::string& text, const std::string& icon) override
    {
        // The icon is filed under the full path, for example "View:Camera:Reset", whereas the
        // button's UID is filed under its text alone. Of two buttons with the same text in
        // different groups, press() therefore reaches the one added last.
        buttonIcons[containers[container] + ":" + text] = icon;
        return buttons[text] = ++lastID;
    }
    // Pages, groups and subgroups differ just in their parent, and 0 stands for no parent. A page
    // "View" is stored as "View", and a group "Camera" in it as "View:Camera". The UIDs come from
    // the same counter as those of tree items and buttons, so they do not collide.
    UID addContainer(UID parent, const std::string& name)
    {
        containers[++lastID] = parent ? containers[parent] + ":" + name : name;
        return lastID;
    }
    // Forgets all buttons, whichever elements are listed. Containers and button icons remain, so
    // icons can still be checked afterwards.
    void removeUIElements(const std::list<UID>&) override { buttons.clear(); }
    void enableDisableControls(const std::list<UID>& on, bool, const std::list<UID>& off) override
    {
        // Switching off comes first, so a button named in both lists ends up enabled.
        disabled.insert(off.begin(), off.end());
        for (const UID button : on)
            disabled.erase(button);
    }
    void setCurrentMenuPage(const std::string& name) override { page = name; }
    std::string getCurrentMenuPage() override { return page; }

    void entitiesSelected(uint16_t service, const std::string& action, const std::string& json,
                          const std::list<std::string>&, const std::list<std::string>&) override
    {
        // The reply is stored before its text is parsed, so it is listed even when the JSON is
        // malformed, and the expectation then fails the test and prints the text.
        replies.push_back({service, action, {}});
        EXPECT_TRUE(replies.back().content.fromJson(json)) << json;
    }
    void rubberbandFinished(uint16_t service, const std::string& note, const std::string& points,
                            const std::vector<double>& matrix) override
    {
        // The note becomes the reply's action and the points its content. The matrix has no place
        // in a reply and is kept apart, the latest one replacing the one before.
        entitiesSelected(service, note, points, {}, {});
        rubberbandMatrix = matrix;
    }
    std::string messageModelService(const std::string& message) override
    {
        messages.emplace_back().fromJson(message);
        return modelReply;
    }
    void runOrQueueRequest(std::unique_ptr<BasicQueueObject> request) override
    {
        // Nothing is run here: a test has to take the request from the queue and run it itself. A
        // second request with the same key takes the place of the first, which is destroyed when
        // this method returns.
        queue[request->getQueueObjectKey()].swap(request);
    }
    void setCurveDimmed(const std::string&, UID curve, bool isDimmed, bool) override { dimmed[curve] = isDimmed; }
    void closeView(const std::string& name, ViewType) override { closedViews.push_back(name); }
    void lockSelectionAndModification(bool lock) override { isLocked = lock; }
    void setProgressBarVisibility(const QString&, bool visible, bool) override { showsProgress = visible; }
    void viewerDestroyed(UID viewer) override { destroyedViewers.push_back(viewer); }
    void fillPropertyGrid(const PropertyGridCfg& properties) override { grid = properties; }
    void setDoublePropertyValue(const std::string&, const std::string& name, double value) override
    {
        // Kept apart from the grid, which goes on showing what fillPropertyGrid() last passed.
        gridValues[name] = value;
    }
    void updateSettings(const PropertyGridCfg& shown) override { settings = shown; }
    void saveSettings(const PropertyGridCfg& saved) override { storedSettings = saved; }
    // Merges in what saveSettings() last kept, so saving and loading can be tested without
    // touching real settings.
    void loadSettings(PropertyGridCfg& loaded) override { loaded.mergeWith(storedSettings, PropertyBase::MergeValues); }
    WidgetView* getCurrentView() override { return currentView; }
    std::string getSaveFileName(const std::string&, const std::string&, const std::string&) override
    {
        return savePath;
    }

    UID lastID = 1000;
    std::map<UID, std::string> tree;
    std::map<std::string, std::string> icons;
    std::list<UID> selection;
    std::list<UID> selectedEntities;
    std::map<std::string, UID> buttons;
    std::map<UID, std::string> containers;
    /// Of every button that was ever added, by its path.
    std::map<std::string, std::string> buttonIcons;
    std::set<UID> disabled;
    std::string page = "Model";
    std::vector<Reply> replies;
    std::vector<double> rubberbandMatrix;
    std::vector<JsonDocument> messages;
    std::string modelReply;
    std::map<std::string, std::unique_ptr<BasicQueueObject>> queue;
    std::map<UID, bool> dimmed;
    std::vector<std::string> closedViews;
    // Atomic, like showsProgress, so a test may read it while another thread sets it.
    std::atomic<bool> isLocked = false;
    std::atomic<bool> showsProgress = false;
    std::vector<UID> destroyedViewers;
    PropertyGridCfg grid;
    std::map<std::string, double> gridValues;
    PropertyGridCfg settings;
    PropertyGridCfg storedSettings;
    WidgetView* currentView = nullptr;
    std::string savePath;
};

// A base class rather than a member, and the first base of ModelTest, so that the display and the
// platform variable are in place before the WidgetTest base is constructed.
struct OnVirtualDisplay {
    OnVirtualDisplay()
    {
        test::useVirtualDisplay();
        qputenv("BRAVINE_TEST_PLATFORM", "xcb");
    }
};

/// An active model with the folder "Geometry".
class ModelTest : private OnVirtualDisplay, public test::WidgetTest {
protected:
    ModelTest()
    {
        // The client has to be known before the model is created, so that calls made from here on
        // reach it.
        ViewerAPI::setFrontendAPI(&client);
        modelID = ViewerAPI::createModel();
        ViewerAPI::activateModel(modelID);
        addFolder("Geometry");
    }

    ~ModelTest() override
    {
        // The view goes before the model it shows. The model is looked up first because a test may
        // have deleted it already. The client is unregistered last, but still before it is
        // destroyed as a member.
        view.reset();
        if (Registry::instance().findModel(modelID))
            ViewerAPI::deleteModel(modelID);
        ViewerAPI::setFrontendAPI(nullptr);
        // The settings are a singleton, so changes would otherwise leak into the next test.
        ViewerSettings::instance() = {};
    }

    EntityTreeItem createItem(const std::string& name)
    {
        EntityTreeItem item;
        item.setEntityName(name);
        // Entity IDs count up from 1, and the folder "Geometry" takes the first. They are separate
        // from the UIDs that the client hands out for tree items.
        item.setEntityID(++lastEntityID);
        item.setIcons({"shown", "hidden"});
        return item;
    }

    UID addFolder(const std::string& name, VisualisationTypes::Visualisations kinds = {})
    {
        VisualisationTypes types;
        types.setVisualisations(kinds);
        ViewerAPI::addVisualizationContainerNode(modelID, createItem(name), types, false);
        // createItem() has just set this, so it is the new folder's entity ID, not its UID in the
        // tree.
        return lastEntityID;
    }

    UID addBox(const std::string& name, const test::BoxFacets& box = {{0, 0, 0}, {4, 3, 2}})
    {
        ViewerAPI::addNodeFromFacetData(modelID, createItem(name), {{0.2, 0.4, 1}, {}}, {}, box.nodes, box.triangles,
                                        box.edges, box.faceNames, {});
        ViewerAPI::refreshAllViews(modelID);
        return lastEntityID;
    }

    /// The viewer becomes a window of its own, with the pointer inside.
    void openViewer()
    {
        ViewerAPI::setFontPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        viewerID = ViewerAPI::createViewer(modelID, 1, 1, 255, 255, 255, 0, 0, 0, nullptr);
        view.reset(ViewerAPI::getViewerWidget(viewerID));
        viewer = Registry::instance().findViewer(viewerID);
        // Without a parent the viewer is a top-level window. Changing the parent hides a widget,
        // hence the show() below. The fixed size keeps pixel positions the same from run to run.
        viewer->setParent(nullptr);
        viewer->setGeometry(0, 0, 800, 600);
        viewer->show();
        // Waits up to one minute. A failure leaves this method but not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer, 60'000));
        // Sent by hand, because the real pointer need not be over the window. sendEvent() delivers
        // it before it returns, so the local event object suffices.
        QEnterEvent enter({}, {}, {});
        QApplication::sendEvent(viewer, &enter);
    }

    Model& model() const { return Registry::instance().getModel(modelID); }
    // The name must exist, as the result of the search is dereferenced unchecked.
    SceneNodeBase& node(const std::string& name) const { return *model().findSceneNodeByName(name); }
    // Runs the action directly, without looking at the disabled set. An unknown text makes at()
    // throw.
    void press(const std::string& button) { ViewerAPI::executeAction(client.buttons.at(button)); }

    FakeClient client;
    UID modelID = 0;
    UID viewerID = 0;
    UID lastEntityID = 0;
    std::unique_ptr<WidgetView> view;
    Viewer* viewer = nullptr;
};

} // namespace bv::viewer::viewerTest
