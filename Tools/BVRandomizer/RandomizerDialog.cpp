/*
 * Lays out a name field with two buttons and closes with Confirm only once the name passes the
 * checks against the owner's lists; until then a tooltip gives the reason and the dialog stays
 * open.
 */
#include "BVRandomizer/RandomizerDialog.h"

#include "BVRandomizer/Randomizer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

RandomizerDialog::RandomizerDialog(const Randomizer& owner, QWidget* parent) : bv::Dialog(parent), m_owner(owner)
{
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    m_nameField = new QLineEdit;
    m_nameField->setPlaceholderText("List name");
    nameRow->addWidget(new QLabel("Name:"));
    nameRow->addWidget(m_nameField, 1);
    auto* buttonRow = new QHBoxLayout;
    auto* confirm = new QPushButton("Confirm");
    auto* cancel = new QPushButton("Cancel");
    buttonRow->addStretch(1);
    buttonRow->addWidget(confirm);
    buttonRow->addWidget(cancel);
    layout->addLayout(nameRow);
    layout->addLayout(buttonRow);
    layout->addStretch(1);
    setWindowTitle("Add list entry");
    connect(confirm, &QPushButton::clicked, this, &RandomizerDialog::slotConfirm);
    connect(cancel, &QPushButton::clicked, this, &RandomizerDialog::slotCancel);
}

QString RandomizerDialog::getName() const
{
    // The text as typed, with any spaces around it. The caller may read it after closing, while
    // the dialog object lives.
    return m_nameField->text();
}

void RandomizerDialog::slotConfirm()
{
    const QString name = m_nameField->text();
    QString visible = name;
    // Spaces and tabs are dropped from a copy, just for the blank test. The lists are searched for
    // the name as typed, so " a" is accepted beside "a".
    visible.remove(' ').remove('\t');
    const QPoint corner = m_nameField->mapToGlobal(m_nameField->rect().bottomLeft());
    if (visible.isEmpty()) {
        QToolTip::showText(corner, "Please provide a name for the list", m_nameField);
    } else if (m_owner.getLists().contains(name)) {
        QToolTip::showText(corner, "A list with the name \"" + name + "\" already exists", m_nameField);
    } else {
        closeDialog(Confirm);
    }
}

void RandomizerDialog::slotCancel()
{
    closeDialog(Cancel);
}
