#pragma once

#include "BVSystem/Types/Flags.h"
#include "BVWidgets/Export.h"

class QWidget;

namespace bv {

class WidgetView;

enum class WidgetFlag : uint64_t {
    NoFlags = 0,
    ApplyFilterOnReturn = 0x1,
    ApplyFilterOnTextChange = 0x2,
};
BV_FLAG_OPERATORS(WidgetFlag)

using WidgetFlags = Flags<WidgetFlag>;

/// The mix-in of every widget, and of every object that stands for one.
class BV_WIDGETS_EXPORT WidgetBase {
public:
    virtual ~WidgetBase();

    /// The widget to put into a layout.
    virtual QWidget* getQWidget() = 0;
    virtual const QWidget* getQWidget() const = 0;

    const WidgetFlags& bvWidgetFlags() const { return m_widgetFlags; }
    void setBVWidgetFlag(WidgetFlag flag, bool enabled = true);
    void setBVWidgetFlags(const WidgetFlags& flags);

    /// The view that hosts the widget, or null.
    WidgetView* getParentWidgetView() const { return m_parentWidgetView; }
    void setParentWidgetView(WidgetView* view) { m_parentWidgetView = view; }

    /// Have the colour style show the text as an error, a warning or a success. None of them clears the others.
    void setErrorForeground(bool enabled);
    void setWarningForeground(bool enabled);
    void setSuccessForeground(bool enabled);

    /// Sets a dynamic property by which the style sheet selects, and has the widget follow at once.
    static void setStyleProperty(QWidget* widget, const char* name, bool value);

protected:
    virtual void bvWidgetFlagsChanged(const WidgetFlags& /*flags*/) {}

private:
    WidgetFlags m_widgetFlags;
    WidgetView* m_parentWidgetView = nullptr;
};

} // namespace bv
