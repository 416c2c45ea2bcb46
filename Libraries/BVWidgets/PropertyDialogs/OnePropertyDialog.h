#pragma once

#include "BVGui/Dialogs/OnePropertyDialogCfg.h"
#include "BVWidgets/Dialogs/Dialog.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"

namespace bv {

/// Asks for the value of one property. While the input refuses its text, "Confirm" keeps the dialog open and shows
/// the reason under the field.
class BV_WIDGETS_EXPORT OnePropertyDialog : public Dialog {
    Q_OBJECT

public:
    explicit OnePropertyDialog(const OnePropertyDialogCfg& config, QWidget* parent = nullptr);

    /// For a property of a kind without an input, the variant is invalid and no member is added.
    QVariant getCurrentValue() const { return m_input ? m_input->getCurrentValue() : QVariant(); }
    void addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator);

    bool valueHasChanged() const { return m_input && m_input->dataHasChanged(); }

private Q_SLOTS:
    void slotConfirm();

private:
    std::unique_ptr<PropertyInput> m_input;
    /// Why the dialog was not confirmed; hidden until then.
    class Label* m_refusal = nullptr;
};

} // namespace bv
