#include "BVScriptHostLink/Confinement/Sandbox.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVScriptHostLink/Confinement/EnvironmentsGarbageCollector.h"
#include "BVSystem/Files/Descriptor.h"
#include "BVSystem/Files/FolderTree.h"
#include "BVSystem/Machine/MachineEnvironment.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Network/SocketMemory.h"
#include "BVSystem/Processes/AccountTraces.h"
#include "BVSystem/Processes/ForkedWork.h"
#include "BVSystem/Processes/ProcessTreeUsage.h"
#include "BVSystem/Processes/RunBounds.h"
#include "BVSystem/Processes/SystemCallFilter.h"
#include "BVSystem/Random/RandomNumberProvider.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <tuple>

namespace bv::scripthost {
namespace {

namespace fs = std::filesystem;

/// Below a data folder, where the custom Python environments lie.
constexpr char EnvironmentsInDataFolder[] = "bravine/PythonEnvironments";

constexpr std::string_view NotInstalled =
    "Scripts run in a sandbox made by bubblewrap, which is not installed. Install the Debian package \"bubblewrap\"";

/// Seen read-only by every sandbox; on a merged /usr all but the first are links to it.
constexpr const char* SystemFolders[] = {"/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"};

fs::path findBubblewrap()
{
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"})
        if (const fs::path candidate = fs::path(folder) / "bwrap"; ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    throw std::runtime_error(std::string(NotInstalled));
}

std::string environmentValue(const char* name)
{
    return OperatingSystem::getEnvironmentVariableString(name);
}

class Arguments {
public:
    void add(std::initializer_list<std::string> words) { m_words.insert(m_words.end(), words); }

    void readOnly(const fs::path& path) { bind("--ro-bind", path, path); }
    void readOnlyIfThere(const fs::path& path) { bind("--ro-bind-try", path, path); }
    void writable(const fs::path& outside, const fs::path& inside) { bind("--bind", outside, inside); }
    void variable(const std::string& name, const std::string& value) { add({"--setenv", name, value}); }

    /// A merged /usr links these to it; an older layout has folders of their own.
    void systemFolder(const fs::path& path)
    {
        std::error_code error;
        if (fs::is_symlink(path, error))
            add({"--symlink", fs::read_symlink(path, error).string(), path.string()});
        else if (fs::is_directory(path, error))
            readOnly(path);
    }

    std::vector<std::string> take() { return std::move(m_words); }

private:
    /// Bubblewrap makes the folders above a mount point private to the sandbox's root, and a sandbox of another account
    /// could not reach what is mounted there; folders that are already there keep their permissions.
    void bind(const char* option, const fs::path& outside, const fs::path& inside)
    {
        fs::path parent("/");
        for (const fs::path& name : inside.parent_path().relative_path())
            if (parent /= name; m_folders.insert(parent).second)
                add({"--perms", "0755", "--dir", parent.string()});
        add({option, outside.string(), inside.string()});
    }

    std::set<fs::path> m_folders;

    std::vector<std::string> m_words;
};

/// The program's folder as the service names it, and the one where it really lies, in which its libraries and the
/// predefined environments are found. Certificates that a deployment keeps beside its programs stay hidden.
void addDeployment(Arguments& arguments, const fs::path& program)
{
    std::error_code error;
    const fs::path named = fs::absolute(program, error).parent_path();
    const fs::path real = fs::canonical(program, error).parent_path();
    for (const fs::path& folder : {named, real}) {
        // The system's folders are there already, and some of them are links that nothing can be mounted on.
        const auto isSystemFolder = [&](const char* name) {
            const fs::path system(name);
            return std::mismatch(system.begin(), system.end(), folder.begin(), folder.end()).first == system.end();
        };
        if (folder.empty() || std::ranges::any_of(SystemFolders, isSystemFolder))
            continue;
        arguments.readOnly(folder);
        if (fs::exists(folder / "Certificates", error))
            arguments.add({"--tmpfs", (folder / "Certificates").string()});
    }
}

/// The environments of manifests are written by the runners of their user in their project, and only those are
/// mounted; pip's settings choose which packages are taken, and a local folder of packages that they name is readable.
void addPythonEnvironments(Arguments& arguments, const fs::path& environments)
{
    std::error_code error;
    // The data folder inside holds nothing else, and names no folder of the machine.
    arguments.variable("XDG_DATA_HOME", std::string(Sandbox::DataFolder));
    if (!environments.empty() && fs::is_directory(environments, error))
        arguments.writable(environments, fs::path(Sandbox::DataFolder) / EnvironmentsInDataFolder);
    // Only settings that choose packages: those naming certificates, keys or indexes with logins stay outside.
    for (const char* name : {"PIP_NO_INDEX", "PIP_FIND_LINKS", "PIP_ONLY_BINARY", "PIP_NO_BINARY", "PIP_PREFER_BINARY"}) {
        const std::string value = environmentValue(name);
        if (value.empty())
            continue;
        arguments.variable(name, value);
        if (std::string_view(name) != "PIP_FIND_LINKS")
            continue;
        for (std::string link : String::split(value, ' ', true)) {
            if (link.starts_with("file://"))
                link.erase(0, 7);
            if (link.starts_with('/') && fs::is_directory(link, error))
                arguments.readOnly(link);
        }
    }
}

/// The folders of a sandbox that are memory and may be written.
constexpr const char* MemoryFolders[] = {"/tmp", "/dev/shm"};

/// A whole positive number of the setting, from the service's environment or else the machine's, or the default when
/// neither sets it.
uint64_t readLimit(const char* name, uint64_t fallback)
{
    return RunBounds::readSetting(name, fallback);
}

/// The calls that make memory which the watch could not count, refused in every sandbox. A memory file that is sent
/// over a socket and closed is held by the message in flight, by no process and no descriptor, and System V segments,
/// semaphore sets and message queues stay after every process has let them go; no bound of the kernel holds them below
/// the machine's memory (the namespace's own limits allow tens of gigabytes of semaphores). A run keeps shared memory
/// and semaphores in /dev/shm instead (Python's multiprocessing does), whose files count however they are held.
/// Extended attributes of the files in /tmp and /dev/shm are memory too, which no size of those folders shows: their
/// calls fail as on a file system without them, which programs that copy files take in their stride.
///
/// A socket's buffers are kept at the machine's default (net.core.wmem_default and rmem_default): setting their size
/// succeeds and changes nothing, as the kernel itself quietly holds a size to its maximum. The watch counts what a
/// socket holds, but a local socket whose writer has closed holds what it was sent charged to that writer, which the
/// kernel no longer reports: the watch counts it as the most that a writer of the default size leaves there, which
/// a raised size would multiply by forty. io_uring, which sets socket options past this filter, is refused.
constexpr SystemCallFilter::Refusal RefusedCalls[] = {
    {"memfd_create", EPERM},
    {"memfd_secret", EPERM},
    {"shmget", EPERM},
    {"semget", EPERM},
    {"msgget", EPERM},
    {"setxattr", ENOTSUP},
    {"lsetxattr", ENOTSUP},
    {"fsetxattr", ENOTSUP},
    {"setxattrat", ENOTSUP, 463},
    {"setsockopt", 0, -1, {1, SOL_SOCKET}, {2, SO_SNDBUF}},
    {"setsockopt", 0, -1, {1, SOL_SOCKET}, {2, SO_RCVBUF}},
    {"io_uring_setup", EPERM},
};

/// bubblewrap loads the filter from the first descriptor that start hands over.
constexpr char FilterDescriptor[] = "3";

/// Where the services of the machine, of every installation, note which sandbox accounts are in use: a file for each
/// account, locked while a sandbox is that account. The kernel keeps some budgets per account (descriptors in flight on
/// sockets, message queues, keys, pipe pages), so two sandboxes of one account at once could take them from each
/// other, whoever their users. The lock goes with the descriptor, and so ends with its service, however that ends.
/// Whoever gives an account back removes its files while still holding the lock, and whoever locks a file that has
/// meanwhile been removed tries again, so that no two hold an account at once.
constexpr char AccountLocksFolder[] = "/run/bravine-sandbox-accounts";

/// How long the end of a sandbox waits for the kernel to free what its account held (AccountTraces) before the
/// account is kept out of use.
constexpr std::chrono::seconds accountTracesLimit(30);

/// What a sandbox of the account sees as the machine's accounts or groups ("passwd" or "group"), kept beside its lock:
/// the machine's and its own, as programs look their account up by its id, and some end with a crash when it is
/// missing.
fs::path accountFile(uint32_t account, std::string_view kind)
{
    return fs::path(AccountLocksFolder) / (std::to_string(account) + "." + std::string(kind));
}

/// What every sandbox has: no network unless asked, no capabilities, the system's programs and a few of its settings,
/// its own /proc, /dev and /tmp, the program's folder, no variable of the service, and the filter of system calls.
///
/// Where the services run as root, bubblewrap makes the sandbox as root, so that it reaches the folders of the
/// services that it mounts, without a user namespace, keeping only the capability to change its user; in it, a second
/// bubblewrap started as `account` makes the user namespace, and everything in it is that account (see
/// closeFileSystem).
Arguments commonArguments(const fs::path& program, bool network, const Sandbox::Limits& limits,
                          std::optional<uint32_t> account)
{
    Arguments sandbox;
    // Loaded by the first bubblewrap, the filter holds for everything that it starts, a second bubblewrap too.
    sandbox.add({"--seccomp", FilterDescriptor});
    if (account) {
        sandbox.add({"--new-session", "--unshare-ipc", "--unshare-pid", "--unshare-uts", "--unshare-cgroup-try"});
        if (!network)
            sandbox.add({"--unshare-net"});
        sandbox.add({"--cap-drop", "ALL", "--cap-add", "CAP_SETUID", "--cap-add", "CAP_SETGID"});
    } else {
        // A user namespace of its own inside would let a script mount file systems of memory that no bound sees.
        sandbox.add({"--new-session", "--unshare-all", "--unshare-user", "--disable-userns"});
        if (network)
            sandbox.add({"--share-net"});
        sandbox.add({"--cap-drop", "ALL"});
    }

    for (const char* folder : SystemFolders)
        sandbox.systemFolder(folder);
    // Of /etc only what programs and Python packages read; the machine's settings and secrets stay outside.
    for (const char* file : {"/etc/ld.so.cache", "/etc/ld.so.conf", "/etc/ld.so.conf.d", "/etc/localtime",
                             "/etc/alternatives", "/etc/python3", "/etc/python3.11",
                             "/etc/nsswitch.conf", "/etc/mime.types", "/etc/matplotlibrc", "/etc/fonts",
                             "/etc/ssl/certs", "/etc/os-release", "/etc/hosts", "/etc/protocols", "/etc/services",
                             // Without its settings, OpenMPI, on which GetDP's solvers run, searches for a tenth of
                             // a second in every run.
                             "/etc/openmpi"})
        sandbox.readOnlyIfThere(file);
    for (const char* kind : {"passwd", "group"}) {
        const std::string file = std::string("/etc/") + kind;
        if (account)
            sandbox.add({"--ro-bind", accountFile(*account, kind).string(), file});
        else
            sandbox.readOnlyIfThere(file);
    }
    // The sandbox's /tmp and /dev/shm are memory, so they have a size of their own, and what they hold counts as the
    // run's memory (see measureMemoryFolders). The kernel's settings under /proc/sys hold for the whole machine, and
    // where the services run as root some of them are open to root's files' permissions alone: a sandbox reads them
    // only. (The second bubblewrap, which needs them to forbid further user namespaces, covers them itself.)
    sandbox.add({"--proc", "/proc"});
    if (!account)
        sandbox.add({"--ro-bind", "/proc/sys", "/proc/sys"});
    sandbox.add({"--dev", "/dev"});
    for (const char* folder : MemoryFolders)
        sandbox.add({"--size", std::to_string(limits.tmpBytes), "--perms", "1777", "--tmpfs", folder});

    addDeployment(sandbox, program);
    sandbox.add({"--clearenv"});
    sandbox.variable("PATH", "/usr/local/bin:/usr/bin:/bin");
    sandbox.variable("HOME", "/tmp");
    sandbox.variable("TMPDIR", "/tmp");
    sandbox.variable("LANG", "C.UTF-8");
    return sandbox;
}

/// The sandbox's root and /dev are memory that bubblewrap makes without a size; once everything is mounted on them,
/// they are read-only, so that a run writes only where it is meant to. Comes last among the sandbox's arguments.
///
/// With an account (see commonArguments), the sandbox then becomes that account, which it is on the machine as well,
/// and a second bubblewrap gives it a user namespace of its own, in which it may make no further one, and no
/// capability: the user's code owns nothing of the machine but what is handed over to it (handOver), and, as a member
/// of `group`, the environments of its user in its project (shareEnvironments).
void closeFileSystem(Arguments& sandbox, const fs::path& bubblewrap, std::optional<uint32_t> account,
                     const fs::path& workingFolder, std::optional<uint32_t> group = std::nullopt)
{
    sandbox.add({"--remount-ro", "/dev", "--remount-ro", "/", "--"});
    if (!account)
        return;
    // What the first one mounted stays as it is, read-only where it is, with the few devices of its /dev.
    const std::string id = std::to_string(*account);
    sandbox.add({"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id,
                 group ? "--groups=" + std::to_string(*group) : std::string("--clear-groups"), "--"});
    sandbox.add({bubblewrap.string(), "--unshare-user", "--disable-userns", "--cap-drop", "ALL"});
    sandbox.add({"--dev-bind", "/", "/", "--ro-bind", "/proc/sys", "/proc/sys", "--die-with-parent"});
    sandbox.add({"--chdir", workingFolder.empty() ? std::string("/tmp") : workingFolder.string(), "--"});
}

/// Makes `path` the sandbox account's, with what it holds when `whole`, so that the sandbox may write there; links
/// are changed themselves, never what they lead to. The folder itself comes last: until then no sandbox of the account
/// may enter it, and so none can put a link to another folder in the place of one that the walk is about to enter.
/// Only what the services make for a run, a folder or a socket, is handed over: a file of another kind in its place,
/// such as a device that stands for a link that is not used, stays as it is. Where the services run as an account of
/// their own, there is nothing to do.
/// Refuses to hand over `folder`, which a caller names as a run's working folder, when others may enter it: a
/// folder made for a run is its owner's alone (mkdtemp makes it so, and a sandbox's account keeps it so), while one
/// that others may enter, such as the folder that the service was started in, is no run's and is never given away.
void refuseSharedWorkingFolder(const fs::path& folder, std::optional<uint32_t> account)
{
    struct stat status {};
    if (!account || folder.empty() || ::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return;
    if (status.st_uid != *account && (status.st_mode & 077) != 0)
        throw std::runtime_error(folder.string() +
                                 " is no folder made for a run (one that the service alone may enter), so it is not "
                                 "handed to the sandbox");
}

void handOver(const fs::path& path, std::optional<uint32_t> account, bool whole)
{
    std::error_code error;
    const fs::file_type type = path.empty() ? fs::file_type::none : fs::symlink_status(path, error).type();
    if (!account || (type != fs::file_type::directory && type != fs::file_type::socket))
        return;
    const auto change = [&](const fs::path& entry) {
        if (::lchown(entry.c_str(), *account, *account) != 0)
            throw std::system_error(errno, std::generic_category(),
                                    "Cannot hand " + entry.string() + " to the sandbox");
    };
    if (whole && type == fs::file_type::directory)
        for (fs::recursive_directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error))
            change(entry->path());
    change(path);
}

/// What the environments folder of a user in a project is while its runs share it: the services' own, with the
/// group of those runs, which enter and write it, and whose members' new entries take the group.
constexpr mode_t SharedEnvironmentsMode = S_ISGID | S_IRWXU | S_IRWXG;

/// Has what is made in `folder` from now on be its group's as much as its owner's, and nobody else's, whatever mask
/// the program that makes it writes with: a default access list of the owner, the group and others, which new
/// folders in it take as well. False where its file system keeps no access lists.
bool shareNewEntries(const fs::path& folder)
{
    // The kernel's form of an access list: a version, then entries of tag, permissions and id, in the order of tags.
    struct Entry {
        uint16_t tag;
        uint16_t permissions;
        uint32_t id;
    };
    constexpr uint32_t version = 2;
    constexpr uint32_t noID = std::numeric_limits<uint32_t>::max();
    constexpr uint16_t owner = 0x01;
    constexpr uint16_t group = 0x04;
    constexpr uint16_t others = 0x20;
    const std::array<Entry, 3> entries{{{owner, 7, noID}, {group, 7, noID}, {others, 0, noID}}};
    std::array<char, sizeof(version) + sizeof(entries)> list{};
    std::memcpy(list.data(), &version, sizeof(version));
    std::memcpy(list.data() + sizeof(version), entries.data(), sizeof(entries));
    return ::setxattr(folder.c_str(), "system.posix_acl_default", list.data(), list.size(), 0) == 0;
}

/// Gives the sandbox of `account` the environments of its user in its project, which other runs of the user there may
/// use at the same time (a pipeline beside a script), through a group: the folder's, once it is shared. Each of those
/// runs is a member of it, and what they write there takes it and may be changed by the next run (shareNewEntries,
/// and where the file system keeps no access lists, the mask of shareNewFilesWithGroup). The group's number is the
/// account of the first run that used the folder, which may later be another user's sandbox; that one never reaches the
/// folder, which is mounted in the sandboxes of its user in its project alone, below a folder that only the services
/// may enter.
/// A folder that is not shared yet is first made the services' own, which no sandbox may enter, and then what it holds
/// the group's, so that no run can put a link in the place of an entry that the walk is about to change. Empty for a
/// folder that is not there. Where the services run as an account of their own, there is nothing to do.
std::optional<uint32_t> shareEnvironments(const fs::path& folder, std::optional<uint32_t> account)
{
    if (!account || folder.empty())
        return std::nullopt;
    // Two services may start runs of the user at once, and only one of them shares the folder.
    const Descriptor locked(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!locked.isOpen() || ::flock(locked.get(), LOCK_EX) != 0 || ::fstat(locked.get(), &status) != 0)
        return std::nullopt;
    if (status.st_uid == ::geteuid() && status.st_gid != 0 && Sandbox::isSandboxAccount(status.st_gid) &&
        (status.st_mode & 07777) == SharedEnvironmentsMode)
        return status.st_gid;
    const uint32_t group = *account;
    const auto fail = [](const fs::path& entry) {
        return std::system_error(errno, std::generic_category(),
                                 "Cannot share " + entry.string() + " with the runs of its user");
    };
    if (::lchown(folder.c_str(), ::geteuid(), group) != 0 || ::chmod(folder.c_str(), S_IRWXU) != 0)
        throw fail(folder);
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path& path = entry->path();
        // An entry that the services' tidying up removed meanwhile needs nothing.
        if (::lchown(path.c_str(), -1, group) != 0 || ::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT)
                continue;
            throw fail(path);
        }
        // A link's own permissions mean nothing, and what it leads to is not the run's.
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
            continue;
        mode_t mode = (status.st_mode & (S_IRWXU | S_IRWXO)) | ((status.st_mode & S_IRWXU) >> 3);
        if (S_ISDIR(status.st_mode))
            mode |= S_ISGID;
        if (::fchmodat(AT_FDCWD, path.c_str(), mode, AT_SYMLINK_NOFOLLOW) != 0)
            throw fail(path);
        if (S_ISDIR(status.st_mode))
            shareNewEntries(path);
    }
    if (error)
        throw std::system_error(error, "Cannot share " + folder.string() + " with the runs of its user");
    if (!shareNewEntries(folder))
        BV_LOG_DETAILED("The file system of " << folder.string()
                                              << " keeps no access lists; runs in sandboxes share what they write there "
                                                 "by the mask that ScriptHost writes with");
    if (::chmod(folder.c_str(), SharedEnvironmentsMode) != 0)
        throw fail(folder);
    return group;
}

/// Whether `account`, whose group has the same id, may run `program` where it is mounted: its folder is entered by
/// the program's own name, and the program, which may be a script, is read and executed.
bool canRun(uint32_t account, const fs::path& program)
{
    const auto allows = [account](const fs::path& path, mode_t wanted) {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0)
            return false;
        const int shift = status.st_uid == account ? 6 : status.st_gid == account ? 3 : 0;
        return ((status.st_mode >> shift) & wanted) == wanted;
    };
    std::error_code error;
    const fs::path real = fs::canonical(program, error);
    return !error && allows(real.parent_path(), S_IXOTH) && allows(real, S_IROTH | S_IXOTH);
}

