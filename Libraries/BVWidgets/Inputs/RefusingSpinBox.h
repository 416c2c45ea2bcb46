#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Inputs/NumberLocale.h"
#include "BVWidgets/Inputs/PendingChange.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolTip>
#include <QValidator>

#include <optional>
#include <string>

namespace bv {

/// What SpinBox and DoubleSpinBox share: a text that is no number of the field stays as typed, is refused with its
/// reason beside it when it is confirmed or the focus leaves, and changes nothing; the value it would have given is
/// never reported. `Box` has `getInputErrorText()`, `ownState()` (what Qt's own validator makes of the text) and the
/// signals `valueChangeCompleted(Value)` and `inputRefused(QString)`.
template <typename Box, typename QtBox, typename Value>
class RefusingSpinBox : public QtBox, public WidgetBase {
public:
    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    void setChangeDelay(int milliseconds) { m_change.setDelay(milliseconds); }

    /// Qt's own would put the nearest end of the range, or another number, in place of the text.
    void fixup(QString&) const override {}

    /// The name by which a refusal names the field, as the property grid names a property: "\"40\" for \"Lifetime\"
    /// lies outside the range 1 to 30". A dialog gives it the label of the field's row.
    void setFieldName(const QString& name) { m_fieldName = name; }
    const QString& getFieldName() const { return m_fieldName; }

protected:
    explicit RefusingSpinBox(QWidget* parent) : QtBox(parent) { this->setLocale(getNumberLocale()); }

    /// From here on, each change of the value is noted, to be reported once for a burst.
    void noteChanges()
    {
        QObject::connect(this, &QtBox::valueChanged, this, [this] { m_change.note(); });
    }

    bool isRefused() const { return box().ownState() != QValidator::Acceptable; }

    /// The beginning of a refusal: the text as typed, and the field that holds it.
    std::string quotedText() const
    {
        std::string quoted = "\"" + this->cleanText().toStdString() + "\" ";
        if (!m_fieldName.isEmpty())
            quoted += "for \"" + m_fieldName.toStdString() + "\" ";
        return quoted;
    }

    /// The number part of a text of the field, without its prefix and suffix.
    QString withoutAffixes(const QString& text) const
    {
        QString number = text;
        if (!this->prefix().isEmpty() && number.startsWith(this->prefix()))
            number.remove(0, this->prefix().size());
        if (!this->suffix().isEmpty() && number.endsWith(this->suffix()))
            number.chop(this->suffix().size());
        return number;
    }

    /// Every text is let in, so that what was typed can be refused with its reason.
    static QValidator::State letIn(QValidator::State state)
    {
        return state == QValidator::Invalid ? QValidator::Intermediate : state;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (!m_editStart)
            m_editStart = this->value();
        const bool confirms = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (confirms && isRefused()) {
            showRefusal(box().getInputErrorText());
            event->accept();
            return;
        }
        m_change.handleKey(*event, [&] {
            const Value before = this->value();
            QtBox::keyPressEvent(event);
            return this->value() != before;
        });
        if (confirms)
            m_editStart.reset();
        // A beginning such as "1" of "12" for a range from 10, "-" or "1e" is refused only when it is confirmed.
        if (isRefused())
            holdValueWhileRefused();
        if (box().ownState() == QValidator::Invalid) {
            showRefusal(box().getInputErrorText());
        } else if (this->property("HasInputError").toBool()) {
            setStyleProperty(this, "HasInputError", false);
        }
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        if (!isRefused()) {
            m_editStart.reset();
            QtBox::focusOutEvent(event);
            m_change.complete();
            return;
        }
        // A refused text stays as typed, marked and with its reason, until it is mended: the value before it in its
        // place would pass for what was typed, and a dialog would take it on Confirm. Qt puts the value's text back
        // when the focus leaves, so the typed one follows. The value stays where the edit began, and nothing is
        // reported.
        QLineEdit* const line = this->lineEdit();
        const QString typed = line->text();
        {
            const QSignalBlocker silence(this);
            this->setValue(m_editStart.value_or(this->value()));
        }
        m_change.cancel();
        m_editStart.reset();
        QtBox::focusOutEvent(event);
        line->setText(typed);
        const QString reason = box().getInputErrorText();
        showRefusal(reason);
        Q_EMIT static_cast<Box*>(this)->inputRefused(reason);
    }

private:
    const Box& box() const { return static_cast<const Box&>(*this); }

    void holdValueWhileRefused()
    {
        // Qt keeps the value of the last text it could read, such as 4 of "40" in a range to 30, and a caller that
        // asks for the value would take it. It stays where the edit began, with the text as typed, and nothing is
        // reported.
        m_change.cancel();
        if (!m_editStart || this->value() == *m_editStart)
            return;
        QLineEdit* const line = this->lineEdit();
        const QString typed = line->text();
        const int cursor = line->cursorPosition();
        {
            const QSignalBlocker silence(this);
            this->setValue(*m_editStart);
        }
        line->setText(typed);
        line->setCursorPosition(cursor);
    }

    void showRefusal(const QString& reason)
    {
        setStyleProperty(this, "HasInputError", true);
        if (this->isVisible())
            QToolTip::showText(this->mapToGlobal(QPoint(0, this->height())), reason, this);
    }

    PendingChange m_change{[this] { Q_EMIT static_cast<Box*>(this)->valueChangeCompleted(this->value()); }};
    /// The value before the keys of the edit under way, which a refused text goes back to; the edit ends when it is
    /// confirmed or the focus leaves.
    std::optional<Value> m_editStart;
    QString m_fieldName;
};

} // namespace bv
