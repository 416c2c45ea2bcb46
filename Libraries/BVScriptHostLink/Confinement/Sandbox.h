#pragma once

#include "BVScriptHostLink/Export.h"
#include "BVSystem/Files/Descriptor.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVSystem/Processes/ProcessOptions.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bv::scripthost {

/// Runs ScriptHost, and with it the user's code, in a namespace sandbox made by bubblewrap.
///
/// The sandbox has no network, its own process, IPC and host name spaces, no capabilities, and a filter of system calls. It sees the system's
/// programs and libraries read-only, the deployment's programs read-only, with its predefined Python environments, the
/// custom Python environments of the runner's own user in its project, a fresh /tmp, and the run's working folder. It
/// sees none of the data folder, the certificates, the other sessions' sockets and folders, or the service's
/// environment: its variables are listed here, and none names a certificate, a key or a password. The link to the
/// service and the forwarded database are two sockets inside it.
class BV_SCRIPT_HOST_LINK_EXPORT Sandbox {
public:
    /// Where the confined program finds the link's server and the database.
    static constexpr std::string_view LinkSocket = "/run/bravine/link.sock";
    static constexpr std::string_view DatabaseSocket = "/run/bravine/database.sock";
    /// Where the confined program has its data folder, in which it finds the custom Python environments of its user
    /// where getCustomEnvironmentsRoot looks for them.
    static constexpr std::string_view DataFolder = "/run/bravine/data";
    /// The variable that names the folder of a user's environments to an unconfined ScriptHost.
    static constexpr char EnvironmentsVariable[] = "BRAVINE_PYTHON_ENVIRONMENTS";

    struct Paths {
        /// The program to confine, as the service would start it.
        std::filesystem::path program;
        /// The link's server outside.
        std::filesystem::path linkSocket;
        /// The database forwarder's socket outside; empty without one.
        std::filesystem::path databaseSocket;
        /// The folder where the program works and may write; empty for a fresh /tmp.
        std::filesystem::path workingFolder;
        /// The custom Python environments of the runner's user (getEnvironmentsOf), writable; empty for none. Where the
        /// services run as root, the folder is made the services' own with a group of the runs of its user in its
        /// project, of which the sandbox is a member, so that all of them may use it at once.
        std::filesystem::path environments;
    };

    /// The sandbox program and its arguments, which end with the program's own and `arguments`, for start, which hands
    /// the sandbox its filter of system calls (a program that starts it otherwise hands over makeSystemCallFilter). Throws
    /// std::runtime_error, saying what to install, when there is no bubblewrap.
    static std::pair<std::filesystem::path, std::vector<std::string>> wrap(const Paths& paths,
                                                                        const std::vector<std::string>& arguments);

    /// What a solver that reads what its user gives, such as GetDP, PHREEC or ngspice, needs besides the system's
    /// programs and its own folder.
    struct SolverNeeds {
        /// Local sockets over which it talks to its service, each seen at its own path.
        std::vector<std::filesystem::path> sockets{};
        /// For a program that is told the address of a service to report to; it still sees no file of the back end.
        bool network = false;
    };

    /// Has `options` start its program in a sandbox as ScriptHost's, with its working folder writable (a fresh /tmp
    /// without one), the system's programs and the program's own folder read-only, and an environment of PATH, HOME,
    /// TMPDIR, LANG and the thread counts of numerical libraries; unless the machine switches sandboxes off
    /// (isWanted). The sandbox ends with the thread that starts it, which must wait for the program or use start.
    /// Throws std::runtime_error, saying what to install, when there is no bubblewrap.
    static void confineSolver(ProcessOptions& options, const SolverNeeds& needs);

    /// Where ScriptHost keeps the Python environments that manifests ask for: the folder that EnvironmentsVariable
    /// names, else "Bravine/PythonEnvironments" below PROGRAMDATA, or else "bravine/PythonEnvironments" in the user's
    /// data folder. Empty when none is known.
    static std::filesystem::path getCustomEnvironmentsRoot();

