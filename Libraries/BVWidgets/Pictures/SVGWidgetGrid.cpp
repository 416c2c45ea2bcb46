/*
 * Fills a scrollable flow layout with one tile for each SVG file of a folder. The tiles are
 * created empty at once, and a zero-length single-shot timer then loads one file at a time, so the
 * event loop runs in between.
 */
#include "BVWidgets/Pictures/SVGWidgetGrid.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Layouts/FlowLayout.h"

#include <QDir>
#include <utility>

namespace bv {

SVGWidgetGrid::SVGWidgetGrid(QWidget* parent) : QScrollArea(parent)
{
    auto* container = new QWidget(this);
    m_layout = new FlowLayout(container);
    m_layout->setContentsMargins(1, 1, 1, 1);
    setWidget(container);
    setWidgetResizable(true);

    m_loadTimer.setSingleShot(true);
    m_loadTimer.callOnTimeout(this, &SVGWidgetGrid::slotLoadNext);
}

void SVGWidgetGrid::fillFromPath(const QString& folder)
{
    const QDir directory(folder);
    if (!directory.exists()) {
        BV_LOG_ERROR("Directory \"" + folder.toStdString() + "\" does not exist");
        return;
    }
    // Comes after the check, so a missing folder leaves the present tiles alone.
    clear();
    for (const QString& name : directory.entryList({"*.svg"}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        m_pendingFiles.append(folder + '/' + name);
        QWidget* tile = m_tiles.emplace_back(std::make_unique<SVGWidget>(widget()))->getQWidget();
        tile->setToolTip(m_pendingFiles.back());
        m_layout->addWidget(tile);
    }
    m_loadTimer.start(0);
}

void SVGWidgetGrid::clear()
{
    m_pendingFiles.clear();
    // An SVGWidget does not delete its display widget, so this has to happen here.
    for (const auto& tile : std::exchange(m_tiles, {}))
        delete tile->getQWidget();
}

void SVGWidgetGrid::setItemSize(const QSize& size)
{
    for (const auto& tile : m_tiles)
        tile->setFixedSize(size);
}

void SVGWidgetGrid::slotLoadNext()
{
    // The timer may still fire after clear has emptied the list.
    if (m_pendingFiles.isEmpty())
        return;
    // The pending files belong to the last tiles: with 10 tiles and 7 files left, this is index 3.
    // It must be found before takeFirst shortens the list.
    SVGWidget& tile = **(m_tiles.end() - m_pendingFiles.size());
    tile.loadFromFile(m_pendingFiles.takeFirst());
    m_loadTimer.start(0);
}

} // namespace bv
