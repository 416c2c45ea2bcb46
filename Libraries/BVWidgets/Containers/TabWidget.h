/*
 * Joins Qt's tab widget with the WidgetBase interface and adds signals for focus. They stem from
 * focus events sent to the tab widget itself, not from those of its pages.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QTabWidget>

namespace bv {

class BV_WIDGETS_EXPORT TabWidget : public QTabWidget, public WidgetBase {
    Q_OBJECT

public:
    explicit TabWidget(QWidget* parent = nullptr) : QTabWidget(parent) {}

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

Q_SIGNALS:
    void widgetGotFocus();
    void widgetLostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace bv
