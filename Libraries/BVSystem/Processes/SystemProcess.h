#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVSystem/Processes/RunResult.h"
#include "BVSystem/Types/Flags.h"

#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// Starts programs and opens files without waiting for them. A failed start is a result whose code is `errno`.
/// A text that is not valid Unicode throws std::range_error.
class BV_SYSTEM_EXPORT SystemProcess {
public:
    /// Only Detached has an effect on Linux (see ProcessOptions::detached).
    enum ProcessFlag : uint64_t {
        UnicodeEnvironment = 0x01,
        NewConsole = 0x02,
        Detached = 0x04,
        AboveNormalPriority = 0x08,
        HideWindow = 0x10,
    };
    friend BV_FLAG_OPERATORS(ProcessFlag)
    using ProcessFlags = Flags<ProcessFlag>;

    /// The form to prefer, since its arguments need no quoting. On failure the handle is left as it was.
    static RunResult runApplication(const ProcessOptions& options, ChildProcess& handle);

    /// The command line is read by splitCommandLine. Its first word is the program's own name and is not passed on.
    static RunResult runApplication(const std::string& applicationPath, const std::string& commandLine,
                                    ChildProcess& handle, const ProcessFlags& flags);
    static RunResult runApplication(const std::wstring& applicationPath, const std::wstring& commandLine,
                                    ChildProcess& handle, const ProcessFlags& flags);

    static RunResult runApplication(const std::string& applicationPath, const ProcessFlags& flags);
    static RunResult runApplication(const std::wstring& applicationPath, const ProcessFlags& flags);

    /// Runs a program with the parameters, and has the desktop open any other file, folder or URL.
    static RunResult runFileByShell(const std::string& file, const std::string& parameters = {},
                                    const std::string& workingDirectory = {});
    static RunResult runFileByShell(const std::wstring& file, const std::wstring& parameters = {},
                                    const std::wstring& workingDirectory = {});

    static bool isApplicationRunning(const ChildProcess& handle) { return handle.isRunning(); }

    /// Whether the process is the ancestor or one of its descendants, as far as their parents still run.
    static bool isProcessOrDescendantOf(int64_t process, int64_t ancestor);

    /// Splits at blanks outside double quotes, and keeps empty quoted words. Backslashes are special only in front of
    /// a quote: each pair is one backslash, and a single one makes the quote literal.
    static std::vector<std::string> splitCommandLine(std::string_view commandLine);
};

} // namespace bv
