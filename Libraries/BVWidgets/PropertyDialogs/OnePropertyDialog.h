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
    /// Under the field, until its text changes: why the text is refused.
    void showRefusal(const QString& reason);

private:
    std::unique_ptr<PropertyInput> m_input;
    /// Why the field's text is refused, after Confirm or when the focus left it; hidden until then.
    class Label* m_refusal = nullptr;
};

} // namespace bv
