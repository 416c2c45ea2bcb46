#pragma once

#include "BVWidgets/Menus/MenuCallbackBase.h"
#include "BVWidgets/Views/WidgetView.h"
#include "WidgetShell/Trees/TreeWidget.h"

namespace bv {
class CopyInformation;
}

/// The dock view of the project's navigation tree. Its items are renamed in place, its context menus open at the
/// clicked item, and "Ctrl+C" and "Ctrl+V" copy and paste entities while the tree has the focus.
class NavigationTreeView : public bv::WidgetView, public bv::MenuCallbackBase {
    Q_OBJECT

public:
    explicit NavigationTreeView(QWidget* parent = nullptr);

    QWidget* getViewWidget() override { return m_tree.getWidget(); }
    wsk::aTreeWidget& getTree() { return m_tree; }

    QWidget* getMenuWidget() override;
    QPoint mapPositionToGlobal(const bv::MenuRequestWidgetEvent* event) const override;

Q_SIGNALS:
    void copyRequested(bv::CopyInformation& _info);
    void pasteRequested(bv::CopyInformation& _info);

public Q_SLOTS:
    void slotCopyRequested();
    void slotPasteRequested();

protected:
    /// Starts the in-place editing of the clicked item.
    bool menuActionRename(const bv::MenuAction* action, const bv::MenuRequestWidgetEvent* event,
                          const bv::MenuManagerHandler* handler) override;

private:
    wsk::aTreeWidget m_tree;
};
