#pragma once

#include "BVToolkitAPI/Export.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

/// Runs a script of the developer's machine for a tool: attached, with its output in the toolkit's output and in
/// signals, or detached, as a program of its own. The file is started directly with its arguments as a list, never
/// through a command interpreter, so blanks and special characters in them stay what they are.
class BV_TOOLKIT_API_EXPORT ScriptRunner : public QObject {
    Q_OBJECT

public:
    /// With log output, the runner writes the script's output and its end to the toolkit's output and deletes itself
    /// once the script has ended; without, the caller deletes it. None when the runner refuses to start; a script
    /// that the system cannot start is reported, and ends with finished(-1, CrashExit).
    static ScriptRunner* runScript(const QString& name, const QString& file, const QStringList& arguments,
                                   const QString& workingDirectory, bool logOutput = true);

    /// Scripts and programs start on their own, documents open in their program. False, reported, when that fails.
    static bool runDetached(const QString& name, const QString& file, const QStringList& arguments,
                            const QString& workingDirectory);

    /// How a file is started: an executable file itself, any other script by the shell.
    static std::pair<QString, QStringList> command(const QString& file, const QStringList& arguments);

    /// Splits a chunk of output into the lines that are logged.
    static QStringList splitLines(const QString& text);

    ScriptRunner(const QString& name, bool logOutput);
    ~ScriptRunner() override;

    bool start(const QString& file, const QStringList& arguments, const QString& workingDirectory);

    /// Ends the script and everything it started, and deletes the runner later.
    void stop();

Q_SIGNALS:
    void stdOut(QString text);
    void stdErr(QString text);
    void finished(int exitCode, QProcess::ExitStatus status);

private Q_SLOTS:
    void slotStdOut();
    void slotStdErr();
    void slotFinished(int exitCode, QProcess::ExitStatus status);

private:
    void slotError(QProcess::ProcessError error);
    void endProcessGroup(int signal);

    QProcess* m_process = nullptr;
    QString m_name;
    bool m_logOutput;
    bool m_hasFinished = false;
};
