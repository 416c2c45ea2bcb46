#pragma once

#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Inputs/PopupTextEdit.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"

namespace bv {

/// One line of text, or several that are edited in a dialog.
class BV_WIDGETS_EXPORT PropertyInputString : public PropertyInput {
    Q_OBJECT

public:
    explicit PropertyInputString(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return getActiveWidget(); }
    const QWidget* getQWidget() const override { return getActiveWidget(); }

    void addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator) override;
    QVariant getCurrentValue() const override;
    std::unique_ptr<Property> createPropertyConfiguration() const override;
    bool setupFromConfiguration(const Property* configuration) override;

    /// The text that was last confirmed, without an edit that is under way.
    const QString& getCurrentText() const { return m_currentText; }

    /// Reports nothing.
    void setText(const QString& text);

private Q_SLOTS:
    void lclValueChanged();

private:
    QWidget* getActiveWidget() const;
    QString getShownText() const { return m_lineEdit ? m_lineEdit->text() : m_popupEdit->getText(); }
    void showText(const QString& text);
    void useLineEdit();
    void usePopupEdit();

    QWidget* m_parentWidget;
    OwnedWidget<LineEdit> m_lineEdit;
    OwnedWidget<PopupTextEdit> m_popupEdit;
    QString m_currentText;
};

} // namespace bv
