#include "BVWidgets/Controls/ComboBox.h"

#include "BVWidgets/Controls/LineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <Qt>

namespace bv {

void ComboBox::showPopup()
{
    m_popupVisible = true;
    QComboBox::showPopup();
}

void ComboBox::hidePopup()
{
    m_popupVisible = false;
    QComboBox::hidePopup();
}

void ComboBox::togglePopup()
{
    if (m_popupVisible)
        hidePopup();
    else
        showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    // Qt's box keeps Escape from its line, which would so leave a text taken back in place.
    if (auto* line = qobject_cast<LineEdit*>(lineEdit());
        line && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && line->takeBackEdit()) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
    if (event->key() == Qt::Key_Return)
        Q_EMIT returnPressed();
}

void ComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    Q_EMIT focusLost();
}

} // namespace bv