/// With an account, the second bubblewrap changes into the folder, which is the account's (see closeFileSystem).
void addWorkingFolder(Arguments& sandbox, const fs::path& folder, std::optional<uint32_t> account)
{
    if (!folder.empty()) {
        sandbox.writable(folder, folder);
        sandbox.add({"--chdir", account ? std::string("/") : folder.string()});
    } else {
        sandbox.add({"--chdir", "/tmp"});
    }
}

/// The limits are set inside the sandbox, by prlimit of the system, so that its processes count apart from the
/// services'. The hard limit of processor time lies a little above the soft one, whose signal says why the run ended.
void addLimits(Arguments& sandbox, const Sandbox::Limits& limits)
{
    constexpr uint64_t graceSeconds = 5;
    const auto option = [](const char* name, uint64_t soft, uint64_t hard) {
        return std::string("--") + name + "=" + std::to_string(soft) + ":" + std::to_string(hard);
    };
    sandbox.add({"/usr/bin/prlimit", option("cpu", limits.cpuSeconds, limits.cpuSeconds + graceSeconds),
                 option("as", limits.memoryBytes, limits.memoryBytes),
                 option("nproc", limits.processes, limits.processes),
                 option("nofile", limits.openFiles, limits.openFiles),
                 option("fsize", limits.getFileBytes(), limits.getFileBytes()), "--"});
}

