#pragma once

#include <QObject>

#include <list>
#include <map>

namespace bv {
class WidgetView;
}
class ToolRuntimeHandler;

/// Docks the views of the started tools, and tells which tool a focused or closing view belongs to.
class ToolViewManager : public QObject {
    Q_OBJECT

public:
    ToolViewManager();

    void addTool(ToolRuntimeHandler* tool);

    /// Docks the tool's views that are not docked yet.
    void updateViews(const QString& toolName);

    /// Closes the tool's views and forgets them.
    void removeTool(const QString& toolName);

    /// The shell's own views, whose focus and close requests are left alone.
    void addIgnoredView(bv::WidgetView* view) { m_ignoredViews.push_back(view); }

Q_SIGNALS:
    void viewFocused(const QString& viewName, const QString& toolName);
    void viewFocusLost(const QString& viewName, const QString& toolName);
    void viewCloseRequested(const QString& viewName, const QString& toolName);

public Q_SLOTS:
    void slotViewFocusChanged(bv::WidgetView* previous, bv::WidgetView* focused);
    void slotViewCloseRequested(bv::WidgetView* view);

private:
    bool isIgnored(bv::WidgetView* view) const;
    QString toolNameOf(ToolRuntimeHandler* tool) const;

    std::map<QString, ToolRuntimeHandler*> m_tools;
    std::map<bv::WidgetView*, ToolRuntimeHandler*> m_views;
    std::list<bv::WidgetView*> m_ignoredViews;
};