    /// The folder of the custom Python environments of one user of the back end in one project, below "owners" of the
    /// root: the runners of one user in one project share them, and no other user's runner, nor his runners in other
    /// projects, see them, since a script of a project shared with him may change them. `owner` is the user's settings
    /// collection, which stays his account's; `project` the project's collection, or empty for environments of the
    /// user alone. Empty for an owner that names no folder.
    static std::filesystem::path getEnvironmentsOf(const std::string& owner, const std::string& project = {});

    /// Creates the folder of `owner`'s environments, which only the services and his sandboxes in the project enter,
    /// and removes those of them that have long been unused, before a runner of his starts; both outside the sandbox.
    /// Empty when it cannot be prepared, which is logged: scripts then run without custom environments.
    static std::filesystem::path prepareEnvironmentsOf(const std::string& owner, const std::string& project = {});

    /// What a run leaves in its user's environments folder beside the environments, which are folders named by the
    /// number of their manifest, would outlast it on the data folder's disk, where no later run's bound sees it as its
    /// own: it is removed at each look of the watch (see start), after each request to a runner and when a runner ends.
    static void removeAllButEnvironments(const std::filesystem::path& environments);

    /// Starts a program from a thread that lives as long as it runs, and a sandbox with its filter of system calls
    /// (makeSystemCallFilter). A sandbox ends with the thread that started it, as the thread of a request often ends
    /// before the program, and with it whatever the program left running. The thread also watches a sandbox (a program
    /// that is bubblewrap) for what the kernel bounds only per process: when all of its processes together hold more
    /// memory (their sockets' buffers too) or threads than Limits allows, or its working folder more bytes or entries,
    /// it ends the sandbox, and getBoundReached says which bound it reached. Throws std::system_error as
    /// ChildProcess::start does.
    /// The bound of the working folder also counts `environments`, the user's environments that the sandbox may write,
    /// and the files that its processes hold open on the file system of either after removing their names. What the
    /// sandbox leaves in `environments` beside the environments is removed at each look and when it ends; and when it
    /// ends with them holding more than the bound (written faster than the watch looks), so are the environments.
    static ChildProcess start(const ProcessOptions& options, const std::filesystem::path& environments = {});

    /// The filter of system calls that every sandbox loads from the first descriptor handed to it, which start hands
    /// over: it refuses the calls that make memory which no process maps nor holds open ("Operation not permitted"),
    /// memory files and System V segments, since the watch could not count it, and keeps the buffers of sockets at
    /// the machine's default size. Throws std::runtime_error when it
    /// cannot be made.
    static Descriptor makeSystemCallFilter();

    /// Why the watch of start ended the sandbox that is this process, in words for the user, naming the setting;
    /// empty when it did not. Asked once: the reason is forgotten then. Asked when the sandbox has ended, it waits for
    /// the watch to finish tidying up after it.
    static std::string takeBoundReached(uint64_t processID);
    /// Waits, for a sandbox that has ended, until its watch has tidied up after it (see start).
    static void waitForWatch(uint64_t processID);
    /// How a program that start started ended with this exit code: the bound at which its watch ended it, or else
    /// describeEnd.
    static std::string describeEndOf(const ChildProcess& process, int exitCode);

