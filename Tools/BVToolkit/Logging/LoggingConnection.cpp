/*
 * Opens and ends the registration at the logger service. m_loggerUrl is the connection state: it
 * is empty while disconnected, is filled once the connect dialog ends with Ok, and is cleared once
 * the removal request has been sent successfully. Connecting also replaces the table's records
 * with those the dialog has buffered. The auto-connect toggle changes a stored setting and its
 * icon, not the current connection.
 */
#include "BVToolkit/Logging/Logging.h"

#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVToolkit/Application/AppBase.h"
#include "BVToolkit/Logging/ConnectToLoggerDialog.h"
#include "BVWidgets/Style/IconManager.h"

#include <QAction>
#include <QSettings>

void Logging::connectToLogger(bool autoConnect)
{
    // Called while connected, this only disconnects, whatever autoConnect says. A caller that
    // needs a connection has to test m_loggerUrl first, as runQuickExport does.
    if (!m_loggerUrl.isEmpty()) {
        disconnectFromLogger();
        return;
    }
    ConnectToLoggerDialog dialog(AppBase::instance()->getUrl(), m_centralWidget);
    if (autoConnect) {
        // Queued, because showDialog below has yet to start: the call waits for the event loop and
        // so reaches a dialog that is already running. The recentering is queued after it for the
        // same reason.
        QMetaObject::invokeMethod(&dialog, &ConnectToLoggerDialog::slotConnect, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(&dialog, &ConnectToLoggerDialog::slotRecenter, Qt::QueuedConnection);
    if (dialog.showDialog() != bv::Dialog::Ok) {
        return;
    }
    m_loggerUrl = dialog.getLoggerServiceUrl();
    report(bvtoolkit::APIInterface::Information, "Successfully connected to LoggerService. Refreshing log messages...");
    m_connectAction->setText("Disconnect");
    m_connectAction->setIcon(bv::IconManager::getIcon("Toolkit/Connected.png"));
    // The old records go before the buffered ones are added, so the table starts with what the
    // dialog collected from this logger.
    slotClear();
    std::list<bv::LogMessage> buffered = dialog.grabMessageBuffer();
    appendLogMessages(std::vector<bv::LogMessage>(std::make_move_iterator(buffered.begin()),
                                                  std::make_move_iterator(buffered.end())));
    report(bvtoolkit::APIInterface::Information, "Done.");
}

bool Logging::disconnectFromLogger()
{
    if (m_loggerUrl.isEmpty()) {
        return true;
    }
    bv::JsonDocument request(rapidjson::kObjectType);
    auto& allocator = request.GetAllocator();
    request.AddMember("action", "Service.Remove", allocator);
    request.AddMember("Service.URL", bv::JsonValue(AppBase::instance()->getUrl().toStdString().c_str(), allocator),
                      allocator);
    std::string reply;
    // On failure the URL, the text and the icon stay as they are, so the tool still counts as
    // connected and the next attempt sends the request again.
    if (!bv::msg::send("", m_loggerUrl.toStdString(), bv::MessageType::Execute, request.toJson(), reply, 30000)) {
        report(bvtoolkit::APIInterface::Error, "Failed to send remove service request to logger service.");
        return false;
    }
    report(bvtoolkit::APIInterface::Information, "Successfully deregistered at LoggerService \"" + m_loggerUrl + "\"");
    // Cleared only after the report above, which quotes it.
    m_loggerUrl.clear();
    // The action is null until it has been created, and the state must be cleared without it too.
    if (m_connectAction) {
        m_connectAction->setText("Connect");
        m_connectAction->setIcon(bv::IconManager::getIcon("Toolkit/Disconnected.png"));
    }
    return true;
}

void Logging::slotToggleAutoConnect()
{
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    // A setting that was never stored reads as false, so the first toggle stores true.
    const bool autoConnect = !settings->value("Logging.AutoConnect", false).toBool();
    m_autoConnectAction->setIcon(bv::IconManager::getIcon(autoConnect ? "Toolkit/True.png" : "Toolkit/False.png"));
    settings->setValue("Logging.AutoConnect", autoConnect);
}
