/*
 * Runs the client's template requests, its installer download and a project opening that fails
 * against a small hub process on this machine. The replies are fixed when that process starts, so
 * a test lists them in the order in which the client will ask. logInAt starts the hub first, then
 * points the session service at its port and logs in; the login uses up none of the replies. A
 * message box is modal, so whenModal has to be set up before the call that opens the box.
 */
#include "SessionFixture.h"

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVGui/Projects/ProjectTemplateInformation.h"
#include "DesktopClient/Accounts/InstallerDownload.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "Support/Certificates/Certificates.h"
#include "Support/Logging/LogCapture.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"

#include <QMessageBox>
#include <QProcess>
#include <filesystem>
#include <fstream>

namespace {

/// Answers the client's direct requests with the replies given, one after the other.
class HubStandIn {
public:
    explicit HubStandIn(const QStringList& replies) : m_port(bv::test::reservePort())
    {
        const bv::test::Certificates certificates = bv::test::Certificates::trusted();
        certificates.setVariables();
        QStringList arguments{QString::fromStdString(
                                  (bv::test::sourceFolder() / "Services/DesktopClient/tests/hub_stand_in.py").string()),
                              "--port",
                              QString::number(m_port),
                              "--certificate",
                              QString::fromStdString(certificates.certificate.string()),
                              "--key",
                              QString::fromStdString(certificates.key.string())};
        for (const QString& reply : replies)
            arguments << "--reply" << reply;
        // The script's error output goes straight to that of the test, while its standard output
        // stays with QProcess, because the wait below depends on it.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start("/usr/bin/python3", arguments);
        // The first output of the script ends the wait, so no test sends a request before the
        // process runs. EXPECT is used because an ASSERT returns from its function, which a
        // constructor does not allow.
        EXPECT_TRUE(m_process.waitForReadyRead(30'000)) << "The hub stand-in did not start";
    }
    // Waits after the kill, so that the QProcess is not destroyed while its process still runs.
    ~HubStandIn()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    uint16_t port() const { return m_port; }

private:
    uint16_t m_port;
    QProcess m_process;
};

class ProjectTemplates : public SessionClientTest {
protected:
    /// Logs in at a hub that gives these replies.
    void logInAt(const QStringList& replies)
    {
        // The new hub is running before the assignment ends one from an earlier call, and before
        // its port is read below.
        m_hub = std::make_unique<HubStandIn>(replies);
        m_accounts->hubSessionService.setUrl("127.0.0.1");
        m_accounts->hubSessionService.setPort(QString::number(m_hub->port()));
        logIn();
    }

    static std::vector<std::string> names(const std::list<bv::ProjectTemplateInformation>& templates)
    {
        std::vector<std::string> result;
        for (const bv::ProjectTemplateInformation& entry : templates)
            result.push_back(entry.getName());
        return result;
    }

    std::unique_ptr<HubStandIn> m_hub;
};

} // namespace

TEST_F(ProjectTemplates, TheRequestCarriesTheSessionCredentialsAndTheReplyIsReadInOrder)
{
    logInAt({"ECHO", R"([{"Name":"Circuit"},{"Name":"Antenna"},{"Name":"Mesh"}])", "[]", R"({"Name":"Lone"})"});
    ExternalServicesComponent& session = component();
    const auto echoed = session.getListOfProjectTemplates();
    ASSERT_EQ(echoed.size(), 1u);
    // For ECHO the hub sends the request back in the shape of a template: the name lists the
    // request's fields, and the description and type hold the credentials that came with it.
    EXPECT_EQ(echoed.front().getName(), "action,DB.Username,DB.Password");
    EXPECT_EQ(echoed.front().getBriefDescription(), "alice_session");
    EXPECT_EQ(echoed.front().getProjectType(), "session-secret");
    EXPECT_TRUE(echoed.front().getIsDefault());

    bv::test::LogCapture log;
    EXPECT_EQ(names(session.getListOfProjectTemplates()), (std::vector<std::string>{"Circuit", "Antenna", "Mesh"}));
    // Neither an empty array nor an object is worth a message; a prompt would block here.
    EXPECT_TRUE(session.getListOfProjectTemplates().empty());
    // The fourth reply is an object and not an array, so it counts as no templates although it has
    // a Name.
    EXPECT_TRUE(session.getListOfProjectTemplates().empty());
    EXPECT_FALSE(log.contains("Callback failed"));
}

TEST_F(ProjectTemplates, AnErrorOrWarningReplyIsShownWholeAndGivesNoTemplates)
{
    // A valid array follows the prefix, so an empty result shows that the prefix decides and the
    // array is not read.
    const QString warning = R"(WARNING: [{"Name":"Circuit"}])";
    logInAt({"ERROR: no templates here", warning});
    struct Case {
        QString title, text, details;
    };
    const Case cases[] = {
        {"Error", "Callback failed due to error response", "ERROR: no templates here"},
        {"Warning", "Callback failed due to warning response", warning},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.title.toStdString());
        bv::test::LogCapture log;
        QStringList shown;
        // If no box opens, shown stays empty and the comparison below fails. The ASSERT leaves
        // just this lambda, not the test.
        whenModal([&shown](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            shown = {box->windowTitle(), box->text(), box->detailedText()};
        });
        EXPECT_TRUE(component().getListOfProjectTemplates().empty());
        EXPECT_EQ(shown, (QStringList{expected.title, expected.text, expected.details}));
        EXPECT_TRUE(log.contains(expected.details.toStdString()));
    }
}

TEST_F(ProjectTemplates, AnInstallerIsWrittenIntoAPrivateFolderOnlyWhenItArrivesWhole)
{
    // A private temporary path of the test's own, so that the folders made below it can be counted.
    std::string base = (std::filesystem::temp_directory_path() / "installer-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so base holds the real folder name from here
    // on.
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    // A variable that was not set gives a null array, which the end of the test tells apart from a
    // value to restore.
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(base));

    struct Case {
        QStringList replies;
        std::string error;
    };
    // The first reply answers the question for the size, the second the one for the content. A
    // size of 0 ends the download at once, so that case has one reply. An empty error stands for a
    // download that succeeds.
    const Case cases[] = {
        {{"0"}, "The frontend installer package could not be found on the server."},
        {{"12", "ERROR: the package is gone"}, "Unable to download frontend installer: the package is gone"},
        {{"12", "not base64 at all!"}, "The frontend installer package cannot be decoded."},
        // A size that the hub cannot tell is no reason to stop.
        {{"ERROR: unknown size", QByteArray("#!/bin/sh\n").toBase64()}, ""},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.replies.join(" / ").toStdString());
        // Each case gets its own hub, so a reply that was not asked for cannot slip into the next
        // case.
        HubStandIn hub(expected.replies);
        std::string folder;
        std::string error;
        const bool fetched = downloadFrontendInstaller("127.0.0.1:" + std::to_string(hub.port()), "Installer.run",
                                                       folder, error, 10'000);
        EXPECT_EQ(fetched, expected.error.empty());
        // The hub's prefix is cut off: "ERROR: the package is gone" ends up as "the package is
        // gone" behind the client's own words.
        EXPECT_EQ(error, expected.error);
        if (fetched) {
            // The folder is made directly below TMPDIR, which is why the variable is set before
            // the first download.
            EXPECT_EQ(std::filesystem::path(folder).parent_path(), std::filesystem::path(base));
            EXPECT_TRUE(std::filesystem::path(folder).filename().string().starts_with("TMP"));
            std::ifstream file(std::filesystem::path(folder) / "Installer.run", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "#!/bin/sh\n");
        }
    }
    // Only the installer that arrived got a folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base), {}), 1);
    std::filesystem::remove_all(base);
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
}

/// The same hub, asked for a session.
using ProjectOpening = ProjectTemplates;

TEST_F(ProjectOpening, ActionsBufferedForAnOpeningThatFailsNeverReachTheNextProject)
{
    logInAt({R"({"Status":"Failed","What":"No session for this project","ReturnValues":{}})"});
    ExternalServicesComponent& session = component();
    int runs = 0;
    bv::ActionHandler handler;
    handler.connectAction("Test.Record", [&runs](bv::JsonDocument&) {
        runs++;
        return std::string();
    });
    // As a service of the opening would send it while the client waits.
    session.setBufferActions(true);
    session.queueAction(R"({"action":"Test.Record"})", {});
    // Ending the buffering does not run what was buffered; the action still waits when the opening
    // starts.
    session.setBufferActions(false);

    QString shown;
    whenModal([&shown](QWidget& modal) { shown = static_cast<QMessageBox&>(modal).text(); });
    EXPECT_FALSE(session.openProject("Antenna", "Development", "Data-1", ""));
    EXPECT_EQ(shown, "No session for this project");
    // This is the replay that a successful opening would bring. Had the failed one left the action
    // in the buffer, runs would now be 1.
    session.slotProcessActionBuffer();
    EXPECT_EQ(runs, 0);
}
