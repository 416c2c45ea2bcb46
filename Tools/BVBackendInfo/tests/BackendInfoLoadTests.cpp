#include "BVBackendInfo/BackendInfo.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "Support/Certificates/Certificates.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"
#include "Support/Toolkit/ToolTest.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// A whole back end, started by the real launcher on ports of its own, with the test's certificates.
class RunningBackEnd {
public:
    explicit RunningBackEnd(const fs::path& folder) : m_data(folder / "data")
    {
        const bv::test::Certificates certificates = bv::test::Certificates::trusted();
        certificates.setVariables();
        fs::create_directories(m_data / "certificates");
        const std::pair<const fs::path*, const char*> files[] = {
            {&certificates.ca, "ca.pem"},
            {&certificates.certificate, "server.pem"},
            {&certificates.key, "server-key.pem"},
            {&certificates.certificateAndKey, "certificateKeyFile.pem"}};
        for (const auto& [source, name] : files) {
            fs::copy_file(*source, m_data / "certificates" / name);
        }
        for (const char* member : {"database", "logger", "hub", "credentials", "site-session", "installer",
                                   "hub-directory", "site-directory", "shelf", "toolkit"}) {
            m_ports[member] = bv::test::reservePort();
        }
        const bv::ChildProcess::Outcome started = launch("start");
        EXPECT_EQ(started.exitCode, 0) << started.output;
    }

    ~RunningBackEnd() { launch("stop"); }

    std::string url(const std::string& member) const { return "127.0.0.1:" + std::to_string(m_ports.at(member)); }

private:
    bv::ChildProcess::Outcome launch(const std::string& command) const
    {
        std::vector<std::string> arguments{command, "--data", m_data.string(), "--programs",
                                           bv::test::binFolder().string()};
        for (const auto& [member, port] : m_ports) {
            arguments.push_back("--port=" + member + "=" + std::to_string(port));
        }
        return bv::ChildProcess::run({.program = bv::test::sourceFolder() / "scripts/backend",
                                      .arguments = arguments,
                                      .output = bv::ProcessOptions::Output::Capture,
                                      .errors = bv::ProcessOptions::Output::Capture});
    }

    fs::path m_data;
    std::map<std::string, uint16_t> m_ports;
};

class BackendInfoLoadTest : public bv::test::ToolTest {};

TEST_F(BackendInfoLoadTest, ALoadShowsEveryDirectoryAndSessionServiceOfARunningBackEnd)
{
    const RunningBackEnd backEnd(fs::path(path("").toStdString()));
    BackendInfo& tool = start<BackendInfo>();
    tool.getUrlEdit()->setText(QString::fromStdString(backEnd.url("hub")));
    tool.slotLoad();
    ASSERT_TRUE(waitUntil([&] { return !tool.isLoading(); }));

    std::vector<std::string> titles;
    for (QWidget* section : tool.getSections()) {
        titles.push_back(dynamic_cast<bv::ExpanderWidget*>(section)->getTitle().toStdString());
    }
    ASSERT_EQ(titles.size(), 4u) << output();
    EXPECT_EQ(titles[0], "HSS { \"URL\": \"" + backEnd.url("hub") + "\" }");
    EXPECT_THAT(titles[1], HasSubstr("\"URL\": \"" + backEnd.url("site-session") + "\" }"));
    EXPECT_EQ(titles[2], "HDS { \"URL\": \"" + backEnd.url("hub-directory") + "\" }");
    EXPECT_THAT(titles[3], HasSubstr("\"URL\": \"" + backEnd.url("site-directory") + "\" }"));
    EXPECT_THAT(output(), testing::Not(HasSubstr("Failed")));
}

} // namespace
