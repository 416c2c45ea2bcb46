/*
 * Fills the designer's tool bar with actions in groups and turns each trigger into a signal, so
 * that the work is left to whatever is connected. The drawing modes share one signal that carries
 * the mode; the other commands have a signal each. Both kinds get their action from addCommand,
 * and addMode adds the connection as well.
 */
#include "BVItemDesigner/Scene/GraphicsItemDesignerToolBar.h"
#include "BVWidgets/Style/IconManager.h"

#include <QAction>

GraphicsItemDesignerToolBar::GraphicsItemDesignerToolBar(GraphicsItemDesigner* designer) : m_designer(designer)
{
    // The main window stores the tool bar's place under this name.
    setObjectName("GraphicsItemDesignerToolBar");
    using Mode = GraphicsItemDesignerDrawHandler::DrawMode;
    // The shortcut stands twice, in the text for the reader and as the key sequence that takes
    // effect; change both together.
    connect(addCommand("Import", "Import (Ctrl + O)", "Ctrl+O", {}), &QAction::triggered, this,
            &GraphicsItemDesignerToolBar::importRequested);
    connect(addCommand("Export", "Export (Ctrl + S)", "Ctrl+S", {}), &QAction::triggered, this,
            &GraphicsItemDesignerToolBar::exportRequested);
    connect(addCommand("ExportAsImage", "Export As Image (Ctrl + Alt + S)", "Ctrl+Alt+S", {}), &QAction::triggered,
            this, &GraphicsItemDesignerToolBar::exportAsImageRequested);
    // The empty braces give an empty shortcut, which addCommand leaves unset.
    connect(addCommand("UpdateItem", "Update Item", {},
                       "Will import the selected config and export it to the same file. May be used to avoid missing "
                       "members in the config."),
            &QAction::triggered, this, &GraphicsItemDesignerToolBar::itemUpdateRequested);
    connect(addCommand("GeneratePreview", "Generate Item preview (Ctrl + Shift + B)", "Ctrl+Shift+B", {}),
            &QAction::triggered, this, &GraphicsItemDesignerToolBar::previewRequested);
    addSeparator();
    // The digits follow the order of the entries from 1 to 9, and 0 comes last.
    addMode("Line", "Line (Ctrl + 1)", "Ctrl+1", Mode::Line);
    addMode("Square", "Square (Ctrl + 2)", "Ctrl+2", Mode::Square);
    addMode("Rect", "Rectangle (Ctrl + 3)", "Ctrl+3", Mode::Rect);
    addMode("Circle", "Circle (Ctrl + 4)", "Ctrl+4", Mode::Circle);
    addMode("Ellipse", "Ellipse (Ctrl + 5)", "Ctrl+5", Mode::Ellipse);
    addMode("Arc", "Arc (Ctrl + 6)", "Ctrl+6", Mode::Arc);
    addMode("Triangle", "Triangle (Ctrl + 7)", "Ctrl+7", Mode::Triangle);
    addMode("Polygon", "Polygon (Ctrl + 8)", "Ctrl+8", Mode::Polygon);
    addMode("Shape", "Shape (Ctrl + 9)", "Ctrl+9", Mode::Shape);
    addMode("Text", "Text (Ctrl + 0)", "Ctrl+0", Mode::Text);
    addSeparator();
    // Here the tool tip names the shortcut, not the text, so those two arguments have to agree.
    connect(addCommand("MakeTransparent", "Make Transparent", "Ctrl+T",
                       "Will make the currently selected items transparent (Ctrl+T)"),
            &QAction::triggered, this, &GraphicsItemDesignerToolBar::makeTransparentRequested);
    connect(addCommand("Duplicate", "Duplicate", "Ctrl+D", "Will duplicated the currently selected items (Ctrl+D)"),
            &QAction::triggered, this, &GraphicsItemDesignerToolBar::duplicateRequested);
    addSeparator();
    connect(addCommand("Clear", "Clear (Ctrl + Del)", "Ctrl+Del", {}), &QAction::triggered, this,
            &GraphicsItemDesignerToolBar::clearRequested);
}

// The icon name becomes a file name, so "Line" loads "GraphicsEditor/Line.png". The tool bar owns
// the new action; callers use the pointer just to connect it.
QAction* GraphicsItemDesignerToolBar::addCommand(const QString& icon, const QString& text, const QString& shortcut,
                                                 const QString& toolTip)
{
    QAction* action = addAction(bv::IconManager::getIcon("GraphicsEditor/" + icon + ".png"), text);
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        action->setShortcutVisibleInContextMenu(true);
    }
    // Without a tool tip of its own an action shows its text, so "Line (Ctrl + 1)" still tells the
    // shortcut.
    if (!toolTip.isEmpty()) {
        action->setToolTip(toolTip);
    }
    return action;
}

void GraphicsItemDesignerToolBar::addMode(const QString& icon, const QString& text, const QString& shortcut,
                                          GraphicsItemDesignerDrawHandler::DrawMode mode)
{
    // The mode is captured by value because the parameter is gone when the action fires. The
    // lambda takes no argument, so the checked state sent by triggered is dropped, and with this
    // as the context the connection ends with the tool bar.
    connect(addCommand(icon, text, shortcut, {}), &QAction::triggered, this,
            [this, mode] { Q_EMIT modeRequested(mode); });
}
