/*
 * Tests how the start arguments of the client are read into a record and written out again.
 * StartArgumentParser takes a command line or a start link and gives back command line arguments,
 * a front-end link or a share link, so several tests write with one parser and read with a fresh
 * one. Links are held to stricter rules than the command line: they bring neither login data nor a
 * script. Where messages matter, a LogCapture is created before the call and emptied with
 * takeTexts after it.
 */
#include "DesktopClient/Accounts/StartArgumentParser.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "Support/Logging/LogCapture.h"

#include <QCoreApplication>
#include <QUrl>
#include <QUrlQuery>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// On the command line, JSON values travel as base64url text, which keeps quotes, braces and spaces
// out of the argument.
QString base64Url(const std::string& text)
{
    return QString::fromStdString(bv::String::toBase64Url(text));
}

LogInHSSEntry localHub()
{
    LogInHSSEntry entry("Local", "localhost", "8091");
    return entry;
}

} // namespace

TEST(StartArgumentParser, CommandLineFillsTheRecord)
{
    StartArgumentParser arguments;
    // The program name alone is a valid command line and sets nothing.
    EXPECT_TRUE(arguments.parse({"DesktopClient"}));
    EXPECT_FALSE(arguments.isDebug());
    EXPECT_FALSE(arguments.getProjectToOpen());

    // The command line takes the project as a JSON object, whereas a start link gives just its
    // name.
    const QString project = base64Url(R"({"Name":"Antenna","Type":"3D Simulation"})");
    ASSERT_TRUE(arguments.parse(
        {"DesktopClient", "--debug", "-c", "--openproject", project, "--projversion", "3", "--script", "run.js"}));
    EXPECT_TRUE(arguments.isDebug());
    EXPECT_TRUE(arguments.isCheckGraphics());
    ASSERT_TRUE(arguments.getProjectToOpen());
    EXPECT_EQ(arguments.getProjectToOpen()->getProjectName(), "Antenna");
    EXPECT_EQ(arguments.getProjectVersion(), "3");
    EXPECT_EQ(arguments.getScriptFile(), "run.js");

    // A version means nothing without a project.
    ASSERT_TRUE(arguments.parse({"DesktopClient", "--projversion", "3"}));
    // The same parser held version "3" from the parse before, so this also shows that a new parse
    // does not keep the old version.
    EXPECT_TRUE(arguments.getProjectVersion().isEmpty());
}

TEST(StartArgumentParser, BadValuesFailAndKeepWhatWasReadBefore)
{
    // The three values fail in different ways: one is empty, one is not JSON, and one is valid
    // JSON but an array instead of an object. In each command --debug comes first, so isDebug
    // tells whether options read before the failure are kept.
    const std::pair<QStringList, const char*> cases[] = {
        {{"DesktopClient", "--debug", "--login", ""}, "Login option set but no data provided"},
        {{"DesktopClient", "--debug", "--openproject", base64Url("no json at all")},
         "Failed to parse project data from command line argument"},
        {{"DesktopClient", "--debug", "--autologin", base64Url("[1, 2]")},
         "Failed to parse auto login data from command line argument"},
    };
    for (const auto& [command, error] : cases) {
        bv::test::LogCapture log;
        StartArgumentParser arguments;
        EXPECT_FALSE(arguments.parse(command)) << error;
        EXPECT_TRUE(arguments.isDebug()) << error;
        EXPECT_THAT(log.takeTexts(), ElementsAre(error));
    }
}

TEST(StartArgumentParser, StartUrlsNeitherLogInNorRunScripts)
{
    // The first three links name a project too, and none may be left after the refusal. In the
    // second one the project even stands before the refused script. The last link has a URL and a
    // port for the hub, so the message names the one key that is absent.
    const std::pair<const char*, const char*> refused[] = {
        {"bravine://run?login=e30&openproject=Antenna", "Login data provided in URL"},
        {"bravine://run?openproject=Antenna&script=/tmp/delete-everything.js", "Script provided in URL"},
        {"https://run?openproject=Antenna", "Unsupported URL scheme: https"},
        {"bravine://run?autologin&hss.url=localhost&hss.port=8091", "Failed to read auto login data from URL: "
                                                                    "\"hss.auth\" is missing"},
    };
    for (const auto& [url, error] : refused) {
        bv::test::LogCapture log;
        StartArgumentParser arguments;
        EXPECT_FALSE(arguments.parse({"DesktopClient", url})) << url;
        EXPECT_FALSE(arguments.getProjectToOpen()) << url;
        EXPECT_TRUE(arguments.getScriptFile().isEmpty()) << url;
        EXPECT_THAT(log.takeTexts(), ElementsAre(error));
    }

    StartArgumentParser arguments;
    // The scheme is accepted with a capital letter and a doubled colon, and %20 in the project's
    // name is decoded to a space.
    ASSERT_TRUE(arguments.parse({"DesktopClient", "Bravine:://run?openproject=My%20Antenna&projversion=2"}));
    ASSERT_TRUE(arguments.getProjectToOpen());
    EXPECT_EQ(arguments.getProjectToOpen()->getProjectName(), "My Antenna");
    EXPECT_EQ(arguments.getProjectVersion(), "2");
}

