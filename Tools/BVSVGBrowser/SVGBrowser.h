#pragma once

#include "BVSVGBrowser/Export.h"

#include "BVToolkitAPI/Tool.h"

#include <QObject>

class QMenu;
namespace bv {
class DirectoryBrowser;
class SVGWidgetGrid;
} // namespace bv

/// Shows every SVG drawing of the folder chosen in a directory tree, at an icon size chosen from the tool's menu.
class BV_SVG_BROWSER_EXPORT SVGBrowser : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    QString getToolName() const override { return "SVG Browser"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    bool prepareToolShutdown(QSettings&) override { return false; }

    bv::SVGWidgetGrid* getGrid() const { return m_grid; }
    QMenu* getSizeMenu() const { return m_sizeMenu; }

public Q_SLOTS:
    void slotPathChanged(const QString& path);

private:
    bv::SVGWidgetGrid* m_grid = nullptr;
    bv::DirectoryBrowser* m_browser = nullptr;
    QMenu* m_sizeMenu = nullptr;
};