/// What the folders hold together, walked by descriptors, so that no path below them is too long to be looked at. A
/// walk stops early once it is past the bounds.
FolderTree::Usage measureFolders(const std::vector<fs::path>& folders, uint64_t mostBytes)
{
    FolderTree::Usage total;
    for (const fs::path& folder : folders) {
        const FolderTree::Usage usage = FolderTree::measure(folder, mostBytes - std::min(total.bytes, mostBytes),
                                                            Sandbox::Limits::FolderEntries - total.entries);
        total.bytes += usage.bytes;
        total.entries += usage.entries;
        total.unreadable += usage.unreadable;
        if (total.bytes > mostBytes || total.entries > Sandbox::Limits::FolderEntries)
            break;
    }
    return total;
}

/// The environments folder holds the environments of manifests, each a folder named by its manifest's number.
bool isEnvironment(std::string_view name, bool isFolder)
{
    return isFolder && !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isdigit(c); });
}

/// A run may write faster than the watch looks and end before its next look: then its environments may hold more than
/// a run may write, and are not kept, as a manifest's environment is filled again when a runner next needs it.
void tidyEnvironmentsAtEnd(const fs::path& environments, const Sandbox::Limits& limits)
{
    Sandbox::removeAllButEnvironments(environments);
    const FolderTree::Usage usage =
        FolderTree::measure(environments, limits.folderBytes, Sandbox::Limits::FolderEntries);
    if (usage.bytes <= limits.folderBytes && usage.entries <= Sandbox::Limits::FolderEntries && usage.unreadable == 0)
        return;
    BV_LOG_WARNING("A run left more in the Python environments in " << environments.string()
                                                                   << " than a run may write; they are removed");
    if (!FolderTree::removeEntries(environments, [](std::string_view, bool) { return false; }))
        BV_LOG_WARNING("Not all of the Python environments in " << environments.string() << " could be removed");
}

