#pragma once

#include "BVToolkitAPI/Export.h"

#include <QIcon>
#include <QString>

class QMenu;
class QSettings;
class QWidget;

namespace bv {
class WidgetView;
}

namespace bvtoolkit {

class ToolWidgets;

/// The base of every tool of the toolkit.
///
/// The toolkit constructs and registers a tool; when it is started it calls runTool once and, after a successful
/// start, restoreToolSettings. prepareToolShutdown follows when the tool stops or the toolkit closes. Tool libraries
/// call through the virtual table, so the virtual operations keep this order.
class BV_TOOLKIT_API_EXPORT Tool {
public:
    Tool() = default;
    virtual ~Tool();

    /// Unique among all tools: the registry key, the title of the tool's menu and the prefix of its view names.
    virtual QString getToolName() const = 0;

    /// Creates the widgets and puts the tool bar, views and status widgets into the content. The root menu is the
    /// tool's own menu, to which it may add actions.
    virtual bool runTool(QMenu* rootMenu, ToolWidgets& content) = 0;

    virtual void restoreToolSettings(QSettings& settings);
    virtual QIcon getToolIcon() const;

    /// Saves the tool's settings into the store.
    virtual bool prepareToolShutdown(QSettings& settings);

    virtual void toolWasShown();
    virtual void toolWasHidden();

    bool getToolIsRunning() const { return m_isRunning; }
    void setToolIsRunning(bool running) { m_isRunning = running; }
    bool getToolIsExternal() const { return m_isExternal; }
    void setToolIsExternal(bool external) { m_isExternal = external; }

protected:
    /// Views around the widget, named "<tool name>_<name>" and titled with the name. Null, with an error logged, when
    /// the widget is null. The toolkit docks the views that the tool puts into its ToolWidgets.
    bv::WidgetView* createCentralWidgetView(QWidget* widget, const QString& name) const;
    bv::WidgetView* createSideWidgetView(QWidget* widget, const QString& name) const;
    bv::WidgetView* createToolWidgetView(QWidget* widget, const QString& name) const;

private:
    bv::WidgetView* createWidgetView(QWidget* widget, const QString& name) const;

    bool m_isRunning = false;
    bool m_isExternal = false;
};

} // namespace bvtoolkit
