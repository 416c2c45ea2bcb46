/*
 * Loads from running back ends instead of hand-made records. Each test brings up its back end,
 * puts the hub's address into the tool, calls slotLoad() and waits until isLoading() is false
 * before it reads the sections. The first test checks the directory and site sections and a
 * cancelled load; the second uses a Python helper that opens a session, and checks that each
 * service of that session has answered.
 */
#include "BVBackendInfo/BackendInfo.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "Support/BackEnd/RunningBackEnd.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"
#include "Support/Toolkit/ToolTest.h"

#include <QLineEdit>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

using bv::test::RunningBackEnd;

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
    // The order of the sections is fixed: hub, site, hub directory, site directory. The count is
    // asserted first because the lines below index into the list. Two titles are matched only in
    // part, as they hold more than the URL.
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
    // The request under way may still deliver its section, so zero or one is accepted. The bound
    // also shows that the four sections of the first load are gone.
    EXPECT_LE(tool.getSections().size(), 1u);
    EXPECT_TRUE(tool.getLoadButton()->isEnabled());
}

/// A back end with an open session of a circuit simulation project, kept by the test's helper.
class OpenSession {
public:
    explicit OpenSession(const fs::path& folder)
    {
        bv::test::copyCertificates(folder / "certificates");
        const fs::path source = bv::test::sourceFolder();
        m_helper = bv::ChildProcess::start(
            {.program = "/usr/bin/python3",
             .arguments = {(source / "Tools/BVBackendInfo/tests/session_back_end.py").string(), folder.string()},
             .environment = {{"PYTHONPATH",
                              (source / "Tests/Support/python").string() + ":" + (source / "Tests").string()},
                             {"BRAVINE_BUILD_FOLDER", bv::test::binFolder().parent_path().string()}},
             .output = bv::ProcessOptions::Output::Capture,
             .errors = bv::ProcessOptions::Output::Capture});
        // Reads until a line begins with "{" and parses as JSON, which is the helper's sign that
        // it is ready. Other lines are kept for the failure message. If the output ends first, the
        // failure is recorded, but a constructor cannot abort the test, so the caller must check
        // that description is an object.
        for (std::optional<std::string> line = m_helper.readLine(); line; line = m_helper.readLine()) {
            if (line->starts_with("{") && description.fromJson(*line)) {
                return;
            }
            m_output += *line + "\n";
        }
        ADD_FAILURE() << "The back end did not come up: " << m_output;
    }

    // Waits after asking the helper to stop, so the process has ended before the destructor
    // returns.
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
            // Cuts the name out of the title. For a title starting with Service { "Name": "Model"
            // the prefix is 19 characters long and the closing quote is at 24, which leaves the 5
            // characters of Model.
            answered.insert(title.substr(prefix.size(), title.find('"', prefix.size()) - prefix.size()));
        }
        for (QLineEdit* edit : section->findChildren<QLineEdit*>()) {
            EXPECT_THAT(edit->displayText().toStdString(), testing::Not(HasSubstr("the-password-of-ada")));
        }
    }
    // Every service named by the helper must have a section. Further sections do no harm, and the
    // set counts a repeated name once.
    for (const auto& service : session.description["services"].GetArray()) {
        EXPECT_TRUE(answered.contains(service.GetString())) << service.GetString() << "\n" << output();
    }
}

} // namespace
