/*
 * Turns a push button into a small selector whose items are the actions of a menu. A pick from the
 * menu and setCurrentIndex both end in choose, which stores the item's data, shows its text and
 * signals; setText alone does neither the first nor the last. Texts and fonts are kept here, and
 * updateDisplayText passes the fitting pair on to PushButton.
 */
#include "BVWidgets/Controls/ComboButton.h"

#include "BVCore/Logging/Log.h"

#include <QAction>
#include <QMenu>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace bv {

ComboButton::ComboButton(const QString& text, const QStringList& items, QWidget* parent)
    : PushButton(parent), m_menu(new QMenu(this)), m_text(text), m_placeholderFont(font()), m_font(font())
{
    setObjectName("BV_ComboButton");
    setMenu(m_menu);
    setFocusPolicy(Qt::NoFocus);
    m_placeholderFont.setStyle(QFont::StyleItalic);
    setItems(items);
    updateDisplayText();

    connect(m_menu, &QMenu::triggered, this, &ComboButton::slotActionTriggered);
    connect(m_menu, &QMenu::aboutToShow, this, &ComboButton::setSelectedProperty);
    connect(m_menu, &QMenu::aboutToHide, this, &ComboButton::unsetSelectedProperty);
}

void ComboButton::addItem(const QString& text, const QVariant& data)
{
    m_menu->addAction(text)->setData(data);
}

void ComboButton::setItems(const QStringList& items)
{
    clear();
    for (const QString& item : items)
        addItem(item);
}

void ComboButton::clear()
{
    // This deletes the actions that addItem had the menu create, so no pointer to an item may be
    // kept across the call.
    m_menu->clear();
}

void ComboButton::setCurrentIndex(int index)
{
    // An index out of range, negative or too large, yields null here; it is logged and the current
    // choice stays.
    if (const QAction* item = m_menu->actions().value(index))
        choose(*item);
    else
        BV_LOG_ERROR("Invalid index for ComboButton: " + std::to_string(index));
}

// Compares whole texts and returns the lowest match. With the items "Red" and "red", a search for
// "red" gives 1 when case matters and 0 when it does not.
int ComboButton::getFirstMatchingIndex(const QString& text, Qt::CaseSensitivity sensitivity) const
{
    const QList<QAction*> items = m_menu->actions();
    for (int index = 0; index < items.size(); ++index) {
        if (items[index]->text().compare(text, sensitivity) == 0)
            return index;
    }
    return -1;
}

void ComboButton::setText(const QString& text)
{
    m_text = text;
    updateDisplayText();
}

void ComboButton::setPlaceholderText(const QString& text)
{
    m_placeholderText = text;
    updateDisplayText();
}

void ComboButton::setFont(const QFont& font)
{
    m_font = font;
    updateDisplayText();
}

void ComboButton::setPlaceholderFont(const QFont& font)
{
    m_placeholderFont = font;
    updateDisplayText();
}

void ComboButton::updateDisplayText()
{
    // The calls name PushButton because this class's own setText and setFont call this method and
    // would recurse without end.
    PushButton::setText(m_text.isEmpty() ? m_placeholderText : m_text);
    PushButton::setFont(m_text.isEmpty() ? m_placeholderFont : m_font);
}

void ComboButton::paintEvent(QPaintEvent* /*event*/)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QStylePainter painter(this);
    // Drawn while the option still has its menu flag, from which the style knows to draw the menu
    // indicator.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // Qt 6.4 ignores the style sheet's padding on a button with a menu, so the text is placed as if there were none.
    option.features.setFlag(QStyleOptionButton::HasMenu, false);
    option.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

void ComboButton::slotActionTriggered(QAction* action)
{
    // Texts are compared, not data: picking the text already shown changes nothing and sends no
    // signal.
    if (action->text() != m_text)
        choose(*action);
}

void ComboButton::choose(const QAction& item)
{
    // Data and text are both in place before the signal, so a connected slot reads the new choice.
    m_currentUserData = item.data();
    setText(item.text());
    Q_EMIT selectedItemChanged();
}

} // namespace bv
