#pragma once

#include "BVCore/Project/ProjectInformation.h"
#include "DesktopClient/Accounts/LoginData.h"

#include <QStringList>
#include <optional>

/// The start arguments of the client: command-line options, or one start URL of the scheme "bravine" as share links
/// give it. Whoever needs them parses them afresh.
///
/// A start URL comes from any web page, so it can neither log in nor run a script: both only come from the command
/// line.
class StartArgumentParser {
public:
    enum Key { Debug, CheckGraphics, CheckGraphicsShort, Login, AutoLogin, OpenProject, ProjectVersion, Script };

    static QString toString(int key);
    /// Two dashes and the key's text.
    static QString toCommandLineOption(int key);

    /// Reads the process's arguments. True when they were read without error, also when there were none.
    bool parse();
    /// The same for an argument list whose first entry is the program.
    bool parse(const QStringList& arguments);
    bool parseCommandLine(const QStringList& arguments);
    bool parseUrl(const QString& url);

    /// Reproduces the record in the start arguments of another client.
    QStringList toCommandLineArguments() const;
    /// Fully percent-encoded; login data and the script are left out.
    QString createFrontendUrlLink() const;
    /// The link through the host of the hub session service that leads to the start URL; empty on failure.
    QString createShareLink(const LogInHSSEntry& loggedInAt) const;

    bool isDebug() const { return m_debug; }
    void setDebug(bool debug) { m_debug = debug; }
    bool isCheckGraphics() const { return m_checkGraphics; }
    void setCheckGraphics(bool check) { m_checkGraphics = check; }
    const std::optional<LoginData>& getLoginData() const { return m_loginData; }
    void setLoginData(std::optional<LoginData> login) { m_loginData = std::move(login); }
    const std::optional<LogInHSSEntry>& getAutoLogin() const { return m_autoLogin; }
    void setAutoLogin(std::optional<LogInHSSEntry> entry) { m_autoLogin = std::move(entry); }
    const std::optional<bv::ProjectInformation>& getProjectToOpen() const { return m_project; }
    void setProjectToOpen(std::optional<bv::ProjectInformation> project) { m_project = std::move(project); }
    const QString& getProjectVersion() const { return m_projectVersion; }
    void setProjectVersion(QString version) { m_projectVersion = std::move(version); }
    const QString& getScriptFile() const { return m_scriptFile; }
    void setScriptFile(QString file) { m_scriptFile = std::move(file); }

    /// Writes the login data into a new owner-only file in the user's runtime folder and gives the value of "--login"
    /// that names it ("@<path>"). The client that reads it removes it: on a command line, every local user could read
    /// the login itself. Throws FileOpenException or FileWriteException.
    static QString writeLoginFile(const LoginData& login);

    /// The arguments as a log may show them: the login data after "--login" or "--login=" is masked.
    static QStringList maskedArguments(const QStringList& arguments);

private:
    void reset();

    bool m_debug = false;
    bool m_checkGraphics = false;
    std::optional<LoginData> m_loginData;
    std::optional<LogInHSSEntry> m_autoLogin;
    std::optional<bv::ProjectInformation> m_project;
    QString m_projectVersion;
    QString m_scriptFile;
};
