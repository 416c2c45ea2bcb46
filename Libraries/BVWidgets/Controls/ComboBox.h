/*
 * Extends Qt's combo box with a popup that can be toggled and with signals for Return and for lost
 * focus.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QComboBox>

namespace bv {

class BV_WIDGETS_EXPORT ComboBox : public QComboBox, public WidgetBase {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    void showPopup() override;
    void hidePopup() override;
    bool isPopupVisible() const { return m_popupVisible; }

Q_SIGNALS:
    /// For the main Return key, not the keypad's Enter.
    void returnPressed();
    void focusLost();

public Q_SLOTS:
    void togglePopup();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Changed only by showPopup and hidePopup, each before it calls QComboBox. The popup itself is
    // not asked, so togglePopup depends on both overrides.
    bool m_popupVisible = false;
};

} // namespace bv
