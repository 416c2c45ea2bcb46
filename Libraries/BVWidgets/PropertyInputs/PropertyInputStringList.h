/*
 * Declares a property input that swaps between two widgets as custom values are allowed or not.
 * The visible text belongs to the widget, while the last confirmed text and its handling are kept
 * beside it for comparison.
 */
#pragma once

#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/ComboButton.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"

namespace bv {

/// A choice among texts: a button with a menu or, where custom values are allowed, an editable combo box.
class BV_WIDGETS_EXPORT PropertyInputStringList : public PropertyInput {
    Q_OBJECT

public:
    explicit PropertyInputStringList(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return getActiveWidget(); }
    const QWidget* getQWidget() const override { return getActiveWidget(); }

    void addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator) override;
    QVariant getCurrentValue() const override;
    std::unique_ptr<Property> createPropertyConfiguration() const override;
    bool setupFromConfiguration(const Property* configuration) override;

    // What is shown, which may be a half-typed text not yet stored in m_currentText.
    QString getCurrentText() const { return m_comboBox ? m_comboBox->currentText() : m_comboButton->getText(); }
    void setCurrentText(const QString& text);

    QStringList getPossibleSelection() const;

private Q_SLOTS:
    void slotTextInputChanged();

private:
    using Handling = PropertyBase::ValueHandlingType;

    QWidget* getActiveWidget() const;
    std::vector<std::pair<std::string, Handling>> getOptions() const;
    void useComboBox();
    void useComboButton();

    QWidget* m_parentWidget;
    // After construction exactly one of these two is set, and the accessors rely on it by using
    // the button whenever the box is null.
    OwnedWidget<ComboBox> m_comboBox;
    OwnedWidget<ComboButton> m_comboButton;
    QString m_currentText;
    // Belongs to m_currentText; change both together.
    Handling m_currentHandling = Handling::Value;
};

} // namespace bv