/// The blocks of the files that the processes hold open with no name left, on the file systems of the folders: a walk
/// of the folders does not find them, and the file system keeps them until the last process closes them. Each file
/// counts once, however many descriptors hold it.
uint64_t measureUnnamedFiles(const std::vector<uint64_t>& processIDs, const std::vector<fs::path>& folders)
{
    std::set<dev_t> devices;
    for (const fs::path& folder : folders)
        if (struct stat status{}; ::stat(folder.c_str(), &status) == 0)
            devices.insert(status.st_dev);
    std::set<std::pair<dev_t, ino_t>> counted;
    uint64_t bytes = 0;
    for (const uint64_t id : processIDs) {
        std::error_code error;
        for (fs::directory_iterator entry(fs::path("/proc") / std::to_string(id) / "fd", error), end;
             !error && entry != end; entry.increment(error)) {
            // The descriptor's link leads to the open file itself, named or not.
            struct stat status {};
            if (::stat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 0 ||
                !devices.contains(status.st_dev))
                continue;
            if (counted.insert({status.st_dev, status.st_ino}).second)
                bytes += uint64_t(status.st_blocks) * 512;
        }
    }
    return bytes;
}

std::string inMebibytes(uint64_t bytes)
{
    return std::to_string(bytes >> 20) + " MiB";
}

constexpr std::string_view FirstToEnd = "1000";

/// A process may lower its own score for being ended first when memory runs out, so a process of the sandbox that has
/// lowered it gets it back at the next look. One that has ended meanwhile, or whose score cannot be written, is left.
void keepFirstToEnd(const std::vector<uint64_t>& processIDs)
{
    for (const uint64_t id : processIDs) {
        const fs::path score = fs::path("/proc") / std::to_string(id) / "oom_score_adj";
        std::ifstream reading(score);
        std::string now;
        if (!(reading >> now) || now == FirstToEnd)
            continue;
        std::ofstream(score) << FirstToEnd;
    }
}

/// What the sandbox's folders of memory hold: the bytes of their files, and their files and folders, each of which is
/// memory of the kernel's even when it holds no byte. Read through the first of its processes that sees them:
/// bubblewrap's root, from which it makes the sandbox's, is its "/newroot". None while the sandbox is still being made.
FolderTree::Usage measureMemoryFolders(const std::vector<uint64_t>& processIDs)
{
    for (const uint64_t id : processIDs) {
        const fs::path process = fs::path("/proc") / std::to_string(id);
        std::ifstream mounts(process / "mountinfo");
        // Each line: ID, parent ID, device, root, mount point, options, optional fields, "-", type, source, options.
        std::map<std::string, std::string> types;
        bool made = false;
        for (std::string line; std::getline(mounts, line);) {
            const std::vector<std::string> fields = String::split(line, ' ', true);
            const auto dash = std::ranges::find(fields, "-");
            if (fields.size() < 5 || dash == fields.end() || dash + 1 == fields.end())
                continue;
            types[fields[4]] = *(dash + 1);
            made = made || (fields[3] == "/newroot" && fields[4] == "/");
        }
        if (!made)
            continue;
        FolderTree::Usage usage;
        for (const char* folder : MemoryFolders) {
            struct statvfs space {};
            const fs::path path = process / "root" / fs::path(folder).relative_path();
            if (types[folder] != "tmpfs" || ::statvfs(path.c_str(), &space) != 0)
                continue;
            usage.bytes += (space.f_blocks - space.f_bfree) * space.f_frsize;
            // The folder itself is one of them.
            usage.entries += space.f_files - space.f_ffree - 1;
        }
        return usage;
    }
    return {};
}

/// What the sockets of a run hold in their buffers, which no process maps: every socket of the sandbox's own network,
/// those in a message in flight too, and of the service's network (which a sandbox that is given the network shares)
/// the sockets that the run's processes hold. A TCP connection alone holds megabytes in the buffers that TCP sizes by
/// itself (net.ipv4.tcp_wmem, tcp_rmem), so no bound of descriptors stands in for this.
class RunSockets {
public:
    RunSockets() : m_ownNetwork(net::SocketMemory::findNetwork(uint64_t(::getpid()))) {}

    uint64_t measure(const ProcessTreeUsage& usage)
    {
        std::set<uint64_t> networks;
        for (const uint64_t id : usage.processIDs) {
            const uint64_t network = net::SocketMemory::findNetwork(id);
            if (network == 0 || network == m_ownNetwork || networks.contains(network))
                continue;
            if (!m_networks.contains(network) && !enter(network, id))
                continue;
            networks.insert(network);
        }
        uint64_t bytes = 0;
        std::set<uint64_t> reported;
        for (const uint64_t network : networks)
            bytes += m_networks.at(network).measure(nullptr, &reported);
        // Sockets of the service's network are many, of every service: only those of the run count.
        std::set<uint64_t> unreported;
        std::ranges::set_difference(usage.socketInodes, reported, std::inserter(unreported, unreported.end()));
        if (unreported.empty())
            return bytes;
        if (!m_machine)
            m_machine.emplace();
        reported.clear();
        bytes += m_machine->measure(&unreported, &reported);
        // What the kernel reports nowhere counts as the most that it can hold.
        return bytes + (unreported.size() - reported.size()) * m_mostUnreported;
    }

private:
    /// False when the process has ended meanwhile: another one of the network is entered at the next look.
    bool enter(uint64_t network, uint64_t processID)
    {
        try {
            m_networks.emplace(network, net::SocketMemory::of(processID));
            return true;
        } catch (const std::system_error& error) {
            if (error.code().value() == ENOENT || error.code().value() == ESRCH)
                return false;
            throw;
        }
    }

