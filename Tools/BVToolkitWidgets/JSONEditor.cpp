#include "BVToolkitWidgets/JSONEditor.h"

#include <QFontMetrics>

JSONEditor::JSONEditor()
{
    QFont editorFont = font();
    editorFont.setFixedPitch(true);
    editorFont.setFamily("Consolas");
    // Where that family is missing, the hint still picks a monospace one.
    editorFont.setStyleHint(QFont::Monospace);
    setFont(editorFont);
    setTabStopDistance(4 * QFontMetrics(editorFont).horizontalAdvance(' '));
}
