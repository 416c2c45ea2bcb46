#include "BVToolkit/Logging/ConnectToLoggerDialog.h"

#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVToolkitAPI/APIInterface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

std::string request(const std::string& action, const std::string& ownUrl = {})
{
    bv::JsonDocument document(rapidjson::kObjectType);
    document.AddMember("action", bv::JsonValue(action.c_str(), document.GetAllocator()), document.GetAllocator());
    if (!ownUrl.empty()) {
        document.AddMember("Service.URL", bv::JsonValue(ownUrl.c_str(), document.GetAllocator()),
                           document.GetAllocator());
    }
    return document.toJson();
}

} // namespace

ConnectToLoggerDialog::ConnectToLoggerDialog(const QString& ownUrl, QWidget* parent)
    : QDialog(parent), m_ownUrl(ownUrl), m_url(new QLineEdit), m_connect(new QPushButton("Connect")),
      m_cancel(new QPushButton("Cancel"))
{
    setWindowTitle("Connect to Logger Service");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Logger Service URL:"));
    row->addWidget(m_url, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_connect);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    m_url->setText(bvtoolkit::api::getGlobalInterface()->createSettingsInstance()->value("LoggerServiceURL").toString());
    connect(m_connect, &QPushButton::clicked, this, &ConnectToLoggerDialog::slotConnect);
    connect(m_cancel, &QPushButton::clicked, this, &ConnectToLoggerDialog::reject);
    connect(m_url, &QLineEdit::returnPressed, this, &ConnectToLoggerDialog::slotConnect);
}

ConnectToLoggerDialog::~ConnectToLoggerDialog()
{
    joinWorker();
}

void ConnectToLoggerDialog::joinWorker()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

QString ConnectToLoggerDialog::getLoggerServiceUrl() const
{
    return m_url->text();
}

void ConnectToLoggerDialog::setLoggerServiceUrl(const QString& url)
{
    m_url->setText(url);
}

bool ConnectToLoggerDialog::readRecords(const std::string& reply, std::list<bv::LogMessage>& records)
{
    bv::JsonDocument document;
    if (!document.fromJson(reply) || !document.IsArray()) {
        return false;
    }
    for (const bv::JsonValue& element : document.GetArray()) {
        if (!element.IsObject()) {
            continue;
        }
        bv::LogMessage record;
        try {
            record.setFromJsonObject(element.GetObject());
        } catch (const std::exception& error) {
            BV_LOG_WARNING(std::string("Record skipped: ") + error.what());
            continue;
        }
        records.push_back(std::move(record));
    }
    return true;
}

void ConnectToLoggerDialog::slotConnect()
{
    if (m_running) {
        return;
    }
    joinWorker();
    m_running = true;
    m_lastError.clear();
    m_connect->setEnabled(false);
    m_url->setEnabled(false);
    const std::string logger = m_url->text().trimmed().toStdString();
    const std::string own = m_ownUrl.toStdString();
    m_worker = std::thread([this, logger, own] {
        std::string reply;
        std::list<bv::LogMessage> records;
        QString error;
        if (logger.empty()) {
            error = "No logger service URL given";
        } else if (!bv::msg::send("", logger, bv::MessageType::Execute, request("Ping"), reply, 30000)) {
            error = "Failed to ping the logger service at " + QString::fromStdString(logger);
        } else if (reply != "Ping") {
            error = "Invalid ping response from the logger service";
        } else if (reply.clear(); !bv::msg::send("", logger, bv::MessageType::Execute,
                                                 request("Service.Register", own), reply, 30000)) {
            error = "Failed to register at the logger service";
        } else if (!readRecords(reply, records)) {
            error = "Invalid registration response from the logger service";
        }
        // The dialog joins this thread before it ends, so it is still there for the queued call.
        QMetaObject::invokeMethod(
            this, [this, error, records = std::move(records)]() mutable { finish(error.isEmpty(), error, std::move(records)); },
            Qt::QueuedConnection);
    });
}

void ConnectToLoggerDialog::finish(bool success, QString error, std::list<bv::LogMessage> messages)
{
    joinWorker();
    m_running = false;
    m_connect->setEnabled(true);
    m_url->setEnabled(true);
    if (m_cancelRequested) {
        // Cancelled while registering: leave the logger service as it was.
        if (success) {
            std::string reply;
            bv::msg::send("", m_url->text().trimmed().toStdString(), bv::MessageType::Execute,
                          request("Service.Remove", m_ownUrl.toStdString()), reply, 30000);
        }
        QDialog::reject();
        return;
    }
    if (!success) {
        m_lastError = error;
        bvtoolkit::api::getGlobalInterface()->log("Connect To Logger", bvtoolkit::APIInterface::Error, error);
        if (QGuiApplication::platformName() != "offscreen") {
            QMessageBox::warning(this, "Connect to Logger Service", error);
        }
        return;
    }
    bvtoolkit::api::getGlobalInterface()->createSettingsInstance()->setValue("LoggerServiceURL", m_url->text());
    m_messages = std::move(messages);
    accept();
}

void ConnectToLoggerDialog::reject()
{
    if (m_running) {
        m_cancelRequested = true;
        m_cancel->setEnabled(false);
        return;
    }
    QDialog::reject();
}
