#include "BVBackendInfo/BackendInfo.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "Support/Certificates/Certificates.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"
#include "Support/Toolkit/ToolTest.h"

#include <QLineEdit>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// A whole back end, started by the real launcher on ports of its own, with the test's certificates.
void copyCertificates(const bv::test::Certificates& certificates, const fs::path& folder)
{
    fs::create_directories(folder);
    const std::pair<const fs::path*, const char*> files[] = {
        {&certificates.ca, "ca.pem"},
        {&certificates.certificate, "server.pem"},
        {&certificates.key, "server-key.pem"},
        {&certificates.certificateAndKey, "certificateKeyFile.pem"}};
    for (const auto& [source, name] : files) {
        fs::copy_file(*source, folder / name);
    }
}

class RunningBackEnd {
public:
    explicit RunningBackEnd(const fs::path& folder) : m_data(folder / "data")
    {
        const bv::test::Certificates certificates = bv::test::Certificates::trusted();
        certificates.setVariables();
        copyCertificates(certificates, m_data / "certificates");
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

    // Cancel asks nothing more than the request under way.
    tool.slotLoad();
    tool.slotCancel();
    ASSERT_TRUE(waitUntil([&] { return !tool.isLoading(); }));
    EXPECT_LE(tool.getSections().size(), 1u);
    EXPECT_TRUE(tool.getLoadButton()->isEnabled());
}

/// A back end with an open session of a circuit simulation project, kept by the test's helper.
class OpenSession {
public:
    explicit OpenSession(const fs::path& folder)
    {
        const bv::test::Certificates certificates = bv::test::Certificates::trusted();
        certificates.setVariables();
        copyCertificates(certificates, folder / "certificates");
        const fs::path source = bv::test::sourceFolder();
        m_helper = bv::ChildProcess::start(
            {.program = "/usr/bin/python3",
             .arguments = {(source / "Tools/BVBackendInfo/tests/session_back_end.py").string(), folder.string()},
             .environment = {{"PYTHONPATH",
                              (source / "Tests/Support/python").string() + ":" + (source / "Tests").string()}},
             .output = bv::ProcessOptions::Output::Capture,
             .errors = bv::ProcessOptions::Output::Capture});
        for (std::optional<std::string> line = m_helper.readLine(); line; line = m_helper.readLine()) {
            if (line->starts_with("{") && description.fromJson(*line)) {
                return;
            }
            m_output += *line + "\n";
        }
        ADD_FAILURE() << "The back end did not come up: " << m_output;
    }

    ~OpenSession()
    {
        m_helper.terminate();
        m_helper.wait();
    }

    bv::JsonDocument description;

private:
    bv::ChildProcess m_helper;
    std::string m_output;
};

TEST_F(BackendInfoLoadTest, EveryRunningServiceOfASessionIsAskedAndNoPasswordIsReadable)
{
    const OpenSession session(fs::path(path("installation").toStdString()));
    ASSERT_TRUE(session.description.IsObject());
    BackendInfo& tool = start<BackendInfo>();
    tool.getUrlEdit()->setText(session.description["hub"].GetString());
    tool.slotLoad();
    ASSERT_TRUE(waitUntil([&] { return !tool.isLoading(); }));

    std::set<std::string> answered;
    for (QWidget* section : tool.getSections()) {
        const std::string title = dynamic_cast<bv::ExpanderWidget*>(section)->getTitle().toStdString();
        const std::string prefix = "Service { \"Name\": \"";
        if (title.starts_with(prefix)) {
            answered.insert(title.substr(prefix.size(), title.find('"', prefix.size()) - prefix.size()));
        }
        for (QLineEdit* edit : section->findChildren<QLineEdit*>()) {
            EXPECT_THAT(edit->displayText().toStdString(), testing::Not(HasSubstr("the-password-of-ada")));
        }
    }
    for (const auto& service : session.description["services"].GetArray()) {
        EXPECT_TRUE(answered.contains(service.GetString())) << service.GetString() << "\n" << output();
    }
}

} // namespace
