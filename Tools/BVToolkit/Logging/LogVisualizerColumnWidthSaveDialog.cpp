#include "BVToolkit/Logging/LogVisualizerColumnWidthSaveDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <QVBoxLayout>

LogVisualizerColumnWidthSaveDialog::LogVisualizerColumnWidthSaveDialog(const QStringList& names, QWidget* parent)
    : bv::Dialog(parent), m_list(new QListWidget), m_name(new QLineEdit)
{
    setWindowTitle("Save Column Width Configuration");
    resize(400, 300);
    m_list->addItems(names);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // A letter first, a letter, digit or underscore last, and blanks only inside.
    m_name->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z]([A-Za-z0-9_ ]*[A-Za-z0-9_])?"), m_name));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Existing Configurations:"));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("New Name:"));
    row->addWidget(m_name, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton("Save");
    auto* cancel = new QPushButton("Cancel");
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
    const bool exists = getConfigurationNames().contains(name, Qt::CaseInsensitive);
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
    m_name->setText(item->text());
    closeOk();
}

void LogVisualizerColumnWidthSaveDialog::slotItemSelectionChanged()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty()) {
        m_name->setText(selected.first()->text());
    }
}

void LogVisualizerColumnWidthSaveDialog::deleteName(QListWidgetItem* item)
{
    delete m_list->takeItem(m_list->row(item));
}

void LogVisualizerColumnWidthSaveDialog::slotContextMenuRequested(const QPoint& position)
{
    QListWidgetItem* item = m_list->itemAt(position);
    if (!item) {
        return;
    }
    QMenu menu;
    QAction* remove = menu.addAction("Delete");
    if (menu.exec(m_list->viewport()->mapToGlobal(position)) == remove) {
        deleteName(item);
    }
}
