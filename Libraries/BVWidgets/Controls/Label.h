/*
 * Joins QLabel with WidgetBase, so a label can be handled through either base.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QLabel>

namespace bv {

class BV_WIDGETS_EXPORT Label : public QLabel, public WidgetBase {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit Label(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}

    // Gives code that holds only a WidgetBase the way back to the widget.
    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }
};

} // namespace bv
