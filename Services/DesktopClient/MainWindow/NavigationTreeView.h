#pragma once

#include "BVWidgets/Views/WidgetView.h"
#include "WidgetShell/Trees/TreeWidget.h"

/// The dock view of the project's navigation tree.
class NavigationTreeView : public bv::WidgetView {
    Q_OBJECT

public:
    explicit NavigationTreeView(QWidget* parent = nullptr);

    QWidget* getViewWidget() override { return m_tree.getWidget(); }
    wsk::aTreeWidget& getTree() { return m_tree; }

private:
    wsk::aTreeWidget m_tree;
};
