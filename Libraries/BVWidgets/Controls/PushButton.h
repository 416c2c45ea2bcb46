/*
 * Declares a push button with a selected mark, kept as a dynamic Qt property rather than a member.
 * The shorter constructors delegate to the one with an icon, so the property's first value is set
 * in one place.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QPushButton>

namespace bv {

/// A push button that the colour style can show as selected.
class BV_WIDGETS_EXPORT PushButton : public QPushButton, public WidgetBase {
    Q_OBJECT

public:
    explicit PushButton(QWidget* parent = nullptr) : PushButton(QString(), parent) {}
    explicit PushButton(const QString& text, QWidget* parent = nullptr) : PushButton(QIcon(), text, parent) {}
    PushButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

public Q_SLOTS:
    void setSelectedProperty() { setStyleProperty(this, selectedProperty, true); }
    void unsetSelectedProperty() { setStyleProperty(this, selectedProperty, false); }

private:
    // Shared by the constructor and both slots; a style sheet that selects on the property must
    // use the same text.
    static constexpr const char* selectedProperty = "IsSelected";
};

} // namespace bv
