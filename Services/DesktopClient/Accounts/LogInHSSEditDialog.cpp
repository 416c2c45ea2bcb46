#include "DesktopClient/Accounts/LogInHSSEditDialog.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Controls/ComboButton.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Style/IconManager.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { NameColumn, UrlColumn, PortColumn, LoginTypeColumn, DeleteColumn, ColumnCount };

/// A signed 32-bit integer with nothing but white space after it; leading white space and a sign are accepted.
std::optional<int> readWholeInteger(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const int value = trimmed.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString loginTypeText(bv::LoginType type)
{
    return QString::fromStdString(bv::toString(type));
}

} // namespace

QString hubSessionServiceDisplayText(const LogInHSSEntry& entry)
{
    QString text = entry.getName() + " (" + entry.getUrl() + ":" + entry.getPort();
    if (entry.getLoginType() == bv::LoginType::SingleSignOn)
        text += " (SSO)";
    else if (entry.getLoginType() != bv::LoginType::UsernamePassword)
        BV_LOG_AS("LogInHSSEntry::getDisplayText", bv::ERROR_LOG,
                  "Unknown login type (" << static_cast<int>(entry.getLoginType()) << ")");
    return text + ")";
}

bool isHubSessionServiceUrlValid(const QString& url)
{
    if (url == "localhost")
        return true;
    if (url.size() <= 6)
        return false;
    const QStringList parts = url.split('.', Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        const std::optional<int> value = readWholeInteger(part);
        if (!value || *value < 0 || *value > 255)
            return false;
    }
    return true;
}

bool isHubSessionServicePortValid(const QString& port)
{
    const std::optional<int> value = readWholeInteger(port);
    return !port.isEmpty() && value && *value >= 0 && *value <= 65535;
}

LogInHSSEditDialogEntry::LogInHSSEditDialogEntry(const LogInHSSEntry& entry, LogInHSSEditDialog& dialog)
    : m_dialog(dialog)
{
    QTableWidget& table = *dialog.getTable();
    m_row = table.rowCount();
    table.insertRow(m_row);

    const auto makeEdit = [&](const QString& text, int minimumWidth, const QString& placeholder,
                              const QString& toolTip) {
        auto* edit = new bv::LineEdit(text);
        edit->setMinimumWidth(minimumWidth);
        edit->setPlaceholderText(placeholder);
        edit->setToolTip(toolTip);
        edit->setFocusPolicy(Qt::NoFocus);
        connect(edit, &bv::LineEdit::leftMouseButtonPressed, edit, &bv::LineEdit::setInputFocus);
        connect(edit, &QLineEdit::textChanged, this, &LogInHSSEditDialogEntry::slotDataChanged);
        return edit;
    };
    m_name = makeEdit(entry.getName(), 180, "Name (e.g. Local)", "Name (e.g. Local).");
    m_url =
        makeEdit(entry.getUrl(), 150, "Session Service URL (e.g. 127.0.0.1)", "Session Service URL (e.g. 127.0.0.1).");
    m_port = makeEdit(entry.getPort(), 150, "Session Service Port (e.g. 8091)", "Session Service Port (e.g. 8091)");

    m_loginType =
        new bv::ComboButton(loginTypeText(entry.getLoginType()), {loginTypeText(bv::LoginType::UsernamePassword),
                                                                  loginTypeText(bv::LoginType::SingleSignOn)});
    m_loginType->setToolTip("The login method to use for the specified Hub Session Service.");
    m_loginType->setFocusPolicy(Qt::NoFocus);
    connect(m_loginType, &bv::ComboButton::selectedItemChanged, this, &LogInHSSEditDialogEntry::slotDataChanged);

    m_deleteItem = new QTableWidgetItem(bv::IconManager::getIcon("Table/Delete.png"), {});
    m_deleteItem->setFlags(m_deleteItem->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
    m_deleteItem->setToolTip("Remove this entry");

    table.setCellWidget(m_row, NameColumn, m_name);
    table.setCellWidget(m_row, UrlColumn, m_url);
    table.setCellWidget(m_row, PortColumn, m_port);
    table.setCellWidget(m_row, LoginTypeColumn, m_loginType);
    table.setItem(m_row, DeleteColumn, m_deleteItem);
    connect(&table, &QTableWidget::itemPressed, this, &LogInHSSEditDialogEntry::slotDeleteItem);

    updateErrorStates();
}

bool LogInHSSEditDialogEntry::isUrlValid() const
{
    return isHubSessionServiceUrlValid(m_url->text());
}

bool LogInHSSEditDialogEntry::isPortValid() const
{
    return isHubSessionServicePortValid(m_port->text());
}

bool LogInHSSEditDialogEntry::isNameValid() const
{
    return !m_name->text().isEmpty();
}

bool LogInHSSEditDialogEntry::isEmpty() const
{
    return m_name->text().isEmpty() && m_url->text().isEmpty() && m_port->text().isEmpty();
}

LogInHSSEntry LogInHSSEditDialogEntry::toEntry() const
{
    LogInHSSEntry entry(m_name->text(), m_url->text(), m_port->text());
    entry.setLoginType(bv::stringToLoginType(m_loginType->getText().toStdString()));
    return entry;
}

void LogInHSSEditDialogEntry::updateErrorStates()
{
    const auto mark = [](bv::LineEdit* edit, bool valid) {
        if (valid)
            edit->unsetInputErrorStateProperty();
        else
            edit->setInputErrorStateProperty();
    };
    mark(m_url, isUrlValid());
    mark(m_port, isPortValid());
    mark(m_name, isNameValid());
}

void LogInHSSEditDialogEntry::removeFromTable()
{
    QTableWidget& table = *m_dialog.getTable();
    disconnect(&table, nullptr, this, nullptr);
    for (int column = NameColumn; column <= LoginTypeColumn; column++) {
        QWidget* widget = table.cellWidget(m_row, column);
        table.removeCellWidget(m_row, column);
        delete widget;
    }
    delete table.takeItem(m_row, DeleteColumn);
    table.removeRow(m_row);
}

void LogInHSSEditDialogEntry::slotDataChanged()
{
    updateErrorStates();
    m_changed = true;
}

void LogInHSSEditDialogEntry::slotDeleteItem(QTableWidgetItem* item)
{
    // The table is still delivering the press, so it must not lose the row yet.
    if (item == m_deleteItem)
        QMetaObject::invokeMethod(&m_dialog, "slotDeleteEntry", Qt::QueuedConnection, Q_ARG(int, m_row));
}

QSize LogInHSSEditDialogTableHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (logicalIndex != DeleteColumn)
        size.setWidth(std::max(size.width(), 220));
    return size;
}