TEST(StartArgumentParser, LinksCarryNoLoginAndReadBack)
{
    LoginData login;
    login.userName = "alice";
    login.encryptedUserPassword = "scrambled";
    login.hubSessionService = localHub();
    bv::ProjectInformation project;
    project.setProjectName("Antenna & Feed");

    StartArgumentParser record;
    // Login data and a hub for automatic login are set side by side: the link has to drop the
    // first and keep the second.
    record.setLoginData(login);
    record.setAutoLogin(localHub());
    record.setProjectToOpen(project);
    record.setProjectVersion("4");

    bv::test::LogCapture log;
    const QString link = record.createFrontendUrlLink();
    // Leaving out the login data is logged but does not prevent the link, which is parsed further
    // down.
    EXPECT_THAT(log.takeTexts(), ElementsAre("Login data provided in URL"));
    // This text would also match inside "autologin=", so the check holds only while autologin
    // stands in the link as a bare key without a value.
    EXPECT_FALSE(link.contains("login=")) << link.toStdString();
    EXPECT_FALSE(link.contains("alice")) << link.toStdString();

    StartArgumentParser parsed;
    ASSERT_TRUE(parsed.parse({"DesktopClient", link}));
    // Unless it is encoded, the ampersand in the name would end the value after "Antenna ".
    EXPECT_EQ(parsed.getProjectToOpen()->getProjectName(), "Antenna & Feed");
    EXPECT_EQ(parsed.getProjectVersion(), "4");
    ASSERT_TRUE(parsed.getAutoLogin());
    EXPECT_EQ(parsed.getAutoLogin()->getUrl(), "localhost");
    EXPECT_EQ(parsed.getAutoLogin()->getPort(), "8091");
    EXPECT_FALSE(parsed.getLoginData());

    // Every character that a project name may hold comes back as it was.
    for (const char* name : {"Test: Doppelpunkt", "50%25 done + 50% left", "#1 a=b&c;d/e?f", "\"quoted\" 'too'",
                             "Größe Ω 漢字", "$HOME . .."}) {
        // These names hold characters that separate or escape the parts of a URL. In "50%25 done"
        // the three characters %25 have to come back as they are, which fails if the name is
        // decoded once too often.
        project.setProjectName(name);
        StartArgumentParser named;
        named.setProjectToOpen(project);
        StartArgumentParser read;
        ASSERT_TRUE(read.parse({"DesktopClient", named.createFrontendUrlLink()})) << name;
        EXPECT_EQ(read.getProjectToOpen()->getProjectName(), name);
    }

    // The command line of a second client carries everything, the login data included.
    StartArgumentParser second;
    // toCommandLineArguments leaves out the program name, which parse is given as the first
    // element, so it is put in front here.
    ASSERT_TRUE(second.parse(QStringList{"DesktopClient"} + record.toCommandLineArguments()));
    ASSERT_TRUE(second.getLoginData());
    EXPECT_EQ(second.getLoginData()->userName, "alice");
    EXPECT_EQ(second.getLoginData()->encryptedUserPassword, "scrambled");
    EXPECT_EQ(second.getLoginData()->hubSessionService, localHub());
    EXPECT_EQ(second.getProjectVersion(), "4");

    // Without a project the version goes only on the command line.
    StartArgumentParser versionOnly;
    versionOnly.setProjectVersion("4");
    EXPECT_FALSE(versionOnly.createFrontendUrlLink().contains("projversion"));
    // The arguments are written although parsing them gives no version as long as no project goes
    // with them.
    EXPECT_THAT(versionOnly.toCommandLineArguments(), ElementsAre("--projversion", "4"));
}

