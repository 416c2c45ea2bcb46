/*
 * Edits a text property in a line edit or, for multiline text, in a popup edit, of which one
 * exists at a time. Setup picks the widget, applies the limits and then shows the text with
 * signals blocked. A confirmed edit passes through lclValueChanged(), which stores it in
 * m_currentText before reporting it. That member, not the widget, supplies the JSON and variant
 * values.
 */
#include "BVWidgets/PropertyInputs/PropertyInputString.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"

#include <limits>

namespace bv {

namespace {

const PropertyInputFactoryRegistrar<PropertyInputString> stringInputRegistrar(PropertyString::propertyTypeString());

} // namespace

PropertyInputString::PropertyInputString(QWidget* parent) : m_parentWidget(parent)
{
    // Some widget has to exist from the start, because getActiveWidget() and getShownText() use
    // the popup edit unchecked when there is no line edit.
    useLineEdit();
}

void PropertyInputString::addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator)
{
    json::Writer(object, allocator).add(name, m_currentText.toStdString());
}

QVariant PropertyInputString::getCurrentValue() const
{
    return m_currentText;
}

std::unique_ptr<Property> PropertyInputString::createPropertyConfiguration() const
{
    auto property = std::make_unique<PropertyString>(data());
    const QString placeholder = m_lineEdit ? m_lineEdit->placeholderText() : m_popupEdit->getPlaceholderText();
    property->setPlaceholderText(placeholder.toStdString());
    property->setMaxLength(m_lineEdit ? m_lineEdit->maxLength() : m_popupEdit->getMaxTextLength());
    // Multiline is not stored anywhere; the kind of widget in use tells it.
    property->setMultiline(!m_lineEdit);
    // Takes the text in the widget, which can include an edit that is not confirmed yet, unlike
    // getCurrentValue().
    property->setValue(getShownText().toStdString());
    return property;
}

bool PropertyInputString::setupFromConfiguration(const Property* configuration)
{
    const auto* property = beginSetup<PropertyString>(configuration);
    if (!property)
        return false;

    const QString placeholder = QString::fromStdString(property->getPlaceholderText());
    // Zero or less means no limit: 20 stays 20, but 0 becomes the largest int, as a line edit with
    // a maximum of 0 would accept no text.
    const int maxLength = property->getMaxLength() > 0 ? property->getMaxLength() : std::numeric_limits<int>::max();
    if (property->isMultiline()) {
        usePopupEdit();
        m_popupEdit->setPlaceholderText(placeholder);
        m_popupEdit->setReadOnly(isReadOnly());
        m_popupEdit->setMaxTextLength(maxLength);
    } else {
        useLineEdit();
        m_lineEdit->setPlaceholderText(placeholder);
        m_lineEdit->setReadOnly(isReadOnly());
        m_lineEdit->setMaxLength(maxLength);
    }
    m_currentText = QString::fromStdString(property->getValue());
    // Comes after the length limit, since a line edit cuts its text to the limit in force: with 5
    // left from an earlier property, "abcdefgh" would shrink to "abcde".
    showText(getTextToShow(m_currentText));
    updateToolTip();
    return true;
}

void PropertyInputString::setText(const QString& text)
{
    m_currentText = text;
    showText(text);
}

void PropertyInputString::lclValueChanged()
{
    // Finishing an edit is signalled on leaving the field too, even if nothing was typed, so
    // unchanged text must be filtered out here.
    if (const QString text = getShownText(); !isReadOnly() && isNewText(text, m_currentText)) {
        m_currentText = text;
        slotValueChanged();
    }
}

QWidget* PropertyInputString::getActiveWidget() const
{
    return m_lineEdit ? static_cast<QWidget*>(m_lineEdit.get()) : m_popupEdit.get();
}

void PropertyInputString::showText(const QString& text)
{
    // Without the blocker, setting the text from the program could come back through
    // lclValueChanged() as if the user had edited it.
    const QSignalBlocker silence(getActiveWidget());
    if (m_lineEdit)
        m_lineEdit->setText(text);
    else
        m_popupEdit->setText(text);
}

void PropertyInputString::useLineEdit()
{
    // Keeping a widget that already fits preserves its connection; otherwise the pointer from
    // getQWidget() changes, so callers must fetch it again after a setup.
    if (m_lineEdit)
        return;
    m_popupEdit.reset();
    m_lineEdit.reset(new LineEdit(m_parentWidget));
    m_lineEdit->setFocusPolicy(Qt::ClickFocus);
    // Escape shows the confirmed text again, so that leaving the field later does not store what was taken back.
    m_lineEdit->setTakeBack([this] { return m_lineEdit->text() != getTextToShow(m_currentText); },
                            [this] { showText(getTextToShow(m_currentText)); });
    connect(m_lineEdit.get(), &LineEdit::editingFinished, this, &PropertyInputString::lclValueChanged);
}

void PropertyInputString::usePopupEdit()
{
    if (m_popupEdit)
        return;
    m_lineEdit.reset();
    m_popupEdit.reset(new PopupTextEdit(m_parentWidget));
    connect(m_popupEdit.get(), &PopupTextEdit::textChanged, this, &PropertyInputString::lclValueChanged);
}

} // namespace bv
