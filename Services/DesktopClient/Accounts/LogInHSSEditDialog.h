#pragma once

#include "BVWidgets/Dialogs/Dialog.h"
#include "DesktopClient/Accounts/LogInHSSEntry.h"

#include <QHeaderView>
#include <QObject>
#include <list>
#include <memory>
#include <vector>

class QTableWidget;
class QTableWidgetItem;
class LogInHSSEditDialog;

namespace bv {
class ComboButton;
class LineEdit;
} // namespace bv

/// How the login dialog shows an entry: "Local (127.0.0.1:8091)", with " (SSO)" before the last parenthesis for
/// single sign-on.
QString hubSessionServiceDisplayText(const LogInHSSEntry& entry);

/// Hosts are "localhost" or dotted IPv4 addresses, since the servers' certificates name their addresses.
bool isHubSessionServiceUrlValid(const QString& url);
bool isHubSessionServicePortValid(const QString& port);

/// One row of the editor: the fields of one entry and its delete cell.
class LogInHSSEditDialogEntry : public QObject {
    Q_OBJECT

public:
    LogInHSSEditDialogEntry(const LogInHSSEntry& entry, LogInHSSEditDialog& dialog);

    int getRow() const { return m_row; }
    void setRow(int row) { m_row = row; }
    bool isChanged() const { return m_changed; }

    bool isUrlValid() const;
    bool isPortValid() const;
    bool isNameValid() const;
    bool isEmpty() const;
    LogInHSSEntry toEntry() const;
    void updateErrorStates();

    /// Takes the row's widgets out of the table and deletes them.
    void removeFromTable();

public Q_SLOTS:
    void slotDataChanged();
    void slotDeleteItem(QTableWidgetItem* item);

private:
    LogInHSSEditDialog& m_dialog;
    int m_row = 0;
    bool m_changed = false;
    bv::LineEdit* m_name;
    bv::LineEdit* m_url;
    bv::LineEdit* m_port;
    bv::ComboButton* m_loginType;
    QTableWidgetItem* m_deleteItem;
};

/// Gives every column but the delete column room for its placeholder.
class LogInHSSEditDialogTableHeader : public QHeaderView {
public:
    explicit LogInHSSEditDialogTableHeader(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

/// The editor of the known hub session services. The caller reads getEntries after the result Ok.
class LogInHSSEditDialog : public bv::Dialog {
    Q_OBJECT

public:
    LogInHSSEditDialog(const std::vector<LogInHSSEntry>& entries, QWidget* parent = nullptr);
    ~LogInHSSEditDialog() override;

    /// Those of the complete and valid rows, in table order.
    std::vector<LogInHSSEntry> getEntries() const;

    QTableWidget* getTable() const { return m_table; }
    int getRowCount() const { return static_cast<int>(m_rows.size()); }
    LogInHSSEditDialogEntry& getRowEntry(int row) const { return *m_rows.at(static_cast<size_t>(row)); }

public Q_SLOTS:
    void slotAdd();
    void slotSave();
    void slotDeleteEntry(int row);

private:
    void addRow(const LogInHSSEntry& entry);

    bool m_modified = false;
    QTableWidget* m_table;
    std::vector<std::unique_ptr<LogInHSSEditDialogEntry>> m_rows;
};
