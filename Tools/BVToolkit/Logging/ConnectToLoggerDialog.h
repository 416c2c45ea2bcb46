#pragma once

#include "BVCore/Logging/LogMessage.h"
#include "BVWidgets/Dialogs/Dialog.h"

#include <atomic>
#include <list>
#include <thread>

class QLineEdit;
class QPushButton;

/// Registers the toolkit at the logger service as a listener of its records. A worker checks that the service
/// answers a ping and registers; the dialog closes with Ok once that succeeded, and keeps the records that the
/// service returned. A failure is shown, and the dialog stays open for another attempt.
class ConnectToLoggerDialog : public bv::Dialog {
    Q_OBJECT

public:
    /// The toolkit's own URL is the one registered.
    ConnectToLoggerDialog(const QString& ownUrl, QWidget* parent);

    /// A running attempt is asked to give up after its current request, and waited for.
    ~ConnectToLoggerDialog() override;

    QString getLoggerServiceUrl() const;
    void setLoggerServiceUrl(const QString& url);

    std::list<bv::LogMessage> grabMessageBuffer() { return std::move(m_messages); }

    /// Reads a registration reply: each object of the array that is a readable record. False when the text is no
    /// JSON array.
    static bool readRecords(const std::string& reply, std::list<bv::LogMessage>& records);

public Q_SLOTS:
    void slotConnect();
    void slotPingFail();
    void slotRegisterFail();
    void slotDone();
    void slotRecenter();
    void slotEnable();

protected:
    /// Not while an attempt runs.
    bool mayCloseDialogWindow() override;

private:
    void worker(const std::string& url);
    void joinWorker();

    std::atomic<bool> m_running = false;
    std::atomic<bool> m_stop = false;
    QString m_ownUrl;
    QLineEdit* m_url;
    std::thread m_worker;
    std::list<bv::LogMessage> m_messages;
};
