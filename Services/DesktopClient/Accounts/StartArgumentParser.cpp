/*
 * Turns start arguments into a record of what the client shall do at start, and turns such a
 * record back into arguments or links. parse clears the object first, then takes the entry after
 * the program as a URL if it contains "://", and otherwise reads the list as options. On the
 * command line, records travel as JSON in Base64url, written by recordToBase64Url and decoded by
 * readRecord; a URL carries plain query items instead. The members hold the result between reading
 * and writing, so the writers give only what was parsed or set before.
 */
#include "DesktopClient/Accounts/StartArgumentParser.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Files/FileSystem.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <filesystem>
#include <iostream>

namespace {

// Indexed by Key, so order and count must follow the enum: Login is 3 and gives "login",
// CheckGraphicsShort is 2 and gives "c".
constexpr const char* keyTexts[] = {"debug",     "checkgraphics", "c",           "login",
                                    "autologin", "openproject",   "projversion", "script"};
constexpr const char* loginMask = "<login data>";

/// Decodes a Base64url value into a JSON object; an error text when it is none.
template <typename Record>
bool readRecord(const QString& value, Record& record, const char* noData, const char* noJson)
{
    const std::string text = bv::String::fromBase64Url(value.toStdString());
    if (text.empty()) {
        BV_LOG_AS("StartArgumentParser::parseCommandLine", bv::ERROR_LOG, noData);
        return false;
    }
    bv::JsonDocument document;
    // An array passes a plain JSON test, but holds no record.
    if (!document.fromJson(text) || !document.IsObject()) {
        BV_LOG_AS("StartArgumentParser::parseCommandLine", bv::ERROR_LOG, noJson);
        return false;
    }
    record.setFromJsonObject(document.getConstObject());
    return true;
}

/// The content of a login file that another client of this user wrote ("@<path>"), which is removed once read. A file
/// that others may read or that is not a plain file is refused and left alone.
QString readLoginFile(const QString& value)
{
    // The "@" is dropped. symlink_status looks at the entry itself, so a link counts as no regular
    // file even when it leads to one.
    const std::filesystem::path path = value.mid(1).toStdString();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    // Mode 0600 passes, while 0640 is refused because the group can read.
    constexpr auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    if (error || !std::filesystem::is_regular_file(status) ||
        (status.permissions() & others) != std::filesystem::perms::none) {
        BV_LOG_AS("StartArgumentParser::parseCommandLine", bv::ERROR_LOG,
                  "The login file \"" << path.string() << "\" is missing or not the user's own");
        return {};
    }
    std::string content;
    try {
        content = bv::FileSystem::readFile(path);
    } catch (const std::exception& failure) {
        BV_LOG_AS("StartArgumentParser::parseCommandLine", bv::ERROR_LOG, failure.what());
    }
    // Removed also when reading failed; the caller then gets an empty text, which readRecord
    // reports as no data. The error code keeps a failed removal from throwing.
    std::filesystem::remove(path, error);
    return QString::fromStdString(content).trimmed();
}

std::string recordToBase64Url(const auto& record)
{
    bv::JsonDocument document;
    record.addToJsonObject(document, document.GetAllocator());
    return bv::String::toBase64Url(document.toJson());
}

} // namespace

QString StartArgumentParser::toString(int key)
{
    if (key < 0 || key >= static_cast<int>(std::size(keyTexts))) {
        BV_LOG_ERROR("Unknown argument key: " << key);
        return "unknown";
    }
    return keyTexts[key];
}

QString StartArgumentParser::toCommandLineOption(int key)
{
    return "--" + toString(key);
}

void StartArgumentParser::reset()
{
    *this = StartArgumentParser();
}

bool StartArgumentParser::parse()
{
    return parse(QCoreApplication::arguments());
}

bool StartArgumentParser::parse(const QStringList& arguments)
{
    // Options missing from this list must not keep the values of an earlier parse.
    reset();
    if (arguments.size() <= 1)
        return true;
    // Entries after a URL are not looked at.
    if (arguments[1].contains("://"))
        return parseUrl(arguments[1]);
    return parseCommandLine(arguments);
}

