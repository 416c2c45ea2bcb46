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

    /// A text that is no number is warned about and gives 0.
    Number getValue() const { return readValue("getValue"); }

    /// Reports nothing.
    void setValue(Number value);

    /// Whether what is shown is no number.
    bool hasInputError() const;

private:
    QWidget* getActiveWidget() const;
    Number readValue(const char* caller) const;
    void showInLine(Number value);
    void useLineEdit();
    void useSpinBox();

    void lclValueChanged();
    void lclTextChanged();
    void lclEditingFinishedChanged();

    Number m_min = std::numeric_limits<Number>::lowest();
    Number m_max = std::numeric_limits<Number>::max();
    QWidget* m_parentWidget;
    OwnedWidget<LineEdit> m_lineEdit;
    OwnedWidget<Box> m_spinBox;

    /// The value behind the line's rounded text, until that is edited.
    std::optional<Number> m_exactValue;
};

} // namespace bv
