/*
 * Carries the choices of an image export as a copyable value, used both to fill the dialog and to
 * render the scene for its preview.
 */
#pragma once

#include "BVItemDesigner/Export.h"

#include <QMarginsF>
#include <QString>

/// The settings of an image export: the file, the room around the items and whether the grid shows.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerImageExportConfig {
public:
    GraphicsItemDesignerImageExportConfig() = default;
    GraphicsItemDesignerImageExportConfig(const GraphicsItemDesignerImageExportConfig&) = default;
    GraphicsItemDesignerImageExportConfig& operator=(const GraphicsItemDesignerImageExportConfig&) = default;
    virtual ~GraphicsItemDesignerImageExportConfig() = default;

    const QString& getFileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    const QMarginsF& getMargins() const { return m_margins; }
    void setMargins(const QMarginsF& margins) { m_margins = margins; }
    bool getShowGrid() const { return m_showGrid; }
    void setShowGrid(bool show) { m_showGrid = show; }

private:
    QString m_fileName;
    // Starts at zero on every side. The QMarginsF constructor takes left, top, right, bottom,
    // which differs from the order of the dialog's inputs.
    QMarginsF m_margins;
    bool m_showGrid = false;
};
