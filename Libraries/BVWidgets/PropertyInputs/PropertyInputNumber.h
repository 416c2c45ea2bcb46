#pragma once

#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"

#include <limits>
#include <optional>

namespace bv {

/// What the integer and the floating-point input share: a spin box or, where custom values are allowed, a line of
/// text that is checked while it is typed and brought into the range when it is confirmed.
template <typename Kind, typename Number, typename Box>
class BV_WIDGETS_EXPORT PropertyInputNumber : public PropertyInput {
public:
    explicit PropertyInputNumber(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return getActiveWidget(); }
    const QWidget* getQWidget() const override { return getActiveWidget(); }

    void addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator) override;
    QVariant getCurrentValue() const override;
    std::unique_ptr<Property> createPropertyConfiguration() const override;
    bool setupFromConfiguration(const Property* configuration) override;

    /// What is typed; while the text is refused, the value that was last set or confirmed (which the field shows
    /// again when its edit is taken back).
    Number getValue() const;

    /// Reports nothing.
    void setValue(Number value);

    /// Whether what is shown is no number.
    bool hasInputError() const;

    /// Why the text is refused, naming the property: "\"1,5\" for \"Width\" uses a decimal comma; write 1.5". Empty
    /// while the text is a number of the field.
    QString getInputErrorText() const override;

private:
    QWidget* getActiveWidget() const;
    /// Empty while the text is refused: no other number takes its place.
    std::optional<Number> readValue() const;
    void showInLine(Number value);
    /// The line's text for what was last set or reported.
    QString getConfirmedText() const;
    /// Shows that text again, dropping what was typed since.
    void takeBackEdit();
    void useLineEdit();
    void useSpinBox();

    void lclValueChanged();
    void lclTextChanged();
    void lclEditingFinishedChanged();

    Number m_min = std::numeric_limits<Number>::lowest();
    Number m_max = std::numeric_limits<Number>::max();
    /// Whether `m_min` itself lies outside the range, as 0 does for a length.
    bool m_isMinExcluded = false;
    QWidget* m_parentWidget;
    OwnedWidget<LineEdit> m_lineEdit;
    OwnedWidget<Box> m_spinBox;

    /// The value behind the line's text, until that is edited.
    std::optional<Number> m_exactValue;
    /// The value that the line showed when the program or the last report set it; confirming it writes nothing.
    /// Empty while the line stands for several values, which any text replaces.
    std::optional<Number> m_shownValue;
    /// The spin box's value when the program last set it.
    Number m_spinBoxStart{};
    /// The decimals that the property asks for; the spin box shows more where the value needs them.
    int m_precision = 2;
};

} // namespace bv
