#include "BVWidgets/Controls/LineEdit.h"

#include <QMouseEvent>

namespace bv {

LineEdit::LineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    setProperty(errorProperty, false);
}

void LineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT leftMouseButtonPressed();
}

} // namespace bv
