/*
 * Joins Qt controls to the object manager: each constructor hands its UID to aObject, sets the
 * initial state, and then connects a Qt signal to the manager's notify under that UID. The
 * constructors do not register the object, so aObjectManager::add has to follow before it can be
 * looked up by UID.
 */
#include "WidgetShell/Controls/CheckBoxWidget.h"
#include "WidgetShell/Controls/LineEditWidget.h"
#include "WidgetShell/Controls/ToolButtonWidget.h"
#include "WidgetShell/uiAPI.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>

namespace wsk {

aToolButtonWidget::aToolButtonWidget(UID uid, UID creator, const QIcon& icon, const QString& text)
    : aObject(otToolButton, uid, creator)
{
    setIcon(icon);
    setText(text);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] { uiAPI::getObjectManager().notify(getUid(), etClicked); });
}

aCheckBoxWidget::aCheckBoxWidget(UID uid, UID creator, const QString& text, bool checked)
    : aObject(otCheckBox, uid, creator)
{
    setText(text);
    setChecked(checked);
    // `clicked` comes only from the user, not from setChecked.
    connect(this, &QCheckBox::clicked, this, [this] { uiAPI::getObjectManager().notify(getUid(), etClicked); });
}

aLineEditWidget::aLineEditWidget(UID uid, UID creator, const QString& text) : aObject(otLineEdit, uid, creator)
{
    setText(text);
    // textEdited, unlike textChanged, is not emitted by setText, so text set by the program stays
    // unreported.
    connect(this, &QLineEdit::textEdited, this, [this] { uiAPI::getObjectManager().notify(getUid(), etTextChanged); });
}

void aLineEditWidget::setErrorState(bool error)
{
    if (error)
        setInputErrorStateProperty();
    else
        unsetInputErrorStateProperty();
}

aNiceLineEditWidget::aNiceLineEditWidget(UID uid, UID creator, const QString& label, const QString& text)
    : aObject(otNiceLineEdit, uid, creator), m_label(new QLabel(label)), m_edit(new bv::LineEdit)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both children were made without a parent; adding them to this widget's layout gives them
    // one, so they are deleted with it.
    layout->addWidget(m_label);
    layout->addWidget(m_edit, 1);
    m_edit->setText(text);
    connect(m_edit, &QLineEdit::textEdited, this,
            [this] { uiAPI::getObjectManager().notify(getUid(), etTextChanged); });
}

QString aNiceLineEditWidget::text() const
{
    return m_edit->text();
}

void aNiceLineEditWidget::setText(const QString& text)
{
    // textEdited would stay quiet anyway; the blocker also holds back textChanged from whoever
    // connected to the edit through getLineEdit.
    const QSignalBlocker blocker(m_edit);
    m_edit->setText(text);
}

void aNiceLineEditWidget::setErrorState(bool error)
{
    if (error)
        m_edit->setInputErrorStateProperty();
    else
        m_edit->unsetInputErrorStateProperty();
}

} // namespace wsk