TEST(StartArgumentParser, ShareLinksLeadThroughTheHubHost)
{
    StartArgumentParser record;
    bv::ProjectInformation project;
    project.setProjectName("Antenna");
    record.setProjectToOpen(project);

    const QUrl share(record.createShareLink(localHub()));
    EXPECT_EQ(share.scheme(), "https");
    EXPECT_EQ(share.host(), "127.0.0.1");
    EXPECT_EQ(share.port(), 8091);
    EXPECT_EQ(share.path(), "/open");
    // FullyDecoded takes off the one layer of encoding that the outer query adds. The start link's
    // own encoding is left for parse to undo.
    const QString target = QUrlQuery(share).queryItemValue("uri", QUrl::FullyDecoded);
    StartArgumentParser opened;
    ASSERT_TRUE(opened.parse({"DesktopClient", target})) << target.toStdString();
    EXPECT_EQ(opened.getProjectToOpen()->getProjectName(), "Antenna");

    bv::test::LogCapture log;
    // A port that is not a number gives an empty link and one message.
    EXPECT_TRUE(record.createShareLink(LogInHSSEntry("Local", "localhost", "eighty")).isEmpty());
    EXPECT_THAT(log.takeTexts(), ElementsAre("Invalid HSS port: eighty"));
}

TEST(StartArgumentParser, KeysAndMaskedArguments)
{
    EXPECT_EQ(StartArgumentParser::toCommandLineOption(StartArgumentParser::OpenProject), "--openproject");
    bv::test::LogCapture log;
    // A number that is no key still gives a printable name, along with a message.
    EXPECT_EQ(StartArgumentParser::toString(8), "unknown");
    EXPECT_THAT(log.takeTexts(), ElementsAre("Unknown argument key: 8"));

    // The login value can be an argument of its own after --login or follow an equals sign in the
    // same one. Both forms have to be masked, and the other arguments pass unchanged.
    const QStringList masked =
        StartArgumentParser::maskedArguments({"DesktopClient", "--login", "c2VjcmV0", "--login=c2VjcmV0", "--debug"});
    EXPECT_THAT(masked, ElementsAre("DesktopClient", "--login", "<login data>", "--login=<login data>", "--debug"));
}

TEST(StartArgumentParser, AnotherClientGetsItsLoginThroughAnOwnerOnlyFileThatItRemoves)
{
    const bv::ScratchFolder runtime("login-runtime");
    // The login file is written to the folder that this variable names, so it is pointed at a
    // scratch folder before the first write.
    qputenv("XDG_RUNTIME_DIR", runtime.getPath().c_str());
    LoginData login;
    login.userName = "ada";
    login.sessionToken = "token";

    const QString value = StartArgumentParser::writeLoginFile(login);
    // The leading @ marks the value as the path of a file and not as the login data itself. It is
    // cut off with mid(1) wherever the path is needed.
    ASSERT_TRUE(value.startsWith('@'));
    const std::filesystem::path file = value.mid(1).toStdString();
    EXPECT_EQ(file.parent_path(), runtime.getPath());
    // Equality and not a mask: a single bit for the group or for others would fail here.
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(value.indexOf("token"), -1);

    StartArgumentParser arguments;
    // Reading the file also removes it, so a value serves for one start only.
    ASSERT_TRUE(arguments.parse({"DesktopClient", "--login", value}));
    ASSERT_TRUE(arguments.getLoginData());
    EXPECT_EQ(arguments.getLoginData()->userName, "ada");
    EXPECT_EQ(arguments.getLoginData()->sessionToken, "token");
    EXPECT_FALSE(std::filesystem::exists(file));

    // A file that others may read is nobody's login, and the second reading of a removed one finds nothing.
    const QString shared = StartArgumentParser::writeLoginFile(login);
    // One more bit, 0604 instead of 0600, is enough for a refusal. A refused file is left where it
    // is, unlike one that was read.
    std::filesystem::permissions(shared.mid(1).toStdString(), std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    bv::test::LogCapture log;
    EXPECT_FALSE(arguments.parse({"DesktopClient", "--login", shared}));
    EXPECT_TRUE(std::filesystem::exists(shared.mid(1).toStdString()));
    EXPECT_FALSE(arguments.parse({"DesktopClient", "--login", value}));
    // Two failed parses have been captured by now, so Contains asks for at least one such message
    // and leaves their number open.
    EXPECT_THAT(log.takeTexts(), testing::Contains(HasSubstr("is missing or not the user's own")));
}
