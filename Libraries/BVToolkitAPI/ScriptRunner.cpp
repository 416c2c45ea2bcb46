/*
 * Starts scripts as child processes, passes their output on as signals and log lines, and cleans
 * up after them. An attached run goes from runScript through start into the slots, which Qt calls
 * as the process writes, fails or ends; both a failed start and a normal end arrive in
 * slotFinished, which lets only the first through. Each attached script leads its own process
 * group, on which stop and the destructor rely. A detached run uses none of this state.
 */
#include "BVToolkitAPI/ScriptRunner.h"

#include "BVToolkitAPI/APIInterface.h"

#include <QFileInfo>

#include <csignal>
#include <unistd.h>

namespace {

void report(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    // Before an interface is registered there is nowhere to write, and the message is dropped.
    if (bvtoolkit::APIInterface* api = bvtoolkit::api::getGlobalInterface()) {
        api->log("Script", type, text);
    }
}

} // namespace

ScriptRunner::ScriptRunner(const QString& name, bool logOutput) : m_name(name), m_logOutput(logOutput)
{
    // Lets the exit status travel through queued connections, which need its type registered.
    qRegisterMetaType<QProcess::ExitStatus>();
}

ScriptRunner::~ScriptRunner()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // SIGKILL cannot be ignored, so a script that outlived the SIGTERM of stop ends here. The
        // wait of at most five seconds lets the process be collected before its QProcess goes.
        endProcessGroup(SIGKILL);
        m_process->waitForFinished(5000);
    }
}

std::pair<QString, QStringList> ScriptRunner::command(const QString& file, const QStringList& arguments)
{
    const QFileInfo info(file);
    // The absolute path keeps a bare name such as "build" from being searched for in PATH.
    if (info.isFile() && info.isExecutable()) {
        return {info.absoluteFilePath(), arguments};
    }
    return {"/bin/sh", QStringList{file} + arguments};
}

ScriptRunner* ScriptRunner::runScript(const QString& name, const QString& file, const QStringList& arguments,
                                      const QString& workingDirectory, bool logOutput)
{
    report(bvtoolkit::APIInterface::Information, "Starting script \"" + name + "\"");
    auto* runner = new ScriptRunner(name, logOutput);
    // Refused only for a runner that already has a process. A script the system cannot start is
    // reported through slotError instead.
    if (!runner->start(file, arguments, workingDirectory)) {
        delete runner;
        return nullptr;
    }
    return runner;
}

bool ScriptRunner::start(const QString& file, const QStringList& arguments, const QString& workingDirectory)
{
    // The pointer is never reset, so a runner serves for one script, even after that script has
    // ended.
    if (m_process) {
        report(bvtoolkit::APIInterface::Error, "Script is already running.");
        return false;
    }
    m_process = new QProcess(this);
    if (!workingDirectory.isEmpty()) {
        m_process->setWorkingDirectory(workingDirectory);
    }
    // A group of its own, so that stopping the script also ends what it started.
    m_process->setChildProcessModifier([] { setpgid(0, 0); });
    // Connected before the start, so that no early output or error is missed.
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ScriptRunner::slotStdOut);
    connect(m_process, &QProcess::readyReadStandardError, this, &ScriptRunner::slotStdErr);
    connect(m_process, &QProcess::finished, this, &ScriptRunner::slotFinished);
    connect(m_process, &QProcess::errorOccurred, this, &ScriptRunner::slotError);
    const auto [program, programArguments] = command(file, arguments);
    m_process->start(program, programArguments, QIODevice::ReadWrite);
    return true;
}

void ScriptRunner::slotError(QProcess::ProcessError error)
{
    // After a failed start QProcess emits no finished signal, so the end is signalled from here.
    // After a crash it emits one itself.
    if (error != QProcess::FailedToStart || m_hasFinished) {
        return;
    }
    report(bvtoolkit::APIInterface::Error, "Failed to start script \"" + m_name + "\": " + m_process->errorString());
    slotFinished(-1, QProcess::CrashExit);
}

QStringList ScriptRunner::splitLines(const QString& text)
{
    // Trimming drops the line break that usually ends a chunk, which would otherwise log an empty
    // line. A chunk of blanks alone still gives one empty line.
    QStringList lines = text.trimmed().replace("\r\n", "\n").split('\n');
    for (QString& line : lines) {
        // Removes what the replacement leaves: "a\r\r\nb" splits into "a\r" and "b", and the first
        // loses its "\r" here.
        while (line.startsWith('\n') || line.startsWith('\r')) {
            line.remove(0, 1);
        }
        while (line.endsWith('\n') || line.endsWith('\r')) {
            line.chop(1);
        }
    }
    return lines;
}

void ScriptRunner::slotStdOut()
{
    const QString text = QString::fromUtf8(m_process->readAllStandardOutput());
    Q_EMIT stdOut(text);
    if (m_logOutput) {
        for (const QString& line : splitLines(text)) {
            report(bvtoolkit::APIInterface::Information, "[" + m_name + "] " + line);
        }
    }
}

void ScriptRunner::slotStdErr()
{
    const QString text = QString::fromUtf8(m_process->readAllStandardError());
    Q_EMIT stdErr(text);
    if (m_logOutput) {
        for (const QString& line : splitLines(text)) {
            report(bvtoolkit::APIInterface::Error, "[" + m_name + "] " + line);
        }
    }
}

void ScriptRunner::slotFinished(int exitCode, QProcess::ExitStatus status)
{
    if (m_hasFinished) {
        return;
    }
    m_hasFinished = true;
    Q_EMIT finished(exitCode, status);
    if (m_logOutput) {
        report(bvtoolkit::APIInterface::Information,
               "[" + m_name + "] Script finished with exit code " + QString::number(exitCode) + ".");
        // Deferred, because this slot runs inside a signal of the process that the runner owns.
        deleteLater();
    }
}

void ScriptRunner::endProcessGroup(int signal)
{
    // A negative number addresses the group, whose ID is the script's process ID because of
    // setpgid at the start. Without a running process the ID is 0, and kill would then signal the
    // toolkit's own group.
    if (m_process && m_process->processId() > 0) {
        ::kill(-static_cast<pid_t>(m_process->processId()), signal);
    }
}

void ScriptRunner::stop()
{
    if (m_process) {
        endProcessGroup(SIGTERM);
        report(bvtoolkit::APIInterface::Warning, "Script terminated: \"" + m_name + "\"");
    }
    deleteLater();
}

bool ScriptRunner::runDetached(const QString& name, const QString& file, const QStringList& arguments,
                               const QString& workingDirectory)
{
    const QFileInfo info(file);
    // "run.sh" without the executable bit still counts as a script and goes to the shell, while
    // "notes.pdf" goes to xdg-open, without the arguments.
    const bool isScript = info.isExecutable() || info.suffix() == "sh";
    QString program;
    QStringList programArguments;
    if (isScript) {
        std::tie(program, programArguments) = command(file, arguments);
    } else {
        program = "xdg-open";
        programArguments = QStringList{file};
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(programArguments);
    process.setWorkingDirectory(workingDirectory);
    if (!process.startDetached()) {
        report(bvtoolkit::APIInterface::Error, "Detached script execution failed: \"" + name + "\". Error (" +
                                                   QString::number(process.error()) + "): " + process.errorString());
        return false;
    }
    return true;
}
