#pragma once

#include "BVCore/Logging/LogMessage.h"

#include "BVWidgets/Dialogs/Dialog.h"

#include <atomic>
#include <list>
#include <memory>
#include <thread>

class QLabel;
class QPlainTextEdit;
class QPushButton;

/// Reads log records from files: the lines of the file receiver (".bvlog"), exported records (".bvlog.json") and
/// log buffers (".bvlogbuf", one record object per line). The lines are parsed on a worker, which reports every
/// line it rejects and goes on; the records of all imports are kept sorted by their global time.
class FileLogImporterDialog : public bv::Dialog {
    Q_OBJECT

public:
    struct ImportFileEntry {
        QString path;
        std::list<std::string> lines;
    };

    explicit FileLogImporterDialog(QWidget* parent);

    /// Stops and waits for a running import.
    ~FileLogImporterDialog() override;

    std::list<bv::LogMessage> grabImportedMessages() { return std::move(m_messages); }
    std::size_t getImportedCount() const { return m_messages.size(); }
    bool isImporting() const { return m_worker != nullptr; }
    QString getOutputText() const;

    /// Parses the files on the worker; what the file dialog does for the Import button.
    void importFiles(const QStringList& paths);

    /// One line of the file receiver, counted from 1. False, with the reason, when it is no record.
    static bool parseFileLoggerLine(const std::string& line, int number, bv::LogMessage& record, QString& error);

    /// One line of a log buffer. False, with the reason, when it is no readable record.
    static bool parseLogBufferLine(const std::string& line, int number, bv::LogMessage& record, QString& error);

public Q_SLOTS:
    void slotClear();
    void slotImport();
    void slotWorkerCompleted();
    void slotAppendOutputMessage(QString message);
    void slotAppendFilePathInfo(QString path);

private:
    void appendOutputMessage(const QString& message);
    void appendFilePathInfo(const QString& path);
    void importWorker();
    void parseFileLoggerFile(const QString& path, const std::list<std::string>& lines,
                             std::list<bv::LogMessage>& result);
    void parseExportedLogFile(const QString& path, const std::list<std::string>& lines,
                              std::list<bv::LogMessage>& result);
    void parseLogBufferFile(const QString& path, const std::list<std::string>& lines,
                            std::list<bv::LogMessage>& result);
    void setButtonsEnabled(bool enabled);

    std::list<bv::LogMessage> m_messages;
    std::atomic<bool> m_running = false;
    std::unique_ptr<std::thread> m_worker;
    std::list<ImportFileEntry> m_pendingFiles;
    QPlainTextEdit* m_files;
    QLabel* m_count;
    QPlainTextEdit* m_output;
    QPushButton* m_confirm;
    QPushButton* m_import;
    QPushButton* m_clear;
};
