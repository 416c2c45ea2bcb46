/*
 * Holds what the inputs share: the property's common data, the tool tip and the delayed report of
 * an edit. An edit marks the data changed at once, while the signal waits in the event queue until
 * control returns there or finishEditing sends it.
 */
#include "BVWidgets/PropertyInputs/PropertyInput.h"

#include "BVCore/Logging/Log.h"

#include <QCoreApplication>
#include <QWidget>

namespace bv {

bool PropertyInput::setupFromConfiguration(const Property* configuration)
{
    m_data = *configuration;
    m_propertyType = configuration->getPropertyType();
    return true;
}

void PropertyInput::focusPropertyInput()
{
    getEditor()->setFocus(Qt::OtherFocusReason);
}

void PropertyInput::finishEditing()
{
    // Losing the focus makes an editor confirm its text, which may queue a report; so this comes
    // before the queue is emptied.
    if (QWidget* focused = getQWidget()->focusWidget(); focused && focused->hasFocus())
        focused->clearFocus();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void PropertyInput::slotValueChanged()
{
    m_data.setPropertyFlag(PropertyBase::HasMultipleValues, false);
    m_dataHasChanged = true;
    updateToolTip();
    // Queued, so that the widget's own signal has returned before a receiver deletes this input.
    QMetaObject::invokeMethod(this, &PropertyInput::slotEmitValueChanged, Qt::QueuedConnection);
}

void PropertyInput::updateToolTip()
{
    getEditor()->setToolTip(determineToolTipToShow());
}

QString PropertyInput::determineToolTipToShow() const
{
    const QString tip = QString::fromStdString(m_data.getPropertyTip());
    const QString value = hasMultipleValues() ? QString() : getCurrentValue().toString();
    return tip.isEmpty() || value.isEmpty() ? tip + value : tip + "\n\n" + value;
}

void PropertyInput::logFailedCast() const
{
    BV_LOG_AS(qualify("setupFromConfiguration"), ERROR_LOG, "Property cast failed");
}

} // namespace bv
