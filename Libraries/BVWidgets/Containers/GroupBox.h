/*
 * Gives Qt's group box the WidgetBase interface, so that code holding a WidgetBase can reach the
 * widget through getQWidget; the box gains no behaviour of its own.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QGroupBox>

namespace bv {

class BV_WIDGETS_EXPORT GroupBox : public QGroupBox, public WidgetBase {
    Q_OBJECT

public:
    explicit GroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}
    explicit GroupBox(const QString& title, QWidget* parent = nullptr) : QGroupBox(title, parent) {}

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }
};

} // namespace bv
