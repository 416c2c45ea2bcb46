#include "BVWidgets/Controls/ComboBox.h"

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
