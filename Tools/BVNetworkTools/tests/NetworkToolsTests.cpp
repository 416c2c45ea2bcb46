#include "BVNetworkTools/NetworkTools.h"
#include "BVNetworkTools/PortBlockerServer.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Views/WidgetView.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Ports.h"
#include "Support/Widgets/WidgetTest.h"

#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(PortList, PortsAndRangesInOrderWithBadEntriesSkipped)
{
    bv::test::LogCapture log(bv::ERROR_LOG);
    const std::vector<uint16_t> ports =
        NetworkTools::parsePorts("8000\n 8003-8001 \n\n-12\nabc\n8000\n12x\n5-x\n70000\n000080\n"
                                 "99999999999999999999\n0065534-00065535");
    EXPECT_THAT(ports, ElementsAre(8000, 8001, 8002, 8003, 8000, 80, 65534, 65535));
    EXPECT_THAT(log.takeTexts(), ElementsAre("Syntax error at port \"-12\". Skipping...",
                                             "Invalid number format at port \"abc\". Skipping...",
                                             "Invalid number format at port \"12x\". Skipping...",
                                             "Invalid number format at port range \"5-x\". Skipping...",
                                             "Invalid number format at port \"70000\". Skipping...",
                                             "Invalid number format at port \"99999999999999999999\". Skipping..."));

    // The range that ends at the highest port holds each of its ports once, and stops there.
    std::vector<uint16_t> top;
    for (uint32_t port = 65530; port <= 65535; ++port) {
        top.push_back(static_cast<uint16_t>(port));
    }
    EXPECT_THAT(NetworkTools::parsePorts("65535-65530"), ElementsAreArray(top));
}

class PortBlockerTest : public bv::test::WidgetTest {
protected:
    PortBlockerTest()
    {
        bvtoolkit::ToolWidgets content;
        EXPECT_TRUE(tool.runTool(nullptr, content));
        view.reset(content.getViews().front());
        ports = view->getViewWidget()->findChild<bv::PlainTextEdit*>();
        button = view->getViewWidget()->findChild<bv::PushButton*>();
        addressType = view->getViewWidget()->findChild<bv::ComboBox*>();
    }

    /// Asked of another process, as a program that wants the port would be; it reuses addresses as servers do, so
    /// that only a listening socket keeps it out.
    static bool canListen(uint16_t port)
    {
        const char* script = "import socket, sys\n"
                             "s = socket.socket()\n"
                             "s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
                             "try:\n"
                             "    s.bind(('127.0.0.1', int(sys.argv[1])))\n"
                             "    s.listen()\n"
                             "except OSError:\n"
                             "    sys.exit(3)\n";
        QProcess other;
        other.start("python3", {"-c", script, QString::number(port)});
        EXPECT_TRUE(other.waitForFinished(20000));
        EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(other.exitCode() == 0 || other.exitCode() == 3) << other.readAllStandardError().toStdString();
        return other.exitCode() == 0;
    }

    NetworkTools tool;
    std::unique_ptr<bv::WidgetView> view;
    bv::PlainTextEdit* ports = nullptr;
    bv::PushButton* button = nullptr;
    bv::ComboBox* addressType = nullptr;
};

TEST_F(PortBlockerTest, RunTakesThePortsAndClosesEveryConnectionUntilStop)
{
    const uint16_t first = bv::test::reservePort();
    const uint16_t second = bv::test::reservePort();
    bv::test::LogCapture log(bv::INFORMATION_LOG | bv::ERROR_LOG);
    addressType->setCurrentText("IPv4");
    ports->setPlainText(QString("%1\n%2\n%1").arg(first).arg(second));
    button->click();
    EXPECT_TRUE(tool.isRunning());
    EXPECT_EQ(button->text(), "Stop");
    EXPECT_TRUE(ports->isReadOnly());
    EXPECT_FALSE(addressType->isEnabled());
    EXPECT_EQ(tool.getServers().size(), 2u);
    EXPECT_THAT(log.takeTexts(),
                ElementsAre("Port Blocker Server started on port (" + std::to_string(first) + "). Listening to IPv4",
                            "Port Blocker Server started on port (" + std::to_string(second) + "). Listening to IPv4",
                            "Failed to start server on port (" + std::to_string(first) + ")"));
    EXPECT_FALSE(canListen(first));

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, first);
    EXPECT_TRUE(client.waitForConnected(10000));
    EXPECT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));

    button->click();
    EXPECT_FALSE(tool.isRunning());
    EXPECT_EQ(button->text(), "Run");
    EXPECT_FALSE(ports->isReadOnly());
    EXPECT_TRUE(addressType->isEnabled());
    EXPECT_THAT(log.takeTexts(), ElementsAre("All running port blocker servers stopped"));
    EXPECT_TRUE(canListen(first));
    EXPECT_TRUE(canListen(second));
}

TEST_F(PortBlockerTest, RunWithoutAnOpenServerStaysStopped)
{
    const uint16_t taken = bv::test::reservePort();
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::Any, taken));
    bv::test::LogCapture log(bv::INFORMATION_LOG | bv::ERROR_LOG);
    for (const QString& text : {QString(), QString::number(taken), QString("nonsense")}) {
        ports->setPlainText(text);
        button->click();
        EXPECT_FALSE(tool.isRunning()) << text.toStdString();
        EXPECT_EQ(button->text(), "Run");
    }
    EXPECT_THAT(log.takeTexts(), ElementsAre("Failed to start server on port (" + std::to_string(taken) + ")",
                                             "Invalid number format at port \"nonsense\". Skipping..."));
}

TEST_F(PortBlockerTest, SettingsKeepTheListAndOnlyExactAddressTypes)
{
    const bv::ScratchFolder folder("network-tools");
    const QString file = QString::fromStdString((folder.getPath() / "settings.ini").string());
    ports->setPlainText("1\n2-3");
    addressType->setCurrentText("IPv6");
    {
        QSettings settings(file, QSettings::IniFormat);
        EXPECT_TRUE(tool.prepareToolShutdown(settings));
    }
    struct Case {
        QString stored;
        QString shown;
    };
    for (const Case& c : {Case{"IPv6", "IPv6"}, Case{"ipv4", "Any"}, Case{"IPv4", "IPv4"}}) {
        NetworkTools restored;
        bvtoolkit::ToolWidgets content;
        restored.runTool(nullptr, content);
        const std::unique_ptr<bv::WidgetView> restoredView(content.getViews().front());
        QSettings settings(file, QSettings::IniFormat);
        if (c.stored != "IPv6") {
            settings.setValue("NET.BlockedPortsType", c.stored);
        }
        restored.restoreToolSettings(settings);
        EXPECT_EQ(restoredView->getViewWidget()->findChild<bv::ComboBox*>()->currentText(), c.shown);
        EXPECT_EQ(restoredView->getViewWidget()->findChild<bv::PlainTextEdit*>()->toPlainText(), "1\n2-3");
    }
}

} // namespace
