/*
 * Lets Qt's check box be used through the WidgetBase interface, and can be constructed with its
 * state.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QCheckBox>
#include <Qt>

namespace bv {

class BV_WIDGETS_EXPORT CheckBox : public QCheckBox, public WidgetBase {
    Q_OBJECT

public:
    explicit CheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
    explicit CheckBox(const QString& text, QWidget* parent = nullptr) : QCheckBox(text, parent) {}
    CheckBox(Qt::CheckState state, const QString& text, QWidget* parent = nullptr) : QCheckBox(text, parent)
    {
        // Runs before a caller can connect to the box, so the initial state reaches none of their
        // slots. Qt::PartiallyChecked also makes the box tristate.
        setCheckState(state);
    }

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }
};

} // namespace bv
