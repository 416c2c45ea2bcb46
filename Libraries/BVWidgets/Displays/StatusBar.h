/*
 * Joins Qt's status bar with WidgetBase, so that code holding only a WidgetBase can reach the
 * widget through getQWidget().
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QStatusBar>

namespace bv {

class BV_WIDGETS_EXPORT StatusBar : public QStatusBar, public WidgetBase {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr) : QStatusBar(parent) {}

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }
};

} // namespace bv
