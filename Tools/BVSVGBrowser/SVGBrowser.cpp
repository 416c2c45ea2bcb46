/*
 * Puts a directory tree beside a grid of SVG drawings: a new path in the tree refills the grid,
 * and the size menu resizes its items.
 */
#include "BVSVGBrowser/SVGBrowser.h"

#include "BVCore/Logging/Log.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Pictures/SVGWidgetGrid.h"
#include "BVWidgets/Trees/DirectoryBrowser.h"

#include <QMenu>

bool SVGBrowser::runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content)
{
    m_grid = new bv::SVGWidgetGrid;
    content.addView(createCentralWidgetView(m_grid->getQWidget(), "SVG View"));
    m_browser = new bv::DirectoryBrowser(m_grid->getQWidget());
    content.addView(createSideWidgetView(m_browser->getQWidget(), "SVG Browser"));

    // Without a root menu the size menu stands alone, and the grid owns it.
    m_sizeMenu = rootMenu ? rootMenu->addMenu("Icon Size") : new QMenu("Icon Size", m_grid);
    for (int size : {16, 22, 32, 48, 64, 128}) {
        QAction* action = m_sizeMenu->addAction(QString::number(size));
        connect(action, &QAction::triggered, action, [this, size] { m_grid->setItemSize(size); });
    }
    connect(m_browser, &bv::DirectoryBrowser::currentPathChanged, this, &SVGBrowser::slotPathChanged);
    return true;
}

void SVGBrowser::slotPathChanged(const QString& path)
{
    // Asking first spares the conversion of the path when the message would be dropped.
    if (bv::LogDispatcher::mayLog(bv::DETAILED_LOG)) {
        BV_LOG(bv::DETAILED_LOG, path.toStdString());
    }
    m_grid->fillFromPath(path);
}
