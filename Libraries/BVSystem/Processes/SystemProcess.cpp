/*
 * Starts programs and opens files, folders and URLs, and hands a failed start back as a RunResult.
 * The overloads for wide text convert to UTF-8 and call their narrow twins, and every start ends
 * in the overload that takes ProcessOptions, which alone calls ChildProcess::start. Opening a file
 * first tries to run it and turns to xdg-open when the system says that it is no program. Command
 * lines are cut into words by splitCommandLine on the way.
 */
#include "BVSystem/Processes/SystemProcess.h"

#include "BVSystem/Processes/ProcessStat.h"
#include "BVSystem/Text/WideText.h"

#include <system_error>

namespace bv {
namespace {

namespace fs = std::filesystem;

// Converts each text only for the exception that a malformed one throws; the converted text is
// dropped.
void requireUtf8(std::initializer_list<std::string_view> texts)
{
    for (const std::string_view text : texts)
        WideText::fromUtf8(text);
}

/// Whether the text starts with a scheme such as "https:".
bool isUrl(std::string_view text)
{
    constexpr std::string_view SchemeCharacters = "abcdefghijklmnopqrstuvwxyz0123456789+.-";
    const size_t end = text.find_first_not_of(SchemeCharacters);
    return end != std::string_view::npos && text[end] == ':' && text[0] >= 'a';
}

// Success means only that xdg-open was started, not that it could open the target.
RunResult openWithDesktop(const std::string& target, const fs::path& workingFolder)
{
    ChildProcess opener;
    return SystemProcess::runApplication(
        {.program = "xdg-open", .arguments = {target}, .workingFolder = workingFolder, .detached = true}, opener);
}

RunResult runOrOpen(const std::string& file, const std::string& parameters, const fs::path& workingFolder)
{
    // An absolute path cannot be mistaken for an option.
    std::error_code error;
    // An absolute file replaces the working folder in this join.
    const fs::path path = fs::absolute(workingFolder / file, error);
    // An empty name would join to the working folder itself, which may well exist, so it is ruled
    // out by its own test.
    if (file.empty() || !fs::exists(path, error)) {
        if (isUrl(file))
            return openWithDesktop(file, workingFolder);
        RunResult missing;
        // For a path that is simply absent, exists() leaves the error clear, so ENOENT is filled
        // in. Other failures, such as a folder that may not be searched, keep their own code.
        missing.setAsError(static_cast<unsigned>(error ? error.value() : ENOENT));
        return missing;
    }

    // The system itself knows best what a program is: documents on some mounts carry the executable bit.
    ChildProcess program;
    const RunResult result = SystemProcess::runApplication({.program = path,
                                                            .arguments = SystemProcess::splitCommandLine(parameters),
                                                            .workingFolder = workingFolder,
                                                            .detached = true},
                                                           program);
    // EACCES is what a file without the executable bit or a folder gives; ENOEXEC means that the
    // bit is set but the contents are no program.
    const bool isDocument = result.getErrorCode() == EACCES || result.getErrorCode() == ENOEXEC;
    return isDocument ? openWithDesktop(path, workingFolder) : result;
}

} // namespace

bool SystemProcess::isProcessOrDescendantOf(int64_t process, int64_t ancestor)
{
    // Climbs from parent to parent, and the limit of 64 steps makes the walk end in any case. With
    // parents 50, 20, 1, the ancestor 20 is found in the second round. Process 1 stops the loop,
    // so an ancestor of 1 is matched by the comparison after it.
    for (int depth = 0; process > 1 && depth < 64; ++depth) {
        if (process == ancestor)
            return true;
        const std::optional<ProcessStat> stat = ProcessStat::read(static_cast<uint64_t>(process));
        if (!stat)
            return false;
        process = static_cast<int64_t>(stat->parent);
    }
    return process == ancestor;
}

RunResult SystemProcess::runApplication(const ProcessOptions& options, ChildProcess& handle)
{
    RunResult result;
    // The handle is assigned only once start() has returned, so a throw leaves it alone.
    // Exceptions other than std::system_error pass through to the caller.
    try {
        handle = ChildProcess::start(options);
    } catch (const std::system_error& error) {
        result.setAsError(static_cast<unsigned>(error.code().value()));
        result.setErrorMessage("starting a process failed");
    }
    return result;
}

RunResult SystemProcess::runApplication(const std::string& applicationPath, const std::string& commandLine,
                                        ChildProcess& handle, const ProcessFlags& flags)
{
    requireUtf8({applicationPath, commandLine});
    std::vector<std::string> arguments = splitCommandLine(commandLine);
    // An empty command line, as the overload without one passes, has no first word to drop.
    if (!arguments.empty())
        arguments.erase(arguments.begin());
    return runApplication({.program = applicationPath, .arguments = arguments, .detached = flags.has(Detached)},
                          handle);
}

RunResult SystemProcess::runApplication(const std::wstring& applicationPath, const std::wstring& commandLine,
                                        ChildProcess& handle, const ProcessFlags& flags)
{
    return runApplication(WideText::toUtf8(applicationPath), WideText::toUtf8(commandLine), handle, flags);
}

RunResult SystemProcess::runApplication(const std::string& applicationPath, const ProcessFlags& flags)
{
    ChildProcess handle;
    return runApplication(applicationPath, "", handle, flags);
}

RunResult SystemProcess::runApplication(const std::wstring& applicationPath, const ProcessFlags& flags)
{
    return runApplication(WideText::toUtf8(applicationPath), flags);
}

RunResult SystemProcess::runFileByShell(const std::string& file, const std::string& parameters,
                                        const std::string& workingDirectory)
{
    requireUtf8({file, parameters, workingDirectory});
    RunResult result = runOrOpen(file, parameters, workingDirectory);
    // Replaces the message whichever route failed, and leaves the error code as it is.
    if (!result.isOk())
        result.setErrorMessage("starting a process via ShellExecuteExW failed");
    return result;
}

RunResult SystemProcess::runFileByShell(const std::wstring& file, const std::wstring& parameters,
                                        const std::wstring& workingDirectory)
{
    return runFileByShell(WideText::toUtf8(file), WideText::toUtf8(parameters), WideText::toUtf8(workingDirectory));
}

std::vector<std::string> SystemProcess::splitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> words;
    bool inWord = false;
    bool quoted = false;
    // The length of the run of backslashes right before the current character. They already stand
    // in the word.
    size_t backslashes = 0;

    for (const char character : commandLine) {
        const bool separates = !quoted && (character == ' ' || character == '\t');
        // A word begins at its first character even when that is a quote, which is how "" gives an
        // empty word.
        if (!separates && !inWord)
            words.emplace_back();
        inWord = !separates;

        if (character == '"') {
            // Takes half of the run, rounded up, off the word. Two backslashes and a quote: (2 +
            // 1) / 2 = 1 goes, one stays, and the quote switches quoting. Three: 2 go, one stays,
            // and the quote is literal.
            words.back().resize(words.back().size() - (backslashes + 1) / 2);
            if (backslashes % 2 == 1)
                words.back() += character;
            else
                quoted = !quoted;
        } else if (inWord) {
            words.back() += character;
        }
        backslashes = character == '\\' ? backslashes + 1 : 0;
    }
    return words;
}

} // namespace bv
