/*
 * Lists services in a sortable table, with one row for each distinct combination of name, URL, ID
 * and process ID. The table is the only store: appendServiceInfo compares new data with the cell
 * texts of the rows present, so clearing the table also forgets which services were seen. A double
 * click reads the row back from its cells and either copies the URL or opens the detail dialog.
 */
#include "BVToolkit/Logging/LogServiceDebugInfo.h"

#include "BVToolkit/Logging/LogServiceDebugInfoDialog.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Tables/Table.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

void reportInfo(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    bvtoolkit::api::getGlobalInterface()->log("Service Info Viewer", type, text);
}

} // namespace

LogServiceDebugInfo::LogServiceDebugInfo() : m_root(new QWidget), m_table(new bv::Table(0, 5))
{
    auto* layout = new QVBoxLayout(m_root);
    m_table->setHorizontalHeaderLabels({"Name", "URL", "ID", "PID", "Info"});
    m_table->verticalHeader()->hide();
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setSortIndicatorClearable(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    for (int column = 0; column < 4; ++column) {
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    m_table->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    layout->addWidget(m_table, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* clear = new bv::PushButton("Clear");
    row->addWidget(clear);
    layout->addLayout(row);
    connect(clear, &QPushButton::clicked, this, &LogServiceDebugInfo::slotClear);
    connect(m_table, &QTableWidget::itemDoubleClicked, this, &LogServiceDebugInfo::slotItemDoubleClicked);
}

LogServiceDebugInfo::~LogServiceDebugInfo()
{
    // The layout made the table and the button children of the root widget, so they go with it.
    delete m_root;
}

void LogServiceDebugInfo::appendServiceInfo(const bv::ServiceDebugInformation& information)
{
    // These texts are both the first four cells and the key of the duplicate search. An ID of 0
    // becomes an empty cell, while a process ID of 0 would read "0".
    const QStringList texts = {
        QString::fromStdString(information.getServiceName()), QString::fromStdString(information.getServiceUrl()),
        information.getServiceID() == 0 ? QString() : QString::number(information.getServiceID()),
        QString::number(information.getProcessID())};
    for (int row = 0; row < m_table->rowCount(); ++row) {
        bool same = true;
        for (int column = 0; column < 4 && same; ++column) {
            same = m_table->item(row, column)->text() == texts[column];
        }
        // The additional information is no part of the comparison, so a repeated report with other
        // details leaves the first row as it was.
        if (same) {
            reportInfo(bvtoolkit::APIInterface::Warning,
                       "Duplicate service information received: " + QString::fromStdString(information.toJson()));
            return;
        }
    }
    // With sorting on, a filled cell in the sort column could move the row at once, and the cells
    // set after it would land in another row.
    m_table->setSortingEnabled(false);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    for (int column = 0; column < 4; ++column) {
        m_table->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    m_table->setItem(row, 4, new QTableWidgetItem(QString::fromStdString(information.getAdditionalInformationJson())));
    // Sorts the new row into place if a sort column is chosen.
    m_table->setSortingEnabled(true);
}

void LogServiceDebugInfo::slotClear()
{
    m_table->setRowCount(0);
}

void LogServiceDebugInfo::slotItemDoubleClicked(QTableWidgetItem* item)
{
    const int row = item->row();
    QStringList texts;
    for (int column = 0; column < 5; ++column) {
        texts.append(m_table->item(row, column)->text());
    }
    if (item->column() == 1) {
        QApplication::clipboard()->setText(texts[1]);
        reportInfo(bvtoolkit::APIInterface::Information,
                   "Copied URL of service \"" + texts[0] + "\" to clipboard: " + texts[1]);
        return;
    }
    LogServiceDebugInfoDialog dialog(texts[0], texts[1], texts[2], texts[3], texts[4], m_root);
    dialog.showDialog();
}