LogInHSSEditDialog::LogInHSSEditDialog(const std::vector<LogInHSSEntry>& entries, QWidget* parent)
    : bv::Dialog(parent), m_table(new QTableWidget(0, ColumnCount))
{
    setWindowTitle("Edit Hub Session Services");
    setWindowIcon(bv::IconManager::getApplicationIcon());
    setMinimumSize(800, 300);
    resize(1000, 400);

    auto* layout = new QVBoxLayout(this);
    auto* topRow = new QHBoxLayout;
    auto* add = new bv::PushButton("Add");
    topRow->addStretch(1);
    topRow->addWidget(add);
    layout->addLayout(topRow);
    layout->addWidget(m_table, 1);
    auto* bottomRow = new QHBoxLayout;
    auto* save = new bv::PushButton("Save");
    auto* cancel = new bv::PushButton("Cancel");
    bottomRow->addStretch(1);
    bottomRow->addWidget(save);
    bottomRow->addWidget(cancel);
    layout->addLayout(bottomRow);

    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setHorizontalHeader(new LogInHSSEditDialogTableHeader(m_table));
    const QStringList labels{"Name", "URL", "Port", "Login Type", ""};
    for (int column = 0; column < ColumnCount; column++) {
        auto* item = new QTableWidgetItem(labels[column]);
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
        m_table->setHorizontalHeaderItem(column, item);
        m_table->horizontalHeader()->setSectionResizeMode(column, column == NameColumn ? QHeaderView::Stretch
                                                                                       : QHeaderView::ResizeToContents);
    }

    for (const LogInHSSEntry& entry : entries)
        addRow(entry);
    if (entries.empty())
        addRow({});

    connect(add, &QPushButton::clicked, this, &LogInHSSEditDialog::slotAdd);
    connect(save, &QPushButton::clicked, this, &LogInHSSEditDialog::slotSave);
    connect(cancel, &QPushButton::clicked, this, &LogInHSSEditDialog::closeCancel);
}

LogInHSSEditDialog::~LogInHSSEditDialog() = default;

void LogInHSSEditDialog::addRow(const LogInHSSEntry& entry)
{
    m_rows.push_back(std::make_unique<LogInHSSEditDialogEntry>(entry, *this));
}

std::vector<LogInHSSEntry> LogInHSSEditDialog::getEntries() const
{
    std::vector<LogInHSSEntry> entries;
    for (const auto& row : m_rows)
        if (row->isUrlValid() && row->isPortValid() && row->isNameValid())
            entries.push_back(row->toEntry());
    return entries;
}

void LogInHSSEditDialog::slotAdd()
{
    m_modified = true;
    addRow({});
}

void LogInHSSEditDialog::slotSave()
{
    const bool changed =
        m_modified || std::any_of(m_rows.begin(), m_rows.end(), [](const auto& row) { return row->isChanged(); });
    if (!changed) {
        closeCancel();
        return;
    }
    for (const auto& row : m_rows) {
        if (row->isEmpty())
            continue;
        if (!row->isUrlValid() || !row->isPortValid() || !row->isNameValid()) {
            QMessageBox box(QMessageBox::Warning, "Invalid Input",
                            "Invalid input at entry #" + QString::number(row->getRow() + 1) +
                                ".Please adjust or remove the entry before saving.",
                            QMessageBox::Ok, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
            box.exec();
            return;
        }
    }
    closeOk();
}

void LogInHSSEditDialog::slotDeleteEntry(int row)
{
    m_modified = true;
    if (row < 0 || row >= getRowCount())
        return;
    m_rows[static_cast<size_t>(row)]->removeFromTable();
    m_rows.erase(m_rows.begin() + row);
    for (size_t index = 0; index < m_rows.size(); index++)
        m_rows[index]->setRow(static_cast<int>(index));
    if (m_rows.empty())
        addRow({});
}
