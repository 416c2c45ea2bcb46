#pragma once

#include "BVCore/Guards/FunctionRAII.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Views/WidgetView.h"

#include <DockManager.h>
#include <functional>
#include <list>
#include <vector>

namespace bv {

class WidgetViewDockManager;

/// Docks the views of one window, follows their focus, closes them, and saves their arrangement.
///
/// A view is known by its name and type. The manager deletes a view only by closing it.
class BV_WIDGETS_EXPORT WidgetViewManager : public QObject {
    Q_OBJECT

public:
    using ViewType = WidgetViewBase::ViewType;
    using ViewNameTypeList = std::list<std::pair<std::string, ViewType>>;

    enum ManagerState : uint64_t {
        InsertViewState = 0x1,
        CloseViewState = 0x2,
        MulticloseViewState = 0x4,
        DragFinishHandlingState = 0x8,
    };

    enum ManagerConfigFlag : uint64_t {
        NoFlags = 0,
        InputFocusCentralViewOnFocusChange = 0x1, ///< The widget of a view that gets the focus takes the keyboard.
        InputFocusSideViewOnFocusChange = 0x2,
        InputFocusToolViewOnFocusChange = 0x4,
        IgnoreInputFocusOnViewInsert = 0x8,   ///< Always so: focus changes wait until the view is docked.
        UseBestAreaFinderOnViewInsert = 0x10, ///< A new view joins the views of its kind.
    };
    using ManagerConfigFlags = Flags<ManagerConfigFlag>;
    friend BV_FLAG_OPERATORS(ManagerConfigFlag)

    WidgetViewManager();
    ~WidgetViewManager() override;

    /// Creates a dock manager when given none. The caller puts that into its window, which then owns it.
    void initialize(WidgetViewDockManager* dockManager = nullptr);

    ads::CDockManager* getDockManager() const;

    /// The action "Windows", whose menu shows and hides the closeable views.
    QAction* getDockToggleAction() const { return m_dockToggleAction; }

    const ManagerConfigFlags& getConfigFlags() const { return m_config; }
    void setConfigFlags(const ManagerConfigFlags& flags) { m_config = flags; }
    void setConfigFlag(ManagerConfigFlag flag, bool on = true) { m_config.set(flag, on); }

    /// Takes the view over, as a tab beside the related view if there is one. False, leaving the view to the caller,
    /// when its name and type are taken.
    bool addView(const BasicServiceInformation& owner, WidgetView* view, WidgetView::InsertFlags flags = {},
                 WidgetView* relatedView = nullptr);

    /// Closed views are deleted from the event loop. Permanent ones stay.
    void closeView(WidgetView* view);
    void closeView(const std::string& name, ViewType type);
    void closeViews(const BasicServiceInformation& owner);
    void closeViews();
    bool isMultiClosingViews() const { return m_state.has(MulticloseViewState); }

    /// Asks to close the unpinned views that have all of the flags and show nothing of the selection. An empty
    /// selection concerns only those with `ViewCloseOnEmptySelection`. `ignoreCurrent` spares the last focused views.
    void requestCloseUnpinnedViews(WidgetViewBase::ViewFlags flags, const SelectionInformation& selection,
                                   bool ignoreCurrent);

    /// Hands the view, still docked, back to the caller.
    WidgetView* forgetView(const std::string& name, ViewType type);
    void forgetView(WidgetView* view);

    /// Renames the views of that name, whatever their type.
    void renameView(const std::string& name, const std::string& newName);

    WidgetView* findView(const std::string& name, ViewType type) const;
    bool getViewExists(const std::string& name, ViewType type) const { return findView(name, type); }
    bool findViewAndOwner(const std::string& name, ViewType type, WidgetView*& view,
                          BasicServiceInformation& owner) const;

    /// The title may be the described one, or the one that is shown.
    WidgetView* findViewFromTitle(const std::string& title) const;
    bool getViewTitleExists(const std::string& title) const { return findViewFromTitle(title); }
    WidgetView* findViewFromWidget(const QWidget* widget) const;
    WidgetView* getViewFromDockWidget(const ads::CDockWidget* dock) const;

