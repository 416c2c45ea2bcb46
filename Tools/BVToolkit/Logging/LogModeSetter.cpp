/*
 * Builds a panel of check boxes, turns the checked ones into log flags and sends these as a JSON
 * request to the entered URL. slotApply() reads the widgets on the GUI thread, disables the panel
 * and starts a thread, which runs sendGlobalMode() and posts slotWorkerSuccess() or
 * slotWorkerError() back. Both enable the panel again and emit requestDone(). The table
 * modeEntries ties boxes, flag bits and settings keys together by index, so m_types has to keep
 * the same order and length.
 */
#include "BVToolkit/Logging/LogModeSetter.h"

#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Service/ReturnMessage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// One check box: its label, the bits it stands for, its settings key and its state when nothing
// was saved. A box can stand for several bits, as 0x70 does for 0x10, 0x20 and 0x40. Changing a
// key loses the state saved under the old one.
struct ModeEntry {
    const char* text;
    uint64_t flags;
    const char* key;
    bool initial;
};

// In the order of the panel.
const ModeEntry modeEntries[7] = {
    {"Info", 0x1, "LogModeSetter.Info", true},
    {"Detailed", 0x2, "LogModeSetter.Detailed", true},
    {"Warning", 0x4, "LogModeSetter.Warning", true},
    {"Error", 0x8, "LogModeSetter.Error", true},
    {"Inbound Message", 0x70, "LogModeSetter.Message.In", false},
    {"Outgoing Message", 0x80, "LogModeSetter.Message.Out", false},
    {"Test", 0x100, "LogModeSetter.Test", false},
};

// A message box waits until a user closes it; on the offscreen platform nobody can, and the call
// would block.
bool canShowBoxes()
{
    return QGuiApplication::platformName() != "offscreen";
}

} // namespace

LogModeSetter::LogModeSetter() : m_root(new QScrollArea), m_url(new QLineEdit)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("HSS Url:"), 0, 0);
    m_url->setPlaceholderText("HSS URL (e.g. 127.0.0.1:8091");
    m_url->setToolTip("HSS (Hub Session Service) url.");
    m_url->setText("127.0.0.1:8091");
    grid->addWidget(m_url, 0, 1);
    grid->addWidget(new QLabel("Mode:"), 1, 0);
    auto* mode = new QComboBox;
    mode->addItem("Global");
    mode->setToolTip("Type of log command:\nGlobal: Log Flags will be applied to all services in all sessions.\n");
    grid->addWidget(mode, 1, 1);
    layout->addLayout(grid);
    auto* types = new QGroupBox("Active Log Type");
    auto* typesLayout = new QVBoxLayout(types);
    for (int i = 0; i < 7; ++i) {
        m_types[i] = new QCheckBox(modeEntries[i].text);
        m_types[i]->setChecked(modeEntries[i].initial);
        typesLayout->addWidget(m_types[i]);
    }
    layout->addWidget(types);
    layout->addStretch(1);
    auto* send = new QPushButton("Send");
    layout->addWidget(send);
    auto* area = static_cast<QScrollArea*>(m_root);
    area->setWidget(content);
    area->setWidgetResizable(true);
    connect(send, &QPushButton::clicked, this, &LogModeSetter::slotApply);
}

LogModeSetter::~LogModeSetter()
{
    // The worker delivers to this panel, so it must be done first.
    if (m_worker.joinable()) {
        m_worker.join();
    }
    // Deletes the child widgets too, among them m_url and the check boxes.
    delete m_root;
}

void LogModeSetter::restoreSettings(QSettings& settings)
{
    m_url->setText(settings.value("LogModeSetter.HSSUrl", "127.0.0.1:8091").toString());
    for (int i = 0; i < 7; ++i) {
        m_types[i]->setChecked(settings.value(modeEntries[i].key, modeEntries[i].initial).toBool());
    }
}

void LogModeSetter::saveSettings(QSettings& settings) const
{
    settings.setValue("LogModeSetter.HSSUrl", m_url->text());
    for (int i = 0; i < 7; ++i) {
        settings.setValue(modeEntries[i].key, m_types[i]->isChecked());
    }
}

// With Info, Warning and Inbound Message checked, the result is 0x1 | 0x4 | 0x70 = 0x75.
bv::LogFlags LogModeSetter::getFlags() const
{
    uint64_t bits = 0;
    for (int i = 0; i < 7; ++i) {
        if (m_types[i]->isChecked()) {
            bits |= modeEntries[i].flags;
        }
    }
    return bv::LogFlags(bits);
}

std::string LogModeSetter::createRequest(bv::LogFlags flags)
{
    bv::JsonDocument request(rapidjson::kObjectType);
    auto& allocator = request.GetAllocator();
    request.AddMember("action", "Logger.SetGlobal", allocator);
    // The array is built with the request's own allocator, because the document refers to that
    // memory after the move.
    request.AddMember("Flags", bv::logFlagsToJsonArray(flags, allocator), allocator);
    return request.toJson();
}

bool LogModeSetter::sendGlobalMode(const std::string& url, bv::LogFlags flags)
{
    std::string reply;
    if (!bv::msg::send("", url, bv::MessageType::Execute, createRequest(flags), reply, 30000)) {
        BV_LOG_AS("LogModeSetter::sendGlobalMode", bv::ERROR_LOG, "Failed to send request");
        return false;
    }
    const bv::ReturnMessage answer = bv::ReturnMessage::fromJson(reply);
    if (answer.getStatus() != bv::ReturnMessage::Ok) {
        BV_LOG_AS("LogModeSetter::sendGlobalMode", bv::ERROR_LOG, "Error response: \"" + answer.getWhat() + "\"");
        return false;
    }
    return true;
}

void LogModeSetter::slotApply()
{
    const std::string url = m_url->text().toStdString();
    if (url.empty()) {
        if (canShowBoxes()) {
            QMessageBox::warning(m_root, "Invalid HSS Url", "No Hub Session Service url set.", QMessageBox::Ok);
        }
        BV_LOG_AS("LogModeSetter::slotApply", bv::WARNING_LOG, "No Hub Session Service url set.");
        return;
    }
    // A finished thread stays joinable until joined, and assigning to a joinable std::thread ends
    // the program. The panel is disabled during a request, so a click finds the previous one done.
    if (m_worker.joinable()) {
        m_worker.join();
    }
    // Read here because the worker must not touch widgets; it gets copies.
    const bv::LogFlags flags = getFlags();
    m_root->setEnabled(false);
    m_worker = std::thread([this, url, flags] {
        const bool success = sendGlobalMode(url, flags);
        QMetaObject::invokeMethod(this, success ? "slotWorkerSuccess" : "slotWorkerError", Qt::QueuedConnection);
    });
}

void LogModeSetter::slotWorkerSuccess()
{
    m_root->setEnabled(true);
    BV_LOG_AS("LogModeSetter::slotWorkerSuccess", bv::INFORMATION_LOG, "Log mode request send successfully.");
    Q_EMIT requestDone(true);
}

// The box blocks until it is closed, so the panel is enabled and requestDone() emitted after that.
void LogModeSetter::slotWorkerError()
{
    if (canShowBoxes()) {
        QMessageBox::critical(m_root, "Send Error", "Failed to send request to Hub Session Service.", QMessageBox::Ok);
    }
    m_root->setEnabled(true);
    Q_EMIT requestDone(false);
}
