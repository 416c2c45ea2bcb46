#include "BVToolkit/Logging/LogServiceDebugInfo.h"

#include "BVToolkitAPI/APIInterface.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

void reportInfo(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    bvtoolkit::api::getGlobalInterface()->log("Service Info Viewer", type, text);
}

} // namespace

LogServiceDebugInfo::LogServiceDebugInfo() : m_root(new QWidget), m_table(new QTableWidget(0, 5))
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
    auto* clear = new QPushButton("Clear");
    row->addWidget(clear);
    layout->addLayout(row);
    connect(clear, &QPushButton::clicked, this, &LogServiceDebugInfo::slotClear);
    connect(m_table, &QTableWidget::itemDoubleClicked, this, &LogServiceDebugInfo::slotItemDoubleClicked);
}

LogServiceDebugInfo::~LogServiceDebugInfo()
{
    delete m_root;
}

void LogServiceDebugInfo::appendServiceInfo(const bv::ServiceDebugInformation& information)
{
    const QStringList texts = {
        QString::fromStdString(information.getServiceName()), QString::fromStdString(information.getServiceUrl()),
        information.getServiceID() == 0 ? QString() : QString::number(information.getServiceID()),
        QString::number(information.getProcessID())};
    for (int row = 0; row < m_table->rowCount(); ++row) {
        bool same = true;
        for (int column = 0; column < 4 && same; ++column) {
            same = m_table->item(row, column)->text() == texts[column];
        }
        if (same) {
            reportInfo(bvtoolkit::APIInterface::Warning,
                       "Duplicate service information received: " + QString::fromStdString(information.toJson()));
            return;
        }
    }
    m_table->setSortingEnabled(false);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    for (int column = 0; column < 4; ++column) {
        m_table->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    m_table->setItem(row, 4, new QTableWidgetItem(QString::fromStdString(information.getAdditionalInformationJson())));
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
        reportInfo(bvtoolkit::APIInterface::Information, "Copied URL of service " + texts[0] + " to clipboard");
        return;
    }
    QDialog dialog(m_root);
    dialog.setWindowTitle("Service Information - " + texts[0]);
    dialog.resize(400, 600);
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    const char* labels[] = {"Name:", "URL:", "ID:", "PID:"};
    for (int i = 0; i < 4; ++i) {
        auto* field = new QLineEdit(texts[i]);
        field->setReadOnly(true);
        form->addRow(labels[i], field);
    }
    layout->addLayout(form);
    auto* info = new QPlainTextEdit;
    info->setReadOnly(true);
    info->setPlaceholderText("No additional information available");
    const QJsonDocument document = QJsonDocument::fromJson(texts[4].toUtf8());
    info->setPlainText(texts[4].isEmpty() ? QString()
                       : document.isNull() ? texts[4]
                                           : QString::fromUtf8(document.toJson(QJsonDocument::Indented)));
    layout->addWidget(info, 1);
    auto* close = new QPushButton("Close");
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog.exec();
}