    BasicServiceInformation getOwnerFromView(const WidgetView* view) const;
    ViewNameTypeList getViewNamesFromOwner(const BasicServiceInformation& owner) const;
    std::list<std::string> getViewNamesFromOwner(const BasicServiceInformation& owner, ViewType type) const;
    bool getAnyViewContentModified() const;

    WidgetView* getCurrentlyFocusedView() const;
    WidgetView* getLastFocusedView() const { return m_lastFocused; }
    WidgetView* getLastFocusedCentralView() const { return m_lastFocusedCentral; }
    WidgetView* getLastFocusedSideView() const { return m_lastFocusedSide; }
    WidgetView* getLastFocusedToolView() const { return m_lastFocusedTool; }

    /// Make a view the current tab of its area.
    void setCurrentView(const std::string& name, ViewType type);
    void setCurrentViewFromTitle(const std::string& title);
    bool focusLastAddedCentralView(const std::list<WidgetView*>& ignoredViews = {});

    /// Focus changes are not reported while the guard lives. At its end, the view that has the focus now gets it back.
    [[nodiscard]] FunctionRAII beginDragFinishHandling();

    /// The arrangement of the docks, as signed bytes in decimal with ";" between them.
    std::string saveState(int version = 0);

    /// Views that cannot be closed stay visible, even if the text does not know them.
    bool restoreState(const std::string& state, int version = 0);

    /// Returns to the arrangement at the time of the first saving or restoring.
    void applyInitialState();

    void getDebugInformation(JsonValue& object, JsonAllocator& allocator) const;

Q_SIGNALS:
    void viewAdded(bv::WidgetView* view);
    void viewFocusChanged(bv::WidgetView* previousView, bv::WidgetView* focusedView);
    void viewCloseRequested(bv::WidgetView* view);
    void viewTabClicked(bv::WidgetView* view);
    void viewDataModifiedChanged(bv::WidgetView* view);
    void multiCloseViewsStarted();
    void multiCloseViewsCompleted();

public Q_SLOTS:
    void slotViewFocused(ads::CDockWidget* oldFocus, ads::CDockWidget* newFocus);

private:
    struct ViewEntry {
        BasicServiceInformation owner;
        WidgetView* view;
    };

    struct AutoCloseInfo {
        WidgetViewBase::ViewFlags flags;
        SelectionInformation selection;
        bool ignoreCurrent = false;
        std::list<WidgetView*> viewsToClose;
    };

    WidgetView* findViewIf(const std::function<bool(WidgetView&)>& matches) const;
    ads::CDockAreaWidget* getBestDockArea(const WidgetView* view) const;
    void connectView(WidgetView* view);
    void restoreCurrentTabs(const std::vector<QPointer<WidgetView>>& tabs, WidgetView* focusedView,
                            QWidget* focusedWidget);
    void focusNewView(WidgetView* view);
    void handleFocusChange(WidgetView* previous, WidgetView* focused);
    void raiseAndFocus(WidgetView* view);

    FunctionRAII beginMultiClose();
    void closeEach(const ViewNameTypeList& views);
    bool isDueToClose(const WidgetView& view) const;
    void updateCentralViewTitles();

    void slotViewCloseRequested(WidgetView* view);
    void slotViewTabClicked(WidgetView* view);
    void slotUpdateViewFocus();
    void slotUpdateViewVisibility();

    QPointer<WidgetViewDockManager> m_dockManager;
    QPointer<QAction> m_dockToggleAction;
    Flags<ManagerState> m_state;
    ManagerConfigFlags m_config;
    std::string m_initialState;
    int m_initialStateVersion = 0;

    std::vector<ViewEntry> m_views;
    AutoCloseInfo m_autoClose;

    const ads::CDockWidget* m_focusedDock = nullptr;
    WidgetView* m_lastFocused = nullptr;
    WidgetView* m_lastFocusedCentral = nullptr;
    WidgetView* m_lastFocusedSide = nullptr;
    WidgetView* m_lastFocusedTool = nullptr;
    WidgetView* m_dragFocusView = nullptr;
    WidgetView* m_viewAwaitingFocus = nullptr;
};

} // namespace bv
