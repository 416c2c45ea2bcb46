#include "BVWidgets/PropertyDialogs/OnePropertyDialog.h"

#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Inputs/DoubleSpinBox.h"
#include "BVWidgets/Inputs/SpinBox.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace bv {

OnePropertyDialog::OnePropertyDialog(const OnePropertyDialogCfg& config, QWidget* parent) : Dialog(config, parent)
{
    auto* row = new QHBoxLayout;
    if (const Property* property = config.getProperty()) {
        auto* title = new Label(QString::fromStdString(property->getPropertyTitle()), this);
        title->setTextFormat(Qt::PlainText);
        row->addWidget(title);
        m_input = PropertyInputFactory::createInput(property, this);
    }
    if (m_input) {
        row->addWidget(m_input->getQWidget(), 1);
        m_input->focusPropertyInput();
    }

    // The reason under a refused text goes with the next edit of it.
    m_refusal = new Label(this);
    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    // Escape puts the confirmed text back without a textChanged, and what is refused is no longer shown.
    if (auto* line = m_input ? qobject_cast<QLineEdit*>(m_input->getQWidget()) : nullptr) {
        connect(line, &QLineEdit::textChanged, m_refusal, &QWidget::hide);
        if (auto* ours = qobject_cast<LineEdit*>(line))
            connect(ours, &LineEdit::editTakenBack, m_refusal, &QWidget::hide);
    } else if (auto* whole = m_input ? qobject_cast<QSpinBox*>(m_input->getQWidget()) : nullptr) {
        connect(whole, &QSpinBox::textChanged, m_refusal, &QWidget::hide);
        if (auto* ours = qobject_cast<SpinBox*>(whole))
            connect(ours, &SpinBox::inputRefused, this, &OnePropertyDialog::showRefusal);
    } else if (auto* number = m_input ? qobject_cast<QDoubleSpinBox*>(m_input->getQWidget()) : nullptr) {
        connect(number, &QDoubleSpinBox::textChanged, m_refusal, &QWidget::hide);
        if (auto* ours = qobject_cast<DoubleSpinBox*>(number))
            connect(ours, &DoubleSpinBox::inputRefused, this, &OnePropertyDialog::showRefusal);
    }

    auto* confirmButton = new PushButton("Confirm", this);
    confirmButton->setDefault(true);
    // A click leaves the focus in the field, whose refused text would otherwise give way to the value before it.
    confirmButton->setFocusPolicy(Qt::TabFocus);
    connect(confirmButton, &PushButton::clicked, this, &OnePropertyDialog::slotConfirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirmButton);
    generateDefaultButtons({Cancel}, buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_refusal);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void OnePropertyDialog::addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator)
{
    if (m_input)
        m_input->addPropertyInputValueToJson(object, name, allocator);
}

void OnePropertyDialog::slotConfirm()
{
    if (m_input) {
        // A line edit refuses its text only when its edit is finished; a spin box knows its reason at once.
        QString reason = m_input->getInputErrorText();
        if (reason.isEmpty()) {
            m_input->finishEditing();
            reason = m_input->getInputErrorText();
        }
        if (!reason.isEmpty()) {
            showRefusal(reason);
            m_input->focusPropertyInput();
            return;
        }
    }
    closeDialog(dialogFlags().has(DialogCfg::CancelIfUnchanged) && !valueHasChanged() ? Cancel : Ok);
}

void OnePropertyDialog::showRefusal(const QString& reason)
{
    m_refusal->setText(reason);
    m_refusal->show();
    adjustSize();
}

} // namespace bv
