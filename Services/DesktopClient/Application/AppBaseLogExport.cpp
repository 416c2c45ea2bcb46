#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Logger.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVWidgets/Dialogs/FileDialogFolder.h"
#include "DesktopClient/Accounts/Credentials.h"
#include "DesktopClient/Application/AppBase.h"

#include <QFile>
#include <QFileDialog>
#include <QSettings>

namespace {

constexpr auto critical = bv::MessageDialogCfg::Critical;
constexpr auto information = bv::MessageDialogCfg::Information;
constexpr auto ok = bv::MessageDialogCfg::Ok;

} // namespace

void AppBase::exportLogs()
{
    if (m_loginData.userName.empty()) {
        BV_LOG_ERROR("User name empty");
        return;
    }
    const std::string loggerUrl = bv::ServiceLogNotifier::instance().loggingServiceURL();
    if (loggerUrl.empty()) {
        BV_LOG_ERROR("Logger service url empty");
        showMessagePrompt("Export Log", "Logger service not found", {}, critical, ok);
        return;
    }

    // The logger hands out a user's records only to that user.
    bv::JsonDocument request;
    request.add(bv::keys::Action, std::string(bv::actions::logger::GetUserLogs))
        .add(bv::keys::session::UserName, m_loginData.userName);
    bv::Authentication::addCredentials(m_loginData, request);
    std::string reply;
    if (!bv::msg::send({}, loggerUrl, bv::MessageType::ExecuteOneWayTls, request.toJson(), reply, 30000)) {
        showMessagePrompt("Error", "Failed to send request to Logger Service.", {}, critical, ok);
        return;
    }

    const bv::ReturnMessage answer = bv::ReturnMessage::fromJson(reply);
    if (answer.getStatus() != bv::ReturnMessage::Ok) {
        BV_LOG_ERROR("Invalid response: " + answer.getWhat());
        showMessagePrompt("Export Log", "Invalid response from logger service", "Received response: " + reply, critical,
                          ok);
        return;
    }
    bv::JsonDocument records;
    if (!records.fromJson(answer.getWhat()) || !records.IsArray()) {
        BV_LOG_ERROR("Invalid response syntax");
        showMessagePrompt("Export Log", "Invalid response syntax from logger service", "Received response: " + reply,
                          critical, ok);
        return;
    }
    std::list<bv::LogMessage> messages;
    for (const bv::JsonValue& record : records.GetArray())
        if (record.IsObject())
            messages.emplace_back().setFromJsonObject(record.GetObject());
    if (messages.empty()) {
        showMessagePrompt("Export Log", "No log messages to export", {}, information, ok);
        return;
    }

    const std::string text = bv::exportLogMessagesToString(messages);
    QSettings settings("Bravine", "DesktopClient");
    const QString stored = settings.value("ExportLogPath").toString();
    QFileDialog dialog(mainWindow(), "Export Log", stored.isEmpty() ? bv::FileDialogFolder::get() : stored,
                       "Bravine log file (*.bvlog.json)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Linux dialogs add no extension of their own.
    dialog.setDefaultSuffix("bvlog.json");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        BV_LOG_ERROR("Failed to open file for writing");
        showMessagePrompt("Export Log", "Failed to open log file for writing.", "File: \"" + path.toStdString() + "\"",
                          critical, ok);
        return;
    }
    // A full disk takes the open and refuses the bytes: the export then did not happen.
    const QByteArray bytes = QByteArray::fromStdString(text);
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        BV_LOG_ERROR("Failed to write file");
        showMessagePrompt("Export Log", "Failed to write the log file.", "File: \"" + path.toStdString() + "\"",
                          critical, ok);
        return;
    }
    settings.setValue("ExportLogPath", path);
    showMessagePrompt("Export Log", "Log files written to file \"" + path.toStdString() + "\"", {}, information, ok);
}
