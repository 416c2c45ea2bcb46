/*
 * Shows a boolean property as a check box and reads the value straight from it, with no copy that
 * could fall out of step. A setup is silent, whereas setChecked goes through the box's signal and
 * so marks the data changed.
 */
#pragma once

#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"

namespace bv {

/// A check box, which is partly checked for multiple values.
class BV_WIDGETS_EXPORT PropertyInputBool : public PropertyInput {
    Q_OBJECT

public:
    explicit PropertyInputBool(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return m_checkBox.get(); }
    const QWidget* getQWidget() const override { return m_checkBox.get(); }

    void addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator) override;
    QVariant getCurrentValue() const override;
    std::unique_ptr<Property> createPropertyConfiguration() const override;
    bool setupFromConfiguration(const Property* configuration) override;

    // Partly checked counts as false, so multiple values read as false.
    bool isChecked() const { return m_checkBox->checkState() == Qt::Checked; }

    /// Is reported like a click.
    void setChecked(bool checked) { m_checkBox->setChecked(checked); }

private:
    OwnedWidget<CheckBox> m_checkBox;
};

} // namespace bv