bool StartArgumentParser::parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Bravine Frontend");
    parser.addHelpOption();
    parser.addOption({toString(Debug), "Run test code."});
    // Both names are one option for the parser, so asking for the long name below also finds "-c".
    parser.addOption({{toString(CheckGraphicsShort), toString(CheckGraphics)}, "Check the graphics settings."});
    parser.addOption({toString(Login), "Login with JSON data.", "string"});
    parser.addOption({toString(AutoLogin), "Attempt to log in automatically using the initial login data.", "string"});
    parser.addOption({toString(OpenProject), "Open project with JSON data.", "string"});
    parser.addOption({toString(ProjectVersion), "Specify the project version to open.", "string"});
    parser.addOption({toString(Script), "Execute the specified script file after initialization.", "string"});
    // Unlike process(), parse() leaves errors and help to the caller. An unknown option ends the
    // whole process with code 1 here, so false from this method means an unreadable record.
    if (!parser.parse(arguments)) {
        std::cerr << parser.errorText().toStdString() << "\n" << parser.helpText().toStdString();
        std::exit(1);
    }
    if (parser.isSet("help"))
        parser.showHelp(0);

    m_debug = parser.isSet(toString(Debug));
    m_checkGraphics = parser.isSet(toString(CheckGraphics));

    // The record is decoded into a local first, so a failure leaves m_autoLogin unset. The same
    // holds for the two records below; members read before a failure keep their values.
    if (parser.isSet(toString(AutoLogin))) {
        LogInHSSEntry entry;
        if (!readRecord(parser.value(toString(AutoLogin)), entry, "Auto login option set but no data provided",
                        "Failed to parse auto login data from command line argument"))
            return false;
        m_autoLogin = entry;
    }
    if (parser.isSet(toString(Login))) {
        LoginData login;
        QString value = parser.value(toString(Login));
        // Only this option may name a file, which holds the same Base64url text that could stand
        // here directly.
        if (value.startsWith('@'))
            value = readLoginFile(value);
        if (!readRecord(value, login, "Login option set but no data provided",
                        "Failed to parse login data from command line argument"))
            return false;
        m_loginData = login;
    }
    if (parser.isSet(toString(OpenProject))) {
        bv::ProjectInformation project;
        if (!readRecord(parser.value(toString(OpenProject)), project, "Open project option set but no data provided",
                        "Failed to parse project data from command line argument"))
            return false;
        m_project = project;
        // The version is read only together with a project; alone it is ignored.
        if (parser.isSet(toString(ProjectVersion)))
            m_projectVersion = parser.value(toString(ProjectVersion));
    }
    if (parser.isSet(toString(Script)))
        m_scriptFile = parser.value(toString(Script));
    return true;
}

bool StartArgumentParser::parseUrl(const QString& text)
{
    QString urlText = text;
    if (const QString doubled = "bravine:://"; urlText.startsWith(doubled, Qt::CaseInsensitive))
        urlText.remove(urlText.indexOf(':'), 1);

    const QUrl url(urlText, QUrl::TolerantMode);
    if (!url.isValid()) {
        BV_LOG_ERROR("Invalid Bravine URL: " + text.toStdString());
        return false;
    }
    // QUrl stores the scheme in lower case, so one written in capitals passes too.
    if (url.scheme() != "bravine") {
        BV_LOG_ERROR("Unsupported URL scheme: " + url.scheme().toStdString());
        return false;
    }

    const QUrlQuery query(url);
    // Any web page can hand the client such a link: it may neither log in nor run a script, and nothing of it is used.
    if (query.hasQueryItem(toString(Login))) {
        BV_LOG_ERROR("Login data provided in URL");
        return false;
    }
    if (query.hasQueryItem(toString(Script))) {
        BV_LOG_ERROR("Script provided in URL");
        return false;
    }

    // Presence is what counts: "debug=0" switches it on as well.
    m_debug = query.hasQueryItem(toString(Debug));
    m_checkGraphics = query.hasQueryItem(toString(CheckGraphics));
    if (query.hasQueryItem(toString(AutoLogin))) {
        LogInHSSEntry entry;
        // The value of "autologin" itself is not used. The entry comes from "hss.url", "hss.port"
        // and "hss.auth", and the parse fails when one of them is missing.
        if (const auto error = entry.setFromUrlQuery(query, "hss")) {
            BV_LOG_ERROR("Failed to read auto login data from URL: " + *error);
            return false;
        }
        m_autoLogin = entry;
    }
    if (query.hasQueryItem(toString(OpenProject))) {
        bv::ProjectInformation project;
        // A URL gives just the project's name, whereas the command line carries a whole project
        // record.
        project.setProjectName(query.queryItemValue(toString(OpenProject), QUrl::FullyDecoded).toStdString());
        m_project = project;
        if (query.hasQueryItem(toString(ProjectVersion)))
            m_projectVersion = query.queryItemValue(toString(ProjectVersion), QUrl::FullyDecoded);
    }
    return true;
}