    uint64_t m_ownNetwork;
    uint64_t m_mostUnreported = net::SocketMemory::findMostUnreported();
    std::map<uint64_t, net::SocketMemory> m_networks;
    std::optional<net::SocketMemory> m_machine;
};

/// The bound that the sandbox has gone beyond, in words for the user; empty while it keeps all of them. `folders` are
/// those on disk that the sandbox may write: its working folder, and its user's environments.
std::string findBoundReached(const ChildProcess& sandbox, const std::vector<fs::path>& folders,
                             const Sandbox::Limits& limits, uint64_t ownProcesses, RunSockets& sockets)
{
    const ProcessTreeUsage usage = ProcessTreeUsage::measure(sandbox.getProcessID());
    keepFirstToEnd(usage.processIDs);
    // Memory that no process maps is the run's as well: files in its folders of memory, memory files of its
    // descriptors and the buffers of its sockets. A page that is both mapped and in such a file counts twice.
    const FolderTree::Usage inMemory = measureMemoryFolders(usage.processIDs);
    if (const uint64_t memory = usage.memoryBytes + usage.memoryFileBytes + inMemory.bytes + sockets.measure(usage);
        memory > limits.memoryBytes)
        return "a stop by its service, as the run held " + inMebibytes(memory) +
               " of memory, in its processes and in its files in memory; a run may hold " +
               inMebibytes(limits.memoryBytes) + " (BRAVINE_RUN_MEMORY_MIB)";
    if (inMemory.entries > Sandbox::Limits::FolderEntries)
        return "a stop by its service, as the run's /tmp and /dev/shm held more than " +
               std::to_string(Sandbox::Limits::FolderEntries) + " files and folders";
    if (usage.threads > limits.processes + ownProcesses)
        return "a stop by its service, as the run had " + std::to_string(usage.threads) +
               " processes and threads; a run may have " + std::to_string(limits.processes) +
               " (BRAVINE_RUN_PROCESSES)";
    if (folders.empty())
        return {};
    const uint64_t unnamed = measureUnnamedFiles(usage.processIDs, folders);
    const FolderTree::Usage named = measureFolders(folders, limits.folderBytes - std::min(unnamed, limits.folderBytes));
    if (named.bytes + unnamed > limits.folderBytes)
        return "a stop by its service, as the run's folder held more than " + inMebibytes(limits.folderBytes) +
               "; a run may write " + inMebibytes(limits.folderBytes) + " (BRAVINE_RUN_FOLDER_MIB)";
    if (named.entries > Sandbox::Limits::FolderEntries)
        return "a stop by its service, as the run's folder held more than " +
               std::to_string(Sandbox::Limits::FolderEntries) + " files and folders";
    // What the watch cannot look at could hold any amount.
    if (named.unreadable > 0)
        return "a stop by its service, as the run's folder held files or folders that its service cannot look into, "
               "or folders nested more than " +
               std::to_string(FolderTree::MostDepth) + " deep";
    return {};
}

/// The ids of the accounts of sandboxes where the services run as root: BRAVINE_SANDBOX_UID and those after it,
/// BRAVINE_SANDBOX_UIDS in all.
struct AccountRange {
    uint32_t first = 0;
    uint32_t count = 0;
};

AccountRange readAccountRange()
{
    constexpr uint64_t firstByDefault = 1'879'048'192;
    constexpr uint64_t countByDefault = 1024;
    const uint64_t first = readLimit("BRAVINE_SANDBOX_UID", firstByDefault);
    const uint64_t count = readLimit("BRAVINE_SANDBOX_UIDS", countByDefault);
    // (uid_t) -1 stands for "no change" in the kernel's calls.
    constexpr uint64_t noChange = std::numeric_limits<uint32_t>::max();
    if (first >= noChange)
        throw std::runtime_error("The setting BRAVINE_SANDBOX_UID must be an account's id below 4294967295, not " +
                                 std::to_string(first));
    if (count > noChange - first)
        throw std::runtime_error("The settings BRAVINE_SANDBOX_UID (" + std::to_string(first) +
                                 ") and BRAVINE_SANDBOX_UIDS (" + std::to_string(count) +
                                 ") name ids beyond 4294967294, which no account has");
    return {static_cast<uint32_t>(first), static_cast<uint32_t>(count)};
}

/// The accounts that wrap or confineSolver took for a sandbox that start has not started yet. A sandbox whose start
/// failed, or that was started otherwise, gives its account back after a while.
struct Reservation {
    Descriptor lock;
    std::chrono::steady_clock::time_point since;
};
std::mutex reservationsMutex;
std::map<uint32_t, Reservation> reservations;
constexpr std::chrono::minutes unclaimedReservation(1);
/// The accounts of which something was left when their sandboxes had ended (AccountTraces): they stay locked, and
/// out of use, for as long as this service runs.
std::vector<Descriptor> retiredAccounts;

void prepareAccountLocksFolder()
{
    if (::mkdir(AccountLocksFolder, 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), std::string("Cannot create ") + AccountLocksFolder);
    struct stat status {};
    // Somebody else's folder there could hand out accounts that are in use.
    if (::lstat(AccountLocksFolder, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & 077) != 0)
        throw std::runtime_error(std::string(AccountLocksFolder) +
                                 " must be a folder that only the services' account may enter");
}

fs::path lockFile(uint32_t account)
{
    return fs::path(AccountLocksFolder) / std::to_string(account);
}

/// The locked file of the account, or none when a sandbox is that account now. A file that another service removed
/// while this one waited for its lock is no longer the account's, and its lock means nothing.
Descriptor lockAccount(uint32_t account)
{
    const fs::path path = lockFile(account);
    for (;;) {
        Descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!file.isOpen())
            throw std::system_error(errno, std::generic_category(), "Cannot open " + path.string());
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK)
                throw std::system_error(errno, std::generic_category(), "Cannot lock " + path.string());
            return {};
        }
        struct stat locked {};
        struct stat named {};
        if (::fstat(file.get(), &locked) != 0)
            throw std::system_error(errno, std::generic_category(), "Cannot look at " + path.string());
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino)
            return file;
    }
}

/// Gives the account back: its files go while its lock is still held (see AccountLocksFolder).
void unlockAccount(uint32_t account, Descriptor& lock)
{
    if (!lock.isOpen())
        return;
    for (const char* kind : {"passwd", "group"})
        ::unlink(accountFile(account, kind).c_str());
    ::unlink(lockFile(account).c_str());
    lock.close();
}

