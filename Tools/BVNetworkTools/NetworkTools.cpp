#include "BVNetworkTools/NetworkTools.h"
#include "BVCore/Logging/Log.h"
#include "BVNetworkTools/PortBlockerServer.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"

#include <QGridLayout>
#include <QSettings>

#include <optional>
#include <sys/resource.h>

namespace {

constexpr char origin[] = "NetworkTools::slotRunPortBlocker";

/// A decimal number from 0 to 65535, with blanks around it.
std::optional<uint16_t> readPort(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Leading zeros are allowed; a number beyond what the conversion holds is refused, not read as 0.
    bool isNumber = false;
    const qulonglong value = digits.toULongLong(&isNumber);
    if (!isNumber || value > 65535) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

/// One listening socket per port: lift the soft limit of open files towards the hard one when a long list needs it.
void allowOpenFiles(std::size_t count)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return;
    }
    const rlim_t wanted = static_cast<rlim_t>(count) + 256;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

NetworkTools::NetworkTools() = default;

NetworkTools::~NetworkTools()
{
    for (PortBlockerServer* server : m_servers) {
        server->close();
        delete server;
    }
}

bool NetworkTools::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    auto* root = new QWidget;
    auto* layout = new QGridLayout(root);
    m_addressType = new bv::ComboBox;
    m_addressType->addItems({"Any", "IPv4", "IPv6"});
    m_addressType->setCurrentIndex(0);
    layout->addWidget(m_addressType, 0, 0);
    layout->addWidget(new bv::Label("Ports to block:"), 1, 0);
    m_ports = new bv::PlainTextEdit;
    layout->addWidget(m_ports, 2, 0);
    m_runButton = new bv::PushButton("Run");
    layout->addWidget(m_runButton, 2, 1, Qt::AlignCenter);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);
    content.addView(createCentralWidgetView(root, "Port Blocker"));
    connect(m_runButton, &QPushButton::clicked, this, &NetworkTools::slotRunPortBlocker);
    return true;
}

void NetworkTools::restoreToolSettings(QSettings& settings)
{
    m_ports->setPlainText(settings.value("NET.BlockedPorts", QString()).toString());
    const QString type = settings.value("NET.BlockedPortsType", "Any").toString();
    if (type == "IPv4" || type == "IPv6") {
        m_addressType->setCurrentText(type);
    }
}

bool NetworkTools::prepareToolShutdown(QSettings& settings)
{
    if (m_ports) {
        settings.setValue("NET.BlockedPorts", m_ports->toPlainText());
        const QString type = m_addressType->currentText();
        settings.setValue("NET.BlockedPortsType", type == "IPv4" || type == "IPv6" ? type : QString("Any"));
    }
    return true;
}

std::vector<uint16_t> NetworkTools::parsePorts(const QString& text)
{
    std::vector<uint16_t> ports;
    for (const QString& entry : text.split('\n', Qt::SkipEmptyParts)) {
        const qsizetype dash = entry.indexOf('-');
        if (dash < 0) {
            if (const auto port = readPort(entry)) {
                ports.push_back(*port);
            } else {
                BV_LOG_AS(origin, bv::ERROR_LOG,
                          "Invalid number format at port \"" + entry.toStdString() + "\". Skipping...");
            }
        } else if (dash == 0) {
            BV_LOG_AS(origin, bv::ERROR_LOG, "Syntax error at port \"" + entry.toStdString() + "\". Skipping...");
        } else {
            const auto first = readPort(entry.left(dash));
            const auto second = readPort(entry.mid(dash + 1));
            if (!first || !second) {
                BV_LOG_AS(origin, bv::ERROR_LOG,
                          "Invalid number format at port range \"" + entry.toStdString() + "\". Skipping...");
                continue;
            }
            // Counted in a wider type, so that a range up to 65535 ends.
            for (uint32_t port = std::min(*first, *second); port <= std::max(*first, *second); ++port) {
                ports.push_back(static_cast<uint16_t>(port));
            }
        }
    }
    return ports;
}

void NetworkTools::slotRunPortBlocker()
{
    if (m_running) {
        stop();
    } else {
        start();
    }
}

void NetworkTools::start()
{
    const std::vector<uint16_t> ports = parsePorts(m_ports->toPlainText());
    const QString type = m_addressType->currentText();
    const QHostAddress address = type == "IPv4"   ? QHostAddress(QHostAddress::AnyIPv4)
                                 : type == "IPv6" ? QHostAddress(QHostAddress::AnyIPv6)
                                                  : QHostAddress(QHostAddress::Any);
    const std::string suffix = type == "IPv4" ? ". Listening to IPv4" : type == "IPv6" ? ". Listening to IPv6" : "";
    allowOpenFiles(ports.size());
    for (const uint16_t port : ports) {
        auto* server = new PortBlockerServer;
        if (server->listen(address, port)) {
            BV_LOG_AS(origin, bv::INFORMATION_LOG,
                      "Port Blocker Server started on port (" + std::to_string(port) + ")" + suffix);
            m_servers.push_back(server);
        } else {
            delete server;
            BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to start server on port (" + std::to_string(port) + ")");
        }
    }
    if (!m_servers.empty()) {
        m_running = true;
        m_ports->setReadOnly(true);
        m_addressType->setEnabled(false);
        m_runButton->setText("Stop");
    }
}

void NetworkTools::stop()
{
    const std::list<PortBlockerServer*> servers = std::exchange(m_servers, {});
    for (PortBlockerServer* server : servers) {
        server->close();
        delete server;
    }
    if (!servers.empty()) {
        BV_LOG_AS(origin, bv::INFORMATION_LOG, "All running port blocker servers stopped");
    }
    m_ports->setReadOnly(false);
    m_addressType->setEnabled(true);
    m_runButton->setText("Run");
    m_running = false;
}
