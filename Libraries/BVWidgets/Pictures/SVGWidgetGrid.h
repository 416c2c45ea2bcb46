#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Pictures/SVGWidget.h"

#include <QScrollArea>
#include <QTimer>
#include <memory>
#include <vector>

namespace bv {

class FlowLayout;

/// Shows the SVG files of a folder as tiles, and loads one in each turn of the event loop.
class BV_WIDGETS_EXPORT SVGWidgetGrid : public QScrollArea, public WidgetBase {
    Q_OBJECT

public:
    explicit SVGWidgetGrid(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    /// A folder that does not exist is logged, and leaves the tiles as they are.
    void fillFromPath(const QString& folder);
    void clear();

    /// For the tiles that exist. Later ones have the size of their picture.
    void setItemSize(const QSize& size);
    void setItemSize(int size) { setItemSize({size, size}); }
    void setItemSize(int width, int height) { setItemSize({width, height}); }

private Q_SLOTS:
    void slotLoadNext();

private:
    FlowLayout* m_layout;
    QTimer m_loadTimer;
    std::vector<std::unique_ptr<SVGWidget>> m_tiles;
    QStringList m_pendingFiles; ///< Those of the last tiles.
};

} // namespace bv
