/*
 * Offers a choice of texts, each with a handling type, in a menu button or an editable combo box.
 * Setup chooses the widget and fills it with signals blocked; the options are then kept only in
 * the widget and read back by getOptions(). User changes meet in slotTextInputChanged(), which
 * compares the shown text with m_currentText, stores text and handling, and then reports. The
 * take-back of the combo box restores the display from that same stored text.
 */
#include "BVWidgets/PropertyInputs/PropertyInputStringList.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"

#include <QMenu>

namespace bv {

namespace {

const PropertyInputFactoryRegistrar<PropertyInputStringList>
    stringListInputRegistrar(PropertyStringList::propertyTypeString());

} // namespace

PropertyInputStringList::PropertyInputStringList(QWidget* parent) : m_parentWidget(parent)
{
    useComboButton();
}

void PropertyInputStringList::addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator)
{
    json::Writer(object, allocator).add(name, getCurrentText().toStdString());
}

QVariant PropertyInputStringList::getCurrentValue() const
{
    return getCurrentText();
}

std::unique_ptr<Property> PropertyInputStringList::createPropertyConfiguration() const
{
    auto property = std::make_unique<PropertyStringList>(data());
    // Which widget exists decides the flag: only the combo box accepts texts outside the options.
    property->setPropertyFlag(PropertyBase::AllowCustomValues, bool(m_comboBox));
    property->setOptions(getOptions());
    property->setCurrent(getCurrentText().toStdString());
    property->setCurrentValueHandlingType(m_currentHandling);
    return property;
}

bool PropertyInputStringList::setupFromConfiguration(const Property* configuration)
{
    const auto* property = beginSetup<PropertyStringList>(configuration);
    if (!property)
        return false;

    m_currentText = QString::fromStdString(property->getCurrent());
    m_currentHandling = property->getCurrentValueHandlingType();
    if (allowsCustomValues())
        useComboBox();
    else
        useComboButton();

    // Must follow the choice of widget, which may replace the old one; a blocker on that one would
    // let the new widget report its filling as edits.
    const QSignalBlocker silence(getActiveWidget());
    const auto fill = [property](auto& choice) {
        choice.clear();
        // The handling travels as an int in the item's data; getOptions() and
        // slotTextInputChanged() cast it back.
        for (const auto& [text, handling] : property->getOptions())
            choice.addItem(QString::fromStdString(text), static_cast<int>(handling));
    };
    const QString shownText = getTextToShow(m_currentText);
    if (m_comboBox) {
        fill(*m_comboBox.get());
        // Were the first option left current, picking it would go unnoticed.
        m_comboBox->setCurrentIndex(m_comboBox->findText(shownText));
    } else {
        fill(*m_comboButton.get());
        // The button finds its entry by the handling type, not by the text as the combo box does.
        m_comboButton->setCurrentUserData(static_cast<int>(m_currentHandling));
    }
    // Has to come last: for a custom text such as "abc", findText() gives -1, and setting that
    // index empties the line.
    setCurrentText(shownText);
    getActiveWidget()->setEnabled(!isReadOnly());
    updateToolTip();
    return true;
}

// Changes the display only. The stored text and handling stay as they were, so the next
// slotTextInputChanged() still compares with the old text.
void PropertyInputStringList::setCurrentText(const QString& text)
{
    if (m_comboBox)
        m_comboBox->setCurrentText(text);
    else
        m_comboButton->setText(text);
}

QStringList PropertyInputStringList::getPossibleSelection() const
{
    QStringList texts;
    for (const auto& option : getOptions())
        texts.append(QString::fromStdString(option.first));
    return texts;
}

void PropertyInputStringList::slotTextInputChanged()
{
    const QString text = getCurrentText();
    if (!isNewText(text, m_currentText))
        return;

    // A text that is no option has no data, which reads as a plain value.
    const QVariant handling =
        m_comboBox ? m_comboBox->itemData(m_comboBox->findText(text)) : m_comboButton->getCurrentUserData();
    // Both members are updated before the report, so that code reached from it sees the new state
    // and a following focus loss compares with the new text.
    m_currentText = text;
    m_currentHandling = static_cast<Handling>(handling.toInt());
    slotValueChanged();
}

QWidget* PropertyInputStringList::getActiveWidget() const
{
    return m_comboBox ? static_cast<QWidget*>(m_comboBox.get()) : m_comboButton.get();
}

std::vector<PropertyStringList::Option> PropertyInputStringList::getOptions() const
{
    std::vector<PropertyStringList::Option> options;
    const auto add = [&options](const QString& text, const QVariant& handling) {
        options.emplace_back(text.toStdString(), static_cast<Handling>(handling.toInt()));
    };
    // The widget's order is kept, so a configuration made from this input lists the options as
    // they were filled in.
    if (m_comboBox) {
        for (int index = 0; index < m_comboBox->count(); ++index)
            add(m_comboBox->itemText(index), m_comboBox->itemData(index));
    } else {
        for (const QAction* action : m_comboButton->menu()->actions())
            add(action->text(), action->data());
    }
    return options;
}

void PropertyInputStringList::useComboBox()
{
    if (m_comboBox)
        return;
    // The old widget goes first, which keeps at most one alive; the accessors decide by testing
    // m_comboBox.
    m_comboButton.reset();
    auto* box = new ComboBox(m_parentWidget);
    m_comboBox.reset(box);
    box->setEditable(true);
    // By default Return would add a typed text to the items, and getOptions() would then pass it
    // on as a regular option.
    box->setInsertPolicy(QComboBox::NoInsert);
    auto* line = new LineEdit(box);
    box->setLineEdit(line);
    line->setTakeBack([this] { return getCurrentText() != getTextToShow(m_currentText); },
                      [this, box] {
                          // Restoring the index emits currentIndexChanged, which would otherwise
                          // run slotTextInputChanged() halfway through the take-back.
                          const QSignalBlocker silence(box);
                          const QString shown = getTextToShow(m_currentText);
                          box->setCurrentIndex(box->findText(shown));
                          setCurrentText(shown);
                      });
    // Picking an entry, pressing Return and leaving the box each confirm, while single keystrokes
    // do not. One edit can trigger several of these, hence the comparison in the slot.
    connect(box, &ComboBox::currentIndexChanged, this, &PropertyInputStringList::slotTextInputChanged);
    connect(box, &ComboBox::returnPressed, this, &PropertyInputStringList::slotTextInputChanged);
    connect(box, &ComboBox::focusLost, this, &PropertyInputStringList::slotTextInputChanged);
}

void PropertyInputStringList::useComboButton()
{
    if (m_comboButton)
        return;
    m_comboBox.reset();
    m_comboButton.reset(new ComboButton(m_parentWidget));
    connect(m_comboButton.get(), &ComboButton::selectedItemChanged, this,
            &PropertyInputStringList::slotTextInputChanged);
}

} // namespace bv
