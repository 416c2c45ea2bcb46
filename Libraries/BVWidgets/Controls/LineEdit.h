#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QLineEdit>

namespace bv {

/// A line edit that the colour style can mark as holding faulty input.
class BV_WIDGETS_EXPORT LineEdit : public QLineEdit, public WidgetBase {
    Q_OBJECT

public:
    explicit LineEdit(QWidget* parent = nullptr) : LineEdit(QString(), parent) {}
    explicit LineEdit(const QString& text, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

Q_SIGNALS:
    void leftMouseButtonPressed();

public Q_SLOTS:
    void setInputErrorStateProperty() { setStyleProperty(this, errorProperty, true); }
    void unsetInputErrorStateProperty() { setStyleProperty(this, errorProperty, false); }
    void setInputFocus() { setFocus(Qt::OtherFocusReason); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    static constexpr const char* errorProperty = "HasInputError";
};

} // namespace bv
