#pragma once

#include "BVNetworkTools/Export.h"
#include "BVToolkitAPI/Tool.h"

#include <QObject>

#include <cstdint>
#include <list>
#include <vector>

class PortBlockerServer;

namespace bv {
class ComboBox;
class PlainTextEdit;
class PushButton;
} // namespace bv

/// The port blocker: it listens on every port of a list, so that no other program can, until it is stopped.
class BV_NETWORK_TOOLS_EXPORT NetworkTools : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    NetworkTools();
    /// Closes the servers that are still open.
    ~NetworkTools() override;

    QString getToolName() const override { return "Network Tools"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings& settings) override;
    bool prepareToolShutdown(QSettings& settings) override;

    /// The ports of a list, one port or a range ("8000-8010", either way round) per line, in order and with
    /// repetitions. Entries that are no port are logged and skipped.
    static std::vector<uint16_t> parsePorts(const QString& text);

    bool isRunning() const { return m_running; }
    const std::list<PortBlockerServer*>& getServers() const { return m_servers; }

public Q_SLOTS:
    void slotRunPortBlocker();

private:
    void start();
    void stop();

    bool m_running = false;
    std::list<PortBlockerServer*> m_servers;
    bv::ComboBox* m_addressType = nullptr;
    bv::PushButton* m_runButton = nullptr;
    bv::PlainTextEdit* m_ports = nullptr;
};