QString StartArgumentParser::writeLoginFile(const LoginData& login)
{
    const std::filesystem::path folder =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
    std::filesystem::path file;
    // The name is claimed by creating the file, and a false answer leads to a try with a new
    // random name.
    do
        file = folder / ("bravine-login-" + QUuid::createUuid().toString(QUuid::Id128).toStdString());
    while (!bv::FileSystem::createNewFile(file, bv::FileSystem::Access::OwnerOnly));
    // Owner-only again, since readLoginFile refuses a file with rights for others.
    bv::FileSystem::replaceFile(file, recordToBase64Url(login), bv::FileSystem::Access::OwnerOnly);
    return "@" + QString::fromStdString(file.string());
}

// The program name is not part of the list, but parse expects one in front. Options and values are
// separate entries, as in "--projversion" followed by its text.
QStringList StartArgumentParser::toCommandLineArguments() const
{
    QStringList arguments;
    if (m_debug)
        arguments << toCommandLineOption(Debug);
    if (m_checkGraphics)
        arguments << toCommandLineOption(CheckGraphics);
    if (m_loginData)
        arguments << toCommandLineOption(Login) << QString::fromStdString(recordToBase64Url(*m_loginData));
    if (m_autoLogin)
        arguments << toCommandLineOption(AutoLogin) << QString::fromStdString(recordToBase64Url(*m_autoLogin));
    if (m_project)
        arguments << toCommandLineOption(OpenProject) << QString::fromStdString(recordToBase64Url(*m_project));
    if (!m_projectVersion.isEmpty())
        arguments << toCommandLineOption(ProjectVersion) << m_projectVersion;
    if (!m_scriptFile.isEmpty())
        arguments << toCommandLineOption(Script) << m_scriptFile;
    return arguments;
}

QString StartArgumentParser::createFrontendUrlLink() const
{
    QUrlQuery query;
    if (m_debug)
        query.addQueryItem(toString(Debug), {});
    if (m_checkGraphics)
        query.addQueryItem(toString(CheckGraphics), {});
    // Only logged: the link is still made without the login, because parseUrl would refuse a link
    // that held one.
    if (m_loginData)
        BV_LOG_ERROR("Login data provided in URL");
    if (m_autoLogin) {
        query.addQueryItem(toString(AutoLogin), {});
        // The display name stays out, and parseUrl does not need it.
        m_autoLogin->addToUrlQuery(query, "hss", false);
    }
    if (m_project) {
        // A query takes its values as they are encoded: a name's "%", "&", "#" or "+" must be encoded first.
        const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
        query.addQueryItem(toString(OpenProject), encoded(QString::fromStdString(m_project->getProjectName())));
        if (!m_projectVersion.isEmpty())
            query.addQueryItem(toString(ProjectVersion), encoded(m_projectVersion));
    }
    if (!m_scriptFile.isEmpty())
        BV_LOG_ERROR("Script provided in URL");

    QUrl url;
    url.setScheme("bravine");
    // parseUrl does not look at the host.
    url.setHost("run");
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString StartArgumentParser::createShareLink(const LogInHSSEntry& loggedInAt) const
{
    const QString link = createFrontendUrlLink();
    if (link.isEmpty()) {
        BV_LOG_ERROR("No arguments to create share link");
        return {};
    }
    QString host = loggedInAt.getUrl();
    if (host.isEmpty()) {
        BV_LOG_ERROR("No HSS URL provided");
        return {};
    }
    if (host == "localhost")
        host = "127.0.0.1";
    bool isNumber = false;
    // The whole text must be a decimal number: "8443" passes, while "8443a" and an empty text give
    // no link.
    const int port = loggedInAt.getPort().toInt(&isNumber, 10);
    if (!isNumber) {
        BV_LOG_ERROR("Invalid HSS port: " + loggedInAt.getPort().toStdString());
        return {};
    }

    QUrl url;
    url.setScheme("https");
    url.setHost(host);
    url.setPort(port);
    url.setPath("/open");
    QUrlQuery query;
    // Encoded a second time, so that the start URL survives as one value: "A%26B" in it becomes
    // "A%2526B" here, and decoding the item once gives the start URL back.
    query.addQueryItem("uri", QString::fromLatin1(QUrl::toPercentEncoding(link)));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QStringList StartArgumentParser::maskedArguments(const QStringList& arguments)
{
    const QString option = toCommandLineOption(Login);
    QStringList masked;
    bool maskNext = false;
    for (const QString& argument : arguments) {
        if (maskNext)
            masked << loginMask;
        else if (argument.startsWith(option + "="))
            masked << option + "=" + loginMask;
        else
            masked << argument;
        // The value after a bare "--login" is masked once, even if it reads "--login" itself:
        // maskNext was set for it and now turns false, so the entry after it is shown.
        maskNext = !maskNext && argument == option;
    }
    return masked;
}
