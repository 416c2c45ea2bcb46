/*
 * Gives each new button its object name and starts it as not selected.
 */
#include "BVWidgets/Controls/PushButton.h"

#include <QVariant>

namespace bv {

PushButton::PushButton(const QIcon& icon, const QString& text, QWidget* parent) : QPushButton(icon, text, parent)
{
    setObjectName("BV_PushButton");
    setProperty(selectedProperty, false);
}

} // namespace bv
