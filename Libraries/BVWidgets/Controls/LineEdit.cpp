/*
 * Adds an error mark, a click signal and an Escape that takes back edits. Escape arrives twice,
 * first as a ShortcutOverride that claims the key and then as the key press that acts on it.
 */
#include "BVWidgets/Controls/LineEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace bv {

LineEdit::LineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    setProperty(errorProperty, false);
}

void LineEdit::setTakeBack(std::function<bool()> isEdited, std::function<void()> takeBack)
{
    // Set both or neither: m_takeBack is called without a check once m_isEdited reports an edit.
    m_isEdited = std::move(isEdited);
    m_takeBack = std::move(takeBack);
}

bool LineEdit::event(QEvent* event)
{
    // A shortcut on Escape elsewhere in the window would otherwise take the key before the edit sees it.
    if (event->type() == QEvent::ShortcutOverride && takesBack(static_cast<QKeyEvent&>(*event))) {
        // Accepting makes Qt deliver the key as an ordinary key press, which keyPressEvent then
        // handles.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

bool LineEdit::takeBackEdit()
{
    if (!isEdited())
        return false;
    m_takeBack();
    Q_EMIT editTakenBack();
    return true;
}

void LineEdit::keyPressEvent(QKeyEvent* event)
{
    if (takesBack(*event)) {
        m_takeBack();
        Q_EMIT editTakenBack();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool LineEdit::takesBack(const QKeyEvent& event) const
{
    return event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier && isEdited();
}

void LineEdit::mousePressEvent(QMouseEvent* event)
{
    // The base class runs first, so the cursor is already placed when the signal goes out.
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT leftMouseButtonPressed();
}

} // namespace bv