/// Removes the files of the accounts that no sandbox is, left by services of an earlier version or ended before they
/// could tidy up; once for each service.
void tidyAccountLocks()
{
    static std::once_flag tidied;
    std::call_once(tidied, [] {
        std::error_code error;
        std::set<uint32_t> accounts;
        for (fs::directory_iterator entry(AccountLocksFolder, error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            uint32_t account = 0;
            const auto [rest, failure] = std::from_chars(name.data(), name.data() + name.size(), account);
            if (failure == std::errc() && (rest == name.data() + name.size() || *rest == '.'))
                accounts.insert(account);
        }
        for (const uint32_t account : accounts)
            if (Descriptor lock = lockAccount(account); lock.isOpen())
                unlockAccount(account, lock);
    });
}

/// Writes what the sandbox of the account sees as the machine's accounts and groups (accountFile).
void writeAccountFiles(uint32_t account)
{
    const std::string id = std::to_string(account);
    for (const char* kind : {"passwd", "group"}) {
        std::ifstream machine(std::string("/etc/") + kind);
        std::string text{std::istreambuf_iterator<char>(machine), {}};
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        text += std::string_view(kind) == "passwd" ? "bravine-sandbox:x:" + id + ":" + id + "::/tmp:/usr/sbin/nologin\n"
                                                   : "bravine-sandbox:x:" + id + ":\n";
        const fs::path file = accountFile(account, kind);
        const fs::path written = file.string() + ".new";
        std::ofstream(written, std::ios::binary | std::ios::trunc) << text;
        if (fs::file_size(written) != text.size())
            throw std::runtime_error("Cannot write " + written.string());
        fs::rename(written, file);
    }
}

/// An account of the range that no sandbox of the machine is, and of which nothing is left (AccountTraces), for one
/// sandbox; none where the services run as an account of their own. The search begins at a random id, so that an account given back a moment ago, whose budgets
/// the kernel may still be freeing, is seldom the next one taken.
std::optional<uint32_t> reserveAccount()
{
    const std::optional<uint32_t> first = Sandbox::findAccount();
    if (!first)
        return std::nullopt;
    const AccountRange range = readAccountRange();
    prepareAccountLocksFolder();
    tidyAccountLocks();
    const std::lock_guard lock(reservationsMutex);
    const auto now = std::chrono::steady_clock::now();
    for (auto entry = reservations.begin(); entry != reservations.end();) {
        if (now - entry->second.since <= unclaimedReservation) {
            ++entry;
            continue;
        }
        unlockAccount(entry->first, entry->second.lock);
        entry = reservations.erase(entry);
    }
    const auto start =
        range.count > 1 ? static_cast<uint32_t>(RandomNumberProvider::createPositiveRandomInt64(range.count - 1)) : 0;
    for (uint32_t step = 0; step < range.count; ++step) {
        const auto account = static_cast<uint32_t>(range.first + (uint64_t(start) + step) % range.count);
        if (reservations.contains(account))
            continue;
        Descriptor locked = lockAccount(account);
        // A service that ended while its sandbox ran could not wait for the kernel to free what the account held.
        if (locked.isOpen() && AccountTraces::find(account).empty()) {
            writeAccountFiles(account);
            reservations.emplace(account, Reservation{std::move(locked), now});
            return account;
        }
    }
    throw std::runtime_error(
        "All " + std::to_string(range.count) +
        " accounts for sandboxes are in use by scripts and solvers that run now (BRAVINE_SANDBOX_UIDS, "
        "from BRAVINE_SANDBOX_UID " +
        std::to_string(range.first) + "); the run can start when one of them has ended");
}

void giveBackAccount(std::optional<uint32_t> account)
{
    if (!account)
        return;
    const std::lock_guard lock(reservationsMutex);
    if (const auto reserved = reservations.find(*account); reserved != reservations.end()) {
        unlockAccount(*account, reserved->second.lock);
        reservations.erase(reserved);
    }
}

/// The account that a started sandbox is, with its lock, which its starter holds for as long as it runs.
struct ClaimedAccount {
    uint32_t id = 0;
    Descriptor lock;
};

/// The account that the sandbox of these options becomes; none for a sandbox of no account of the range.
ClaimedAccount claimAccount(const ProcessOptions& options)
{
    constexpr std::string_view option = "--reuid=";
    const auto found =
        std::ranges::find_if(options.arguments, [&](const std::string& word) { return word.starts_with(option); });
    if (found == options.arguments.end())
        return {};
    uint32_t account = 0;
    const std::string_view id = std::string_view(*found).substr(option.size());
    if (std::from_chars(id.data(), id.data() + id.size(), account).ec != std::errc())
        return {};
    const std::lock_guard lock(reservationsMutex);
    const auto reserved = reservations.find(account);
    if (reserved == reservations.end())
        return {};
    ClaimedAccount claimed{account, std::move(reserved->second.lock)};
    reservations.erase(reserved);
    return claimed;
}

/// Gives the account of a sandbox that has ended back once the kernel has freed all that it held; until then the next
/// sandbox of the account would find its budgets partly taken. An account of which something is still left after a
/// while stays out of use.
void giveBackAfterEnd(ClaimedAccount& account)
{
    if (!account.lock.isOpen())
        return;
    std::string left;
    try {
        left = AccountTraces::waitUntilGone(account.id, accountTracesLimit);
    } catch (const std::exception& error) {
        left = std::string("what could not be looked at (") + error.what() + ")";
    }
    if (left.empty())
        return unlockAccount(account.id, account.lock);
    BV_LOG_WARNING("The sandbox account " << account.id << " still holds " << left << " " << accountTracesLimit.count()
                                          << " s after its sandbox ended; it is not used again while this service runs");
    const std::lock_guard lock(reservationsMutex);
    retiredAccounts.push_back(std::move(account.lock));
}

/// The watches that have not finished, and the bounds at which finished ones ended their sandboxes, by process.
struct Watch {
    bool done = false;
    std::string boundReached;
};
std::mutex watchesMutex;
std::condition_variable watchFinished;
std::map<uint64_t, Watch> watches;

void beginWatch(uint64_t processID)
{
    const std::lock_guard lock(watchesMutex);
    watches[processID] = Watch{};
}

/// A watch that ended no sandbox leaves nothing to ask for.
void finishWatch(uint64_t processID)
{
    {
        const std::lock_guard lock(watchesMutex);
        const auto found = watches.find(processID);
        if (found == watches.end())
            return;
        if (found->second.boundReached.empty())
            watches.erase(found);
        else
            found->second.done = true;
    }
    watchFinished.notify_all();
}

/// The watch tidies up after the sandbox has ended, and whoever asks how it ended sees what it left.
void waitForFinishedWatch(std::unique_lock<std::mutex>& lock, uint64_t processID)
{
    watchFinished.wait(lock, [&] {
        const auto found = watches.find(processID);
        return found == watches.end() || found->second.done;
    });
}

/// Ends the sandbox, keeping the reason for the one who reads how it ended.
void end(const ChildProcess& sandbox, std::string reason)
{
    BV_LOG_WARNING("Ending the sandbox " << sandbox.getProcessID() << ": " << reason);
    {
        const std::lock_guard lock(watchesMutex);
        watches[sandbox.getProcessID()].boundReached = std::move(reason);
    }
    sandbox.kill();
    sandbox.wait();
}

/// Waits for the sandbox to end, and ends it at the first bound that it goes beyond. Between two looks a run may go
/// past a bound by what it takes in that time; each process is still held to the kernel's limits.
/// `environments`, one of `folders` or empty, is tidied at each look (see removeAllButEnvironments).
void watch(const ChildProcess& sandbox, const std::vector<fs::path>& folders, const fs::path& environments,
           const Sandbox::Limits& limits, uint64_t ownProcesses)
{
    constexpr std::chrono::milliseconds period(200);
    RunSockets sockets;
    while (!sandbox.waitFor(period)) {
        if (!environments.empty())
            Sandbox::removeAllButEnvironments(environments);
        if (std::string reason = findBoundReached(sandbox, folders, limits, ownProcesses, sockets); !reason.empty())
            return end(sandbox, std::move(reason));
    }
}

constexpr char OutOfMemoryScore[] = "/usr/bin/choom";

/// Should the machine run out of memory all the same, the processes of a sandbox are the first that the kernel ends,
/// rather than the database's or a service's. The score is set before the sandbox starts, so that no process of it runs
/// without; the watch keeps it (see keepFirstToEnd).
std::pair<fs::path, std::vector<std::string>> withOutOfMemoryScore(const fs::path& bubblewrap,
                                                                   std::vector<std::string> words)
{
    std::vector<std::string> scored{"-n", std::string(FirstToEnd), "--", bubblewrap.string()};
    scored.insert(scored.end(), std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
    return {OutOfMemoryScore, std::move(scored)};
}

bool isSandboxCommand(const ProcessOptions& options)
{
    if (options.program.filename() == "bwrap")
        return true;
    return options.program == OutOfMemoryScore && options.arguments.size() > 3 &&
           fs::path(options.arguments[3]).filename() == "bwrap";
}

/// A program named without a folder, as the service would find it on its PATH.
fs::path findProgram(const fs::path& program)
{
    if (program.has_parent_path())
        return program;
    std::error_code error;
    for (const std::string& folder : String::split(environmentValue("PATH"), ':', true))
        if (const fs::path candidate = fs::path(folder) / program; ::access(candidate.c_str(), X_OK) == 0)
            return fs::absolute(candidate, error);
    return program;
}

} // namespace

Sandbox::Limits Sandbox::Limits::fromSettings(const fs::path& workingFolder)
{
    constexpr uint64_t mebibyte = uint64_t(1) << 20;
    // A real simulation shares the machine with the services and the database, and with other runs: one run may take
    // a quarter of its free disk, and the processor time and memory of RunBounds.
    Limits limits;
    const RunBounds bounds = RunBounds::fromSettings();
    limits.cpuSeconds = bounds.cpuSeconds;
    limits.memoryBytes = bounds.memoryBytes;
    limits.processes = readLimit("BRAVINE_RUN_PROCESSES", 1024);
    limits.fileBytes = readLimit("BRAVINE_RUN_FILE_MIB", 32 * 1024) * mebibyte;
    std::error_code error;
    const fs::space_info space =
        fs::space(workingFolder.empty() ? fs::temp_directory_path(error) : workingFolder, error);
    const uint64_t quarterFree = error ? 32 * 1024 : std::max<uint64_t>(space.available / 4 / mebibyte, 1);
    limits.folderBytes = readLimit("BRAVINE_RUN_FOLDER_MIB", quarterFree) * mebibyte;
    limits.tmpBytes = readLimit("BRAVINE_RUN_TMP_MIB", 1024) * mebibyte;
    limits.openFiles = readLimit("BRAVINE_RUN_OPEN_FILES", 256);
    return limits;
}

std::string Sandbox::describeEnd(int exitCode)
{
    // The sandbox ends with 128 and the signal that ended its program.
    const std::string end = ForkedWork::describeEnd(exitCode);
    if (exitCode == 128 + SIGXCPU)
        return end + "; a run may use " + std::to_string(Limits::fromSettings().cpuSeconds) +
               " s of processor time (BRAVINE_RUN_CPU_SECONDS)";
    if (exitCode == 128 + SIGXFSZ) {
        const Limits limits = Limits::fromSettings();
        return end + "; a file that a run writes may hold " + std::to_string(limits.getFileBytes() >> 20) + " MiB (" +
               (limits.getFileBytes() < limits.fileBytes ? "BRAVINE_RUN_FOLDER_MIB" : "BRAVINE_RUN_FILE_MIB") + ")";
    }
    return end;
}

void Sandbox::shareNewFilesWithGroup()
{
    if (environmentValue("XDG_DATA_HOME") == DataFolder)
        ::umask(S_IRWXO);
}

bool Sandbox::isWanted()
{
    return MachineEnvironment::lookUp("BRAVINE_SCRIPT_CONFINEMENT") != "none";
}

std::optional<uint32_t> Sandbox::findAccount()
{
    if (::geteuid() != 0)
        return std::nullopt;
    return readAccountRange().first;
}

bool Sandbox::isSandboxAccount(uint32_t id)
{
    if (::geteuid() != 0)
        return id == ::geteuid();
    const AccountRange range = readAccountRange();
    return id >= range.first && id - range.first < range.count;
}

fs::path Sandbox::getCustomEnvironmentsRoot()
{
    if (const std::string named = environmentValue(EnvironmentsVariable); !named.empty())
        return named;
    if (const std::string programData = environmentValue("PROGRAMDATA"); !programData.empty())
        return fs::path(programData) / "Bravine/PythonEnvironments";
    std::string data = environmentValue("XDG_DATA_HOME");
    if (data.empty())
        if (const std::string home = environmentValue("HOME"); !home.empty())
            data = home + "/.local/share";
    return data.empty() ? fs::path() : fs::path(data) / EnvironmentsInDataFolder;
}

fs::path Sandbox::getEnvironmentsOf(const std::string& owner, const std::string& project)
{
    constexpr size_t longest = 128;
    const auto isNameCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; };
    if (owner.empty() || owner.size() > longest || owner.front() == '.' || !std::ranges::all_of(owner, isNameCharacter))
        return {};
    const fs::path root = getCustomEnvironmentsRoot();
    if (root.empty())
        return {};
    if (project.empty())
        return root / "owners" / owner;
    // A project's name may hold any character, so its folder is named by a digest; "@" is no character of an owner.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(project.data(), project.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    const std::string hex = String::toHex(std::string_view(reinterpret_cast<const char*>(digest), length));
    return root / "owners" / (owner + "@" + hex.substr(0, 32));
}

