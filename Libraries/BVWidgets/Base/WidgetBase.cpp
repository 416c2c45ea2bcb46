#include "BVWidgets/Base/WidgetBase.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace bv {

WidgetBase::~WidgetBase() = default;

void WidgetBase::setBVWidgetFlag(WidgetFlag flag, bool enabled)
{
    setBVWidgetFlags(WidgetFlags(m_widgetFlags).set(flag, enabled));
}

void WidgetBase::setBVWidgetFlags(const WidgetFlags& flags)
{
    if (flags == m_widgetFlags)
        return;
    m_widgetFlags = flags;
    bvWidgetFlagsChanged(m_widgetFlags);
}

void WidgetBase::setErrorForeground(bool enabled)
{
    setStyleProperty(getQWidget(), "ErrorForeground", enabled);
}

void WidgetBase::setWarningForeground(bool enabled)
{
    setStyleProperty(getQWidget(), "WarningForeground", enabled);
}

void WidgetBase::setSuccessForeground(bool enabled)
{
    setStyleProperty(getQWidget(), "SuccessForeground", enabled);
}

void WidgetBase::setStyleProperty(QWidget* widget, const char* name, bool value)
{
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace bv
