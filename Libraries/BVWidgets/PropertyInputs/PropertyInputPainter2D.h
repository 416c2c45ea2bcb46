/*
 * Declares the property input whose value lives entirely in its edit button; there is no second
 * copy to keep in step.
 */
#pragma once

#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Colors/Painter2DEditButton.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"

namespace bv {

/// A painter, edited in a dialog. As a variant, its value is the painter's JSON text.
class BV_WIDGETS_EXPORT PropertyInputPainter2D : public PropertyInput {
    Q_OBJECT

public:
    explicit PropertyInputPainter2D(QWidget* parent = nullptr);

    // The whole button widget is what a layout receives, while getEditor() returns the push button
    // inside it.
    QWidget* getQWidget() override { return m_button.get(); }
    const QWidget* getQWidget() const override { return m_button.get(); }

    void addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator) override;
    QVariant getCurrentValue() const override;
    std::unique_ptr<Property> createPropertyConfiguration() const override;
    bool setupFromConfiguration(const Property* configuration) override;

    // Null while no painter is set, so test the result before using it.
    const Painter2D* getPainter() const { return m_button->getPainter(); }
    Painter2DEditButton* getButton() const { return m_button.get(); }

protected:
    QWidget* getEditor() override;

private:
    OwnedWidget<Painter2DEditButton> m_button;
};

} // namespace bv