fs::path Sandbox::prepareEnvironmentsOf(const std::string& owner, const std::string& project)
{
    const fs::path folder = getEnvironmentsOf(owner, project);
    if (folder.empty())
        return {};
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    fs::permissions(folder.parent_path(), fs::perms::owner_all, error);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        BV_LOG_ERROR("The Python environments of " << owner << " cannot be created in " << folder.string() << ": "
                                                   << std::generic_category().message(errno));
        return {};
    }
    // A runner could have left a link in its place, which the sandbox would then mount.
    if (fs::symlink_status(folder, error).type() != fs::file_type::directory) {
        BV_LOG_ERROR("The Python environments of " << owner << " in " << folder.string() << " are no folder");
        return {};
    }
    EnvironmentsGarbageCollector(folder).run();
    // A service that ended with its runner, before its watch could tidy up, may have left something beside them.
    removeAllButEnvironments(folder);
    return folder;
}

std::pair<fs::path, std::vector<std::string>> Sandbox::wrap(const Paths& paths,
                                                            const std::vector<std::string>& arguments)
{
    const fs::path bubblewrap = findBubblewrap();
    const Limits limits = Limits::fromSettings(paths.workingFolder);
    const std::optional<uint32_t> account = reserveAccount();
    try {
        return wrapAs(account, bubblewrap, limits, paths, arguments);
    } catch (...) {
        giveBackAccount(account);
        throw;
    }
}

