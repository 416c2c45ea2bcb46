/*
 * Lets the user type or pick a configuration name and delete names from a list. A selected entry
 * is copied into the name field, and an accepted dialog leaves its result there for getNewName.
 * Deletions change only the list, so a caller learns of them through getConfigurationNames. Save
 * checks for an empty name, then an unacceptable one, then one already in use; a failed check
 * leaves the dialog open.
 */
#include "BVToolkit/Logging/LogVisualizerColumnWidthSaveDialog.h"

#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Text/BasicValidator.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QToolTip>
#include <QVBoxLayout>

LogVisualizerColumnWidthSaveDialog::LogVisualizerColumnWidthSaveDialog(const QStringList& names, QWidget* parent)
    : bv::Dialog(parent), m_list(new QListWidget), m_name(new bv::LineEdit)
{
    setWindowTitle("Save Column Width Configuration");
    setWindowIcon(bv::IconManager::getApplicationIcon());
    resize(400, 300);
    m_list->addItems(names);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this policy the list would not emit customContextMenuRequested.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // A letter first, a letter, digit or underscore last, and blanks only inside.
    auto* validator = new bv::BasicValidator;
    // setValidator does not take ownership, so the field is made the parent and deletes the
    // validator with itself.
    validator->setParent(m_name);
    m_name->setValidator(validator);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new bv::Label("Existing Configurations:"));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new bv::Label("New Name:"));
    row->addWidget(m_name, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new bv::PushButton("Save");
    auto* cancel = new bv::PushButton("Cancel");
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &LogVisualizerColumnWidthSaveDialog::slotSave);
    connect(cancel, &QPushButton::clicked, this, &LogVisualizerColumnWidthSaveDialog::closeCancel);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            &LogVisualizerColumnWidthSaveDialog::slotItemSelectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &LogVisualizerColumnWidthSaveDialog::slotItemDoubleClicked);
    connect(m_list, &QListWidget::customContextMenuRequested, this,
            &LogVisualizerColumnWidthSaveDialog::slotContextMenuRequested);
}

QStringList LogVisualizerColumnWidthSaveDialog::getConfigurationNames() const
{
    QStringList names;
    for (int i = 0; i < m_list->count(); ++i) {
        names.append(m_list->item(i)->text());
    }
    return names;
}

QString LogVisualizerColumnWidthSaveDialog::getNewName() const
{
    return m_name->text();
}

void LogVisualizerColumnWidthSaveDialog::slotSave()
{
    const QString name = m_name->text();
    if (name.isEmpty()) {
        QToolTip::showText(m_name->mapToGlobal(m_name->rect().bottomLeft()),
                           "Please provide a name for the configuration");
        return;
    }
    // A name taken from the list or set by a caller has not passed the validator.
    if (!m_name->hasAcceptableInput()) {
        QToolTip::showText(m_name->mapToGlobal(m_name->rect().bottomLeft()),
                           "A name begins with a letter and ends with a letter, a digit or an underscore");
        return;
    }
    // Case is ignored: typing "wide" when "Wide" is listed leads to the question. getNewName still
    // returns the name as typed.
    const bool exists = getConfigurationNames().contains(name, Qt::CaseInsensitive);
    // Anything but Yes, including closing the box, goes back to the dialog with the name still in
    // the field.
    if (exists && QMessageBox::question(
                      this, "Overwrite existing configuration?",
                      "A configuration with the name \"" + name + "\" already exists. Do you want to overwrite it?",
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes) {
        return;
    }
    closeOk();
}

void LogVisualizerColumnWidthSaveDialog::slotItemDoubleClicked(QListWidgetItem* item)
{
    // The double click itself counts as the choice of an existing name, so this path does not pass
    // through slotSave and its question.
    m_name->setText(item->text());
    closeOk();
}

void LogVisualizerColumnWidthSaveDialog::slotItemSelectionChanged()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // When the selection becomes empty, the name in the field is left alone.
    if (!selected.isEmpty()) {
        m_name->setText(selected.first()->text());
    }
}

void LogVisualizerColumnWidthSaveDialog::deleteName(QListWidgetItem* item)
{
    // takeItem only detaches the item and hands it to the caller, who has to delete it.
    delete m_list->takeItem(m_list->row(item));
}

void LogVisualizerColumnWidthSaveDialog::slotContextMenuRequested(const QPoint& position)
{
    // The position is relative to the viewport, which is what itemAt expects; the menu needs it in
    // screen coordinates.
    QListWidgetItem* item = m_list->itemAt(position);
    if (!item) {
        return;
    }
    QMenu menu;
    QAction* remove = menu.addAction("Delete");
    // A dismissed menu returns null, which does not equal the action, so nothing is deleted.
    if (menu.exec(m_list->viewport()->mapToGlobal(position)) == remove) {
        deleteName(item);
    }
}
