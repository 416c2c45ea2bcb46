#pragma once

#include "BVGui/Views/WidgetViewBase.h"
#include "BVWidgets/Base/SelectionInformation.h"
#include "BVWidgets/Export.h"

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace bv {

class WidgetBase;
class WidgetViewDock;
class WidgetViewManager;

/// A dockable view: a description, a dock, and the widget that a subclass puts into it.
///
/// The dock and the widget end with the view, unless something has deleted them before. Create views only once a
/// manager is initialized, because that installs their tabs.
class BV_WIDGETS_EXPORT WidgetView : public QObject {
    Q_OBJECT

public:
    enum InsertFlag : uint64_t {
        NoInsertFlags = 0,
        KeepCurrentTabs = 0x1,  ///< The new view becomes neither the current tab nor the focused view.
        QueueFocusUpdate = 0x2, ///< The new view gets the focus from the event loop.
    };
    using InsertFlags = Flags<InsertFlag>;
    friend BV_FLAG_OPERATORS(InsertFlag)

    /// The name by which a saved layout knows a view, such as "Results$Table".
    static std::string createStoredViewName(const std::string& name, WidgetViewBase::ViewType type);
    static std::string createStoredViewName(const WidgetViewBase& view);

    explicit WidgetView(WidgetViewBase::ViewType type, QWidget* parent = nullptr);
    ~WidgetView() override;

    virtual QWidget* getViewWidget() = 0;
    virtual void setViewWidgetFocus();

    /// Called when the manager has changed the name or the title.
    virtual void viewRenamed() {}

    virtual void getDebugInformation(JsonValue& object, JsonAllocator& allocator) const;

    /// Null once the view is detached.
    WidgetViewDock* getViewDockWidget() const;
    QAction* getViewToggleAction() const;

    const WidgetViewBase& getViewData() const { return m_data; }
    WidgetViewBase& getViewData() { return m_data; }
    void setViewData(const WidgetViewBase& data);

    /// The manager never closes a permanent view.
    bool getViewIsPermanent() const { return m_isPermanent; }
    void setViewIsPermanent(bool permanent = true) { m_isPermanent = permanent; }

    bool getViewContentModified() const { return m_isModified; }
    void setViewContentModified(bool modified);

    /// The title or else the name, with "*" while the content is modified.
    QString getCurrentViewTitle() const;

    /// Show and hide the dock.
    void openView();
    void closeView();

    bool isCurrentViewTab() const;
    void setAsCurrentViewTab();

    /// The navigation items that the view shows.
    const SelectionInformation& getVisualizingItems() const { return m_visualizingItems; }
    void setVisualizingItems(const std::list<UID>& items) { m_visualizingItems.setSelectedNavigationItems(items); }
    void addVisualizingItem(UID item) { m_visualizingItems.addSelectedNavigationItem(item); }
    void removeVisualizingItem(UID item) { m_visualizingItems.removeSelectedNavigationItem(item); }
    void clearVisualizingItems() { setVisualizingItems({}); }

    /// Takes the dock out of its window, and the widget out of the dock.
    void detachFromManager();

Q_SIGNALS:
    void closeRequested();
    void viewDataModifiedChanged();
    void pinnedChanged(bool isPinned);

protected:
    void addWidgetToDock(QWidget* widget);

    /// Also makes this the widget's parent view.
    void addWidgetInterfaceToDock(WidgetBase* widget);

private:
    friend class WidgetViewManager;

    void setManager(WidgetViewManager* manager);

    QPointer<WidgetViewManager> m_manager;
    QPointer<WidgetViewDock> m_dock;
    QPointer<QWidget> m_content;
    WidgetViewBase m_data;
    bool m_isDetached = false;
    bool m_isDeletedByManager = false;
    bool m_isPermanent = false;
    bool m_isModified = false;
    SelectionInformation m_visualizingItems;
};

} // namespace bv