std::pair<fs::path, std::vector<std::string>> Sandbox::wrapAs(std::optional<uint32_t> account,
                                                              const fs::path& bubblewrap, const Limits& limits,
                                                              const Paths& paths,
                                                              const std::vector<std::string>& arguments)
{
    // What the script may write; its user's environments are shared with his other runs in the project.
    refuseSharedWorkingFolder(paths.workingFolder, account);
    handOver(paths.workingFolder, account, true);
    handOver(paths.linkSocket, account, false);
    handOver(paths.databaseSocket, account, false);
    const std::optional<uint32_t> environmentsGroup = shareEnvironments(paths.environments, account);
    // Whatever a script leaves running ends with the sandbox, which ends with the thread that started it (see start)
    // and with the service.
    Arguments sandbox = commonArguments(paths.program, false, limits, account);
    sandbox.add({"--die-with-parent"});
    // Pip's variables come with the folders that they name.
    addPythonEnvironments(sandbox, paths.environments);
    addWorkingFolder(sandbox, paths.workingFolder, account);
    sandbox.writable(paths.linkSocket, LinkSocket);
    if (!paths.databaseSocket.empty())
        sandbox.writable(paths.databaseSocket, DatabaseSocket);

    sandbox.variable("MONGOC_DISABLE_SHM", "1");
    if (const std::string limit = environmentValue("BRAVINE_SCRIPT_HOST_CONNECT_SECONDS"); !limit.empty())
        sandbox.variable("BRAVINE_SCRIPT_HOST_CONNECT_SECONDS", limit);

    std::error_code error;
    closeFileSystem(sandbox, bubblewrap, account, paths.workingFolder, environmentsGroup);
    addLimits(sandbox, limits);
    sandbox.add({fs::absolute(paths.program, error).string()});
    std::vector<std::string> words = sandbox.take();
    words.insert(words.end(), arguments.begin(), arguments.end());
    return withOutOfMemoryScore(bubblewrap, std::move(words));
}

ChildProcess Sandbox::start(const ProcessOptions& options, const std::filesystem::path& environments)
{
    // Read before the program starts, so that a setting that cannot be read fails the start and not the watch.
    const bool isSandbox = isSandboxCommand(options);
    const Limits limits = isSandbox ? Limits::fromSettings(options.workingFolder) : Limits{};
    // The processes of bubblewrap are not the run's: its first one, and with an account the first one inside and the
    // second bubblewrap (see commonArguments).
    const uint64_t ownProcesses = isSandbox && findAccount() ? 3 : 1;
    std::promise<ChildProcess> started;
    std::future<ChildProcess> process = started.get_future();
    std::vector<fs::path> written;
    for (const fs::path& folder : {options.workingFolder, environments})
        if (!folder.empty())
            written.push_back(folder);
    // The sandbox's account stays taken until the sandbox has ended and its watch has tidied up after it.
    std::thread([&started, options, isSandbox, limits, ownProcesses, written, environments,
                 account = isSandbox ? claimAccount(options) : ClaimedAccount()]() mutable {
        ChildProcess running;
        try {
            ProcessOptions launched = options;
            Descriptor filter;
            if (isSandbox) {
                filter = makeSystemCallFilter();
                launched.descriptors = {filter.get()};
            }
            running = ChildProcess::start(launched);
            if (isSandbox)
                beginWatch(running.getProcessID());
            started.set_value(running);
        } catch (...) {
            // Nothing ran as the account.
            unlockAccount(account.id, account.lock);
            started.set_exception(std::current_exception());
            return;
        }
        if (!isSandbox) {
            running.wait();
            return;
        }
        // The thread runs in the service, which a failure here must not end; the run, without its watch, ends with it.
        const std::optional<std::string> failure =
            catchAll("Sandbox::watch", [&] { watch(running, written, environments, limits, ownProcesses); });
        if (failure)
            end(running, "a stop by its service, as what the run uses could not be measured (" + *failure + ")");
        if (!environments.empty())
            catchAll("Sandbox::tidyEnvironmentsAtEnd", [&] { tidyEnvironmentsAtEnd(environments, limits); });
        // Given back before anyone who waits for the watch learns that it has finished.
        catchAll("Sandbox::giveBackAfterEnd", [&] { giveBackAfterEnd(account); });
        finishWatch(running.getProcessID());
    }).detach();
    return process.get();
}

Descriptor Sandbox::makeSystemCallFilter()
{
    return SystemCallFilter::compileRefusing(RefusedCalls);
}

void Sandbox::waitForWatch(uint64_t processID)
{
    std::unique_lock lock(watchesMutex);
    waitForFinishedWatch(lock, processID);
}

void Sandbox::removeAllButEnvironments(const fs::path& environments)
{
    if (!FolderTree::removeEntries(environments, isEnvironment))
        BV_LOG_WARNING("Not all that a run left beside the Python environments in " << environments.string()
                                                                                    << " could be removed");
}

std::string Sandbox::takeBoundReached(uint64_t processID)
{
    std::unique_lock lock(watchesMutex);
    waitForFinishedWatch(lock, processID);
    const auto found = watches.find(processID);
    if (found == watches.end())
        return {};
    std::string reason = std::move(found->second.boundReached);
    watches.erase(found);
    return reason;
}

std::string Sandbox::describeEndOf(const ChildProcess& process, int exitCode)
{
    const std::string bound = takeBoundReached(process.getProcessID());
    return bound.empty() ? describeEnd(exitCode) : bound;
}

void Sandbox::confineSolver(ProcessOptions& options, const SolverNeeds& needs)
{
    if (!isWanted())
        return;
    const fs::path bubblewrap = findBubblewrap();
    const fs::path program = findProgram(options.program);
    // A program that is not there fails to start, as it would without a sandbox, and not as a run that failed.
    if (::access(program.c_str(), X_OK) != 0)
        throw std::system_error(errno, std::generic_category(), program.string());
    const Limits limits = Limits::fromSettings(options.workingFolder);
    const std::optional<uint32_t> account = reserveAccount();
    try {
        confineSolverAs(account, bubblewrap, program, limits, options, needs);
    } catch (...) {
        giveBackAccount(account);
        throw;
    }
}

void Sandbox::confineSolverAs(std::optional<uint32_t> account, const fs::path& bubblewrap, const fs::path& program,
                              const Limits& limits, ProcessOptions& options, const SolverNeeds& needs)
{
    if (account && !canRun(*account, program))
        throw std::runtime_error(
            program.string() + " cannot be run by the sandbox's account " + std::to_string(*account) +
            " (BRAVINE_SANDBOX_UID, BRAVINE_SANDBOX_UIDS): make it and its folder readable and executable for every "
            "account, as an installed program is");
    // The solver writes its results beside the input that its service has written.
    refuseSharedWorkingFolder(options.workingFolder, account);
    handOver(options.workingFolder, account, true);
    for (const fs::path& socket : needs.sockets)
        handOver(socket, account, false);
    // The thread that starts a solver waits for it, so the sandbox may end with it, and with the service.
    Arguments sandbox = commonArguments(program, needs.network, limits, account);
    sandbox.add({"--die-with-parent"});
    // The parallel libraries of the solvers read the machine's topology, and complain in every run without it.
    for (const char* folder : {"/sys/block", "/sys/bus", "/sys/class", "/sys/dev", "/sys/devices"})
        sandbox.readOnlyIfThere(folder);
    for (const char* name : {"OMP_NUM_THREADS", "OPENBLAS_NUM_THREADS"})
        if (const std::string value = environmentValue(name); !value.empty())
            sandbox.variable(name, value);
    for (const auto& [name, value] : options.environment)
        sandbox.variable(name, value);
    options.environment.clear();
    addWorkingFolder(sandbox, options.workingFolder, account);
    for (const fs::path& socket : needs.sockets)
        sandbox.writable(socket, socket);

    std::error_code error;
    closeFileSystem(sandbox, bubblewrap, account, options.workingFolder);
    addLimits(sandbox, limits);
    sandbox.add({fs::absolute(program, error).string()});
    std::vector<std::string> words = sandbox.take();
    words.insert(words.end(), options.arguments.begin(), options.arguments.end());
    std::tie(options.program, options.arguments) = withOutOfMemoryScore(bubblewrap, std::move(words));
}

} // namespace bv::scripthost
