#include "BVToolkit/Logging/ConnectToLoggerDialog.h"

#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVWidgets/Base/Positioning.h"
#include "BVWidgets/Style/IconManager.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString connectorSender = "Logger Service Connector";

std::string loggerRequest(const std::string& action, const std::string& ownUrl = {})
{
    bv::JsonDocument document(rapidjson::kObjectType);
    document.AddMember("action", bv::JsonValue(action.c_str(), document.GetAllocator()), document.GetAllocator());
    if (!ownUrl.empty()) {
        document.AddMember("Service.URL", bv::JsonValue(ownUrl.c_str(), document.GetAllocator()),
                           document.GetAllocator());
    }
    return document.toJson();
}

QString quotedUrl(const QString& url)
{
    return "\"" + url + "\"";
}

void reportConnecting(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    bvtoolkit::api::getGlobalInterface()->log(connectorSender, type, text);
}

/// Unattended runs have nobody to close a box.
void warnConnecting(QWidget* parent, const QString& title, const QString& text)
{
    if (QGuiApplication::platformName() != "offscreen") {
        QMessageBox::warning(parent, title, text);
    }
}

} // namespace

ConnectToLoggerDialog::ConnectToLoggerDialog(const QString& ownUrl, QWidget* parent)
    : bv::Dialog(parent), m_ownUrl(ownUrl), m_url(new QLineEdit)
{
    auto* layout = new QVBoxLayout(this);
    auto* inputs = new QGridLayout;
    auto* buttons = new QHBoxLayout;
    layout->addLayout(inputs, 1);
    layout->addLayout(buttons, 0);
    inputs->addWidget(new QLabel("URL:"), 0, 0);
    inputs->addWidget(m_url, 0, 1);
    inputs->setColumnStretch(1, 1);
    auto* connectButton = new QPushButton("Connect");
    auto* cancelButton = new QPushButton("Cancel");
    buttons->addStretch(1);
    buttons->addWidget(connectButton);
    buttons->addWidget(cancelButton);

    m_url->setText(
        bvtoolkit::api::getGlobalInterface()->createSettingsInstance()->value("LoggerServiceURL").toString());
    setWindowTitle("Connect to Logger");
    setWindowIcon(bv::IconManager::getApplicationIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    connect(cancelButton, &QPushButton::clicked, this, &ConnectToLoggerDialog::closeCancel);
    connect(connectButton, &QPushButton::clicked, this, &ConnectToLoggerDialog::slotConnect);
}

ConnectToLoggerDialog::~ConnectToLoggerDialog()
{
    m_stop = true;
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
        try {
            bv::LogMessage record;
            record.setFromJsonObject(element.GetObject());
            records.push_back(std::move(record));
        } catch (const std::exception& error) {
            BV_LOG_AS("ConnectToLoggerDialog::worker", bv::WARNING_LOG, error.what());
        } catch (...) {
            BV_LOG_AS("ConnectToLoggerDialog::worker", bv::ERROR_LOG, "Unknown error");
        }
    }
    return true;
}

void ConnectToLoggerDialog::slotConnect()
{
    if (m_url->text().isEmpty()) {
        warnConnecting(this, "Invalid input", "Please specify a valid URL");
        return;
    }
    if (m_running) {
        return;
    }
    joinWorker();
    setEnabled(false);
    m_running = true;
    m_stop = false;
    m_worker = std::thread(&ConnectToLoggerDialog::worker, this, m_url->text().toStdString());
}

void ConnectToLoggerDialog::worker(const std::string& url)
{
    // The dialog joins this thread before it goes, so queued calls always find it.
    const char* outcome = "slotEnable";
    try {
        const QString shown = quotedUrl(QString::fromStdString(url));
        reportConnecting(bvtoolkit::APIInterface::Information, "Connection worker started (url = " + shown + ")...");
        std::string reply;
        const bool pinged = bv::msg::send("", url, bv::MessageType::Execute, loggerRequest("Ping"), reply, 30000);
        if (m_stop) {
            m_running = false;
            return;
        }
        if (!pinged || reply != "Ping") {
            reportConnecting(bvtoolkit::APIInterface::Error,
                             (pinged ? "Invalid ping response from Logger Service at "
                                     : "Failed to send ping message to Logger Service at ") +
                                 shown);
            m_running = false;
            QMetaObject::invokeMethod(this, "slotPingFail", Qt::QueuedConnection);
            return;
        }
        reportConnecting(bvtoolkit::APIInterface::Information, "Connection successfully checked to Logger Service at " +
                                                                   shown + ". Sending registration request...");
        reply.clear();
        const bool registered = bv::msg::send("", url, bv::MessageType::Execute,
                                              loggerRequest("Service.Register", m_ownUrl.toStdString()), reply, 30000);
        if (m_stop) {
            m_running = false;
            return;
        }
        std::list<bv::LogMessage> records;
        if (!registered || !readRecords(reply, records)) {
            reportConnecting(bvtoolkit::APIInterface::Error,
                             (registered ? "Invalid registration response from Logger Service at "
                                         : "Failed to send registration request to Logger Service at ") +
                                 shown);
            m_running = false;
            QMetaObject::invokeMethod(this, "slotRegisterFail", Qt::QueuedConnection);
            return;
        }
        reportConnecting(bvtoolkit::APIInterface::Information, "Registration successful at Logger Service " + shown +
                                                                   ". Retreiving currently buffered log messages...");
        // The GUI thread reads the buffer only after slotDone, which comes after this.
        m_messages.splice(m_messages.end(), records);
        reportConnecting(bvtoolkit::APIInterface::Information, "Connection worker success");
        outcome = "slotDone";
    } catch (const std::exception& error) {
        BV_LOG_AS("ConnectToLoggerDialog::worker", bv::ERROR_LOG, error.what());
    } catch (...) {
        BV_LOG_AS("ConnectToLoggerDialog::worker", bv::ERROR_LOG, "Unknown error occured");
    }
    m_running = false;
    QMetaObject::invokeMethod(this, outcome, Qt::QueuedConnection);
}

void ConnectToLoggerDialog::slotPingFail()
{
    warnConnecting(this, "Connection error",
                   "Failed to ping Logger Service at " + quotedUrl(m_url->text()) +
                       ". Please ensure that the Logger Service is running and the specified url is correct.");
    setEnabled(true);
}

void ConnectToLoggerDialog::slotRegisterFail()
{
    warnConnecting(this, "Connection error",
                   "Failed to register at Logger Service at " + quotedUrl(m_url->text()) + ".");
    setEnabled(true);
}

void ConnectToLoggerDialog::slotDone()
{
    bvtoolkit::api::getGlobalInterface()->createSettingsInstance()->setValue("LoggerServiceURL", m_url->text());
    // A close that was refused while the attempt ran is over: the toolkit is registered now, so the caller must
    // learn of it.
    closeOk();
}

void ConnectToLoggerDialog::slotRecenter()
{
    bv::Positioning::centerWidgetOnParent(bvtoolkit::api::getGlobalInterface()->getRootWidget(), this);
}

void ConnectToLoggerDialog::slotEnable()
{
    setEnabled(true);
}

bool ConnectToLoggerDialog::mayCloseDialogWindow()
{
    return !m_running;
}
