/*
 * Joins QProgressBar with WidgetBase, so the bar can be handled through either base; it adds no
 * state or behaviour.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QProgressBar>

namespace bv {

class BV_WIDGETS_EXPORT ProgressBar : public QProgressBar, public WidgetBase {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* parent = nullptr) : QProgressBar(parent) {}

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }
};

} // namespace bv
