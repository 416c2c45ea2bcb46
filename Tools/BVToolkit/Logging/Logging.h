#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/Tool.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QTimer>

#include <list>
#include <map>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;
class LogFilterProxy;
class LogTableModel;
class LoggingFilterView;
class LogModeSetter;
class LogServiceDebugInfo;

/// The log visualiser: registered at the logger service, it shows the records of the running system in a table with
/// a filter panel, counts warnings and errors, and writes and reads files of records.
class Logging : public QObject, public bvtoolkit::Tool, public bv::ActionHandler {
    Q_OBJECT

public:
    Logging();
    ~Logging() override;

    QString getToolName() const override { return "Logging"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings& settings) override;
    bool prepareToolShutdown(QSettings& settings) override;

    /// Adds records at the end of the table, the oldest going when the limit is reached. Does nothing before runTool.
    void appendLogMessages(std::vector<bv::LogMessage> messages);

    /// The records of a "Log" request: "LogMessages", stamped with the time of arrival, or else "LogMessage". A
    /// record that cannot be read is skipped alone.
    std::string handleLog(bv::JsonDocument& request);

    /// False, with the reason logged, when the file was not written whole; the file is then left as it was.
    bool exportToFile(const QString& path);
    bool importFromFile(const QString& path);

    /// Replaces the table's records with those of a file import.
    void showImportedRecords(std::list<bv::LogMessage> messages);

    /// Registers at the logger service through the connect dialog; while connected, removes the registration.
    void connectToLogger(bool autoConnect);
    bool disconnectFromLogger();

    // For tests and the benchmark.
    LogTableModel* getModel() const { return m_model; }
    LoggingFilterView* getFilterView() const { return m_filterView; }
    LogServiceDebugInfo* getServiceInfo() const { return m_serviceInfo; }
    QTableView* getTable() const { return m_table; }
    int getWarningCount() const { return m_warningCount; }
    int getErrorCount() const { return m_errorCount; }
    const QString& getLoggerUrl() const { return m_loggerUrl; }
    int visibleRowCount() const;
    QString getCountText() const;
    QCheckBox* getIgnoreOption() const { return m_ignoreOption; }
    QCheckBox* getConvertOption() const { return m_convertOption; }

public Q_SLOTS:
    void slotClear();
    void slotClearAll();
    void slotFilterChanged();
    void slotMessageLimitChanged(int limit);
    void slotUseIntervalChanged();
    void slotIntervalTimeout();
    void slotRemoveOutdated(int millisecondsSinceLog);
    void slotConnect() { connectToLogger(false); }
    void slotAutoConnect() { connectToLogger(true); }
    void slotToggleAutoConnect();
    void slotImport();
    void slotImportFileLogs();
    void slotExport();
    void runQuickExport();
    void slotColumnWidthModeChanged(const QString& text);

protected:
    /// Return on a selected row opens its record.
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    /// The table's widths, as "< Default >" gives them.
    static QList<int> defaultColumnWidths();

    /// "Detailed | Info | Error | ...": a name for each flag that is set, in a fixed order. The table and the record
    /// viewer both show it.
    static QString logMessageTypeString(const bv::LogMessage& message);
    QList<int> currentColumnWidths() const;

    /// False, with a message where the widths are unusable, unless there is one width per column.
    bool applyColumnWidths(const QList<int>& widths);

    /// What the save dialog decides: the presets that stay, and the name of the current widths.
    void saveColumnWidths(const QStringList& keptNames, const QString& newName);
    const std::map<QString, QList<int>>& getColumnWidthPresets() const { return m_presets; }
    QComboBox* getColumnBox() const { return m_columnBox; }

private:
    /// Writes to the toolkit's output as this tool.
    static void report(bvtoolkit::APIInterface::LogType type, const QString& text);

    void updateColumnWidthList();
    void viewRecord(const QModelIndex& index);
    void scrollToRecord(const QPersistentModelIndex& record);
    void removeFront(std::size_t count);
    void countRecord(const bv::LogMessage& message, int direction);
    void updateCountLabels();
    void updateCheckboxColors();

    LogModeSetter* m_modeSetter = nullptr;
    LogServiceDebugInfo* m_serviceInfo = nullptr;
    LoggingFilterView* m_filterView = nullptr;
    LogTableModel* m_model = nullptr;
    LogFilterProxy* m_proxy = nullptr;
    QTableView* m_table = nullptr;
    int m_errorCount = 0;
    int m_warningCount = 0;
    QTimer m_intervalTimer;
    std::vector<bv::LogMessage> m_intervalBuffer;
    QString m_loggerUrl;
    QWidget* m_centralWidget = nullptr;
    QCheckBox* m_convertOption = nullptr;
    QCheckBox* m_ignoreOption = nullptr;
    QCheckBox* m_autoScrollOption = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_warningLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QAction* m_connectAction = nullptr;
    QAction* m_autoConnectAction = nullptr;
    QComboBox* m_columnBox = nullptr;
    std::map<QString, QList<int>> m_presets;
};
