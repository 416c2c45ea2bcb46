/*
 * Declares a tool bar that announces commands without carrying them out; the chosen drawing mode
 * travels as the argument of one shared signal.
 */
#pragma once

#include "BVItemDesigner/Designer/GraphicsItemDesignerDrawHandler.h"
#include "BVItemDesigner/Export.h"

#include <QToolBar>

class GraphicsItemDesigner;

/// The designer's commands, each an action that sends one signal.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesignerToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit GraphicsItemDesignerToolBar(GraphicsItemDesigner* designer);

Q_SIGNALS:
    void modeRequested(GraphicsItemDesignerDrawHandler::DrawMode mode);
    void clearRequested();
    void importRequested();
    void exportRequested();
    void itemUpdateRequested();
    void exportAsImageRequested();
    void makeTransparentRequested();
    void duplicateRequested();
    void previewRequested();

private:
    // An empty shortcut or tool tip is left unset. The returned action belongs to the tool bar and
    // still has to be connected.
    QAction* addCommand(const QString& icon, const QString& text, const QString& shortcut, const QString& toolTip);
    // Connects its action itself, hence no return value.
    void addMode(const QString& icon, const QString& text, const QString& shortcut,
                 GraphicsItemDesignerDrawHandler::DrawMode mode);

    GraphicsItemDesigner* m_designer;
};
