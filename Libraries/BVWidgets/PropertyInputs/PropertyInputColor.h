/*
 * Wraps a colour button as a property input, with the button as the one place where the colour is
 * kept. The colour is offered in two types: QColor serves Qt code and the variant, Color serves
 * the JSON and the property.
 */
#pragma once

#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Colors/ColorPickButton.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"

namespace bv {

/// A colour, chosen in a dialog.
class BV_WIDGETS_EXPORT PropertyInputColor : public PropertyInput {
    Q_OBJECT

public:
    explicit PropertyInputColor(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return m_button.get(); }
    const QWidget* getQWidget() const override { return m_button.get(); }

    void addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator) override;
    QVariant getCurrentValue() const override;
    std::unique_ptr<Property> createPropertyConfiguration() const override;
    bool setupFromConfiguration(const Property* configuration) override;

    QColor getColor() const { return m_button->color(); }
    Color getBVColor() const { return m_button->bvColor(); }

    /// Neither reports anything.
    void setColor(const QColor& color) { m_button->setColor(color); }
    // Neither overload clears the flag for multiple values or marks the data changed; only a
    // reported edit does.
    void setColor(const Color& color) { m_button->setColor(color); }

    ColorPickButton* getColorPickButton() const { return m_button.get(); }

private:
    OwnedWidget<ColorPickButton> m_button;
};

} // namespace bv