    /// What one run of a script or solver may use, from the service's environment or else the machine environment's
    /// file (MachineEnvironment::lookUp), where an administrator sets them. The kernel holds each process of the
    /// sandbox to the memory, processor time, processes and file size, except that it counts no processes of the root
    /// account; the watch of start holds all of them together to the memory and processes, and the working folder to
    /// its bytes.
    struct Limits {
        /// BRAVINE_RUN_CPU_SECONDS, default 48 hours: processor time, of all of a process's threads together.
        uint64_t cpuSeconds = 0;
        /// BRAVINE_RUN_MEMORY_MIB, default half of the machine's memory: the address space of each process, and the
        /// memory of all of them together.
        uint64_t memoryBytes = 0;
        /// BRAVINE_RUN_PROCESSES, default 1024: processes and threads.
        uint64_t processes = 0;
        /// BRAVINE_RUN_FILE_MIB, default 32 GiB: the size of each file written, which is no more than folderBytes.
        uint64_t fileBytes = 0;
        /// BRAVINE_RUN_FOLDER_MIB, default a quarter of what is free on the file system of the working folder when the
        /// run starts: all that the working folder and the user's environments hold, and files of their file systems
        /// that the run holds open without a name.
        uint64_t folderBytes = 0;
        /// BRAVINE_RUN_TMP_MIB, default 1 GiB: each of the sandbox's own /tmp and /dev/shm, which are memory.
        uint64_t tmpBytes = 0;
        /// BRAVINE_RUN_OPEN_FILES, default 256: the descriptors of each process. What its sockets hold in their
        /// buffers counts in memoryBytes.
        uint64_t openFiles = 0;

        /// The most files and folders that a working folder may hold, and /tmp and /dev/shm together.
        static constexpr uint64_t FolderEntries = 100'000;

        /// What each file may hold: no file is larger than all that a run may write.
        uint64_t getFileBytes() const { return std::min(fileBytes, folderBytes); }

        /// Throws std::runtime_error, naming the variable, for a value that is not a whole positive number. The
        /// default of folderBytes is taken for `workingFolder`.
        static Limits fromSettings(const std::filesystem::path& workingFolder = {});
    };

    /// How a sandboxed program with this exit code ended, in words that say which of the limits it reached.
    static std::string describeEnd(int exitCode);

    /// The first of the accounts that sandboxes' processes are on the machine where the services run as root:
    /// "BRAVINE_SANDBOX_UID", default 1879048192, and the ids after it, "BRAVINE_SANDBOX_UIDS" in all, default 1024.
    /// Each sandbox that wrap or confineSolver prepares is an account of its own, which no other sandbox of the machine
    /// is while it runs (so that none takes from another what the kernel keeps per account); it is given back when the
    /// sandbox, started with start, has ended and the kernel has freed all that the account held (AccountTraces; an
    /// account of which something is left 30 s later is not used again while the service runs), and the run is
    /// refused, naming the settings, when all are taken. The sandboxes of one user in one project at once are
    /// accounts of their own as well, and share his environments there through a group (see Paths::environments).
    /// Started by root, a sandbox that mapped its user to the one who starts it would be the machine's root without
    /// capabilities, whom the permissions of root's own files let change them; so bubblewrap makes it as root, and a
    /// second one inside, started as its account, gives it its user namespace. Empty where the services run as an
    /// account of their own, which their sandboxes then are. Throws std::runtime_error, naming the setting, for ids
    /// that are no unprivileged accounts'.
    static std::optional<uint32_t> findAccount();
    /// Whether a process of this account may be one of a sandbox: of the range of findAccount, or, where the services
    /// run as an account of their own, that one.
    static bool isSandboxAccount(uint32_t id);

    /// In a sandbox that wrap made, has what this program writes from now on be its group's as much as its own, and
    /// nobody else's: the group of a run's environments is that of all runs of its user in its project, and a later
    /// run may need to change what an earlier one wrote there. Does nothing outside such a sandbox.
    static void shareNewFilesWithGroup();

    /// "BRAVINE_SCRIPT_CONFINEMENT" set to "none" runs scripts unconfined, for a machine where the administrator has
    /// switched user namespaces off; everything else confines them.
    static bool isWanted();

private:
    static std::pair<std::filesystem::path, std::vector<std::string>> wrapAs(std::optional<uint32_t> account,
                                                                             const std::filesystem::path& bubblewrap,
                                                                             const Limits& limits, const Paths& paths,
                                                                             const std::vector<std::string>& arguments);
    static void confineSolverAs(std::optional<uint32_t> account, const std::filesystem::path& bubblewrap,
                                const std::filesystem::path& program, const Limits& limits, ProcessOptions& options,
                                const SolverNeeds& needs);
};

} // namespace bv::scripthost
