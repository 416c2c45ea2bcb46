#pragma once

#include "BVCore/Logging/LogMessage.h"

#include <QDialog>

#include <atomic>
#include <list>
#include <thread>

class QLineEdit;
class QPushButton;

/// Registers the toolkit at the logger service as a listener of its records. A worker checks that the service
/// answers a ping and registers; the dialog closes with Ok once that succeeded, and keeps the records that the
/// service returned. A failure is shown, and the dialog stays open for another attempt.
class ConnectToLoggerDialog : public QDialog {
    Q_OBJECT

public:
    /// The toolkit's own URL is the one registered.
    ConnectToLoggerDialog(const QString& ownUrl, QWidget* parent);

    /// Waits for a running attempt.
    ~ConnectToLoggerDialog() override;

    QString getLoggerServiceUrl() const;
    void setLoggerServiceUrl(const QString& url);

    std::list<bv::LogMessage> grabMessageBuffer() { return std::move(m_messages); }

    /// What went wrong in the last attempt, or empty.
    const QString& getLastError() const { return m_lastError; }

    /// Reads a registration reply: each object of the array that is a readable record. False when the text is no
    /// JSON array.
    static bool readRecords(const std::string& reply, std::list<bv::LogMessage>& records);

    /// While an attempt runs, closing waits for it, and undoes a registration that it made.
    void reject() override;

public Q_SLOTS:
    void slotConnect();

private:
    /// On the GUI thread, after the worker.
    void finish(bool success, QString error, std::list<bv::LogMessage> messages);
    void joinWorker();

    QString m_ownUrl;
    QLineEdit* m_url;
    QPushButton* m_connect;
    QPushButton* m_cancel;
    std::thread m_worker;
    std::atomic<bool> m_running = false;
    bool m_cancelRequested = false;
    QString m_lastError;
    std::list<bv::LogMessage> m_messages;
};
