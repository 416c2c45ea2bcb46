/*
 * Connects processes of one machine through Unix stream sockets that are files in a private
 * folder. A LocalServer checks the folder, clears away a dead predecessor's file, binds and
 * listens; accept then hands out LocalConnection objects until its time runs out or interrupt
 * wakes it. The server's file is removed by its destructor, or by removeAllLeft when the process
 * ends without destructors. Files of processes that did neither are found by removeAbandoned,
 * which the first server in a folder runs. A file is unlinked at the end only while its device and
 * inode are still those that the server created.
 */
#include "BVSystem/Network/LocalSocket.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace bv::net {

namespace {

/// The socket files of live servers, with the process that made each: a forked child inherits the list, but the
/// files stay its parent's.
struct LiveSockets {
    std::mutex mutex;
    // Guarded by the mutex. The server's address is the key, so a server must leave the map before
    // it ceases to exist.
    std::map<const LocalServer*, std::pair<pid_t, std::filesystem::path>> files;
};

LiveSockets& liveSockets()
{
    static LiveSockets* const sockets = new LiveSockets; // never destroyed: endProcess may run during static exit
    return *sockets;
}

[[noreturn]] void throwSystemError(const std::string& what)
{
    // Takes the reason from errno, so a caller whose failure is not a system call's sets errno
    // first.
    throw std::system_error(errno, std::generic_category(), what);
}

sockaddr_un makeAddress(const std::filesystem::path& path)
{
    const std::string& text = path.native();
    // sun_path has 108 bytes on Linux. The address starts out zeroed, so even a path of 107 bytes
    // is followed by a NUL.
    if (text.empty() || text.size() > LocalServer::MaximumPathLength)
        throw std::length_error("A local socket path must hold 1 to 107 bytes: " + text);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, text.data(), text.size());
    return address;
}

Descriptor makeSocket()
{
    // SOCK_CLOEXEC keeps the socket out of the programs that this process starts, which would
    // otherwise hold the connection open.
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.isOpen())
        throwSystemError("Cannot create a local socket");
    return socket;
}

/// Creates the folder with mode 0700, or checks that an existing one is ours alone.
void preparePrivateFolder(const std::filesystem::path& folder)
{
    // Makes only the last folder of the path; its parent must exist. An existing folder goes on to
    // the checks below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throwSystemError("Cannot create the folder " + folder.string());
    struct stat status {};
    // lstat does not follow a symbolic link, so a link in the folder's place fails the test for a
    // directory.
    if (::lstat(folder.c_str(), &status) != 0)
        throwSystemError("Cannot examine the folder " + folder.string());
    // 077 selects the rights of group and others: mode 0750 leaves 050 and is refused, 0700 leaves
    // 0.
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
        errno = EACCES;
        throwSystemError("The folder " + folder.string() + " is not private to this user");
    }
}

/// Whether a server accepts connections at the address; a socket file that its server left behind refuses them.
bool isListenedOn(const sockaddr_un& address)
{
    // Without blocking, so that a server whose queue of connections is full counts as live rather than holding us.
    const Descriptor probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!probe.isOpen())
        throwSystemError("Cannot create a local socket");
    int result;
    do
        result = ::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    while (result != 0 && errno == EINTR);
    // Other errors, ECONNREFUSED among them, count as nobody listening.
    return result == 0 || errno == EAGAIN;
}

/// The paths that sockets of this network namespace are bound to.
std::set<std::string> boundPaths()
{
    std::set<std::string> paths;
    // If the table cannot be opened the set stays empty, and removeAbandoned relies on its
    // connection attempt alone.
    std::ifstream table("/proc/net/unix");
    std::string line;
    std::getline(table, line); // the heading
    while (std::getline(table, line)) {
        // "Num RefCount Protocol Flags Type St Inode Path": the path, if any, is the eighth field.
        size_t field = 0, at = 0;
        // Each round skips blanks and then one field, so after seven rounds the position is just
        // behind the inode. A line that ends there leaves npos, which means a socket without a
        // path.
        while (field < 7 && at < line.size()) {
            at = line.find_first_not_of(' ', at);
            at = line.find(' ', at);
            ++field;
        }
        // Names in the abstract namespace are shown with "@" and are no files. Taking the rest of
        // the line keeps blanks within a path.
        if (at != std::string::npos && (at = line.find_first_not_of(' ', at)) != std::string::npos && line[at] == '/')
            paths.insert(line.substr(at));
    }
    return paths;
}

void removeAbandonedOnce(const std::filesystem::path& folder)
{
    static std::mutex mutex;
    static std::set<std::string>* const looked = new std::set<std::string>;
    {
        // The lock covers the list but not the sweep. A folder is entered before it is swept, so a
        // second server made meanwhile goes on without waiting.
        const std::lock_guard lock(mutex);
        if (!looked->insert(folder.native()).second)
            return;
    }
    LocalServer::removeAbandoned(folder, std::chrono::minutes(1));
}

} // namespace

LocalConnection LocalConnection::connect(const std::filesystem::path& path)
{
    const sockaddr_un address = makeAddress(path);
    Descriptor socket = makeSocket();
    int result;
    do
        result = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    while (result != 0 && errno == EINTR);
    if (result != 0)
        throwSystemError("Cannot connect to " + path.string());
    return LocalConnection(std::move(socket));
}

// The kernel recorded these credentials when the connection was made, so the peer cannot choose
// them. If they cannot be read, the result is a default LocalPeer.
LocalPeer LocalConnection::getPeer() const
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(m_descriptor.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return {};
    return {credentials.pid, credentials.uid};
}

bool LocalConnection::writeAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE that ends the
        // process. send may take only a part: of 10 bytes it may accept 6, and the next round
        // sends the other 4. After a result of false, some bytes may already have gone out.
        const ssize_t written = ::send(m_descriptor.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Waits until there is something to read, and may return fewer bytes than asked for. 0 means that
// the peer has closed or that reading failed; the two are not told apart.
size_t LocalConnection::readSome(char* buffer, size_t size) const
{
    for (;;) {
        const ssize_t received = ::recv(m_descriptor.get(), buffer, size, 0);
        if (received >= 0)
            return static_cast<size_t>(received);
        if (errno != EINTR)
            return 0;
    }
}

void LocalConnection::shutdown() const
{
    // Ends both directions, which wakes a thread blocked in readSome. The descriptor stays open,
    // so its number cannot be given to another file while that thread still uses it.
    if (isOpen())
        ::shutdown(m_descriptor.get(), SHUT_RDWR);
}

LocalServer::LocalServer(std::filesystem::path path) : m_path(std::move(path))
{
    // Comes first so that a path of unusable length throws before anything on the disk is touched.
    const sockaddr_un address = makeAddress(m_path);
    preparePrivateFolder(m_path.parent_path());
    // The path is made absolute because removeAbandoned compares it as text with the table of
    // bound sockets, of which only paths beginning with "/" are kept.
    removeAbandonedOnce(std::filesystem::absolute(m_path.parent_path()));

    // Only a socket that nobody listens on any more may be replaced: any other file of that name is somebody's data,
    // and a live server's socket is how its clients reach it.
    struct stat status {};
    if (::lstat(m_path.c_str(), &status) == 0) {
        if (!S_ISSOCK(status.st_mode)) {
            errno = EEXIST;
            throwSystemError("Not a socket: " + m_path.string());
        }
        if (isListenedOn(address)) {
            errno = EADDRINUSE;
            throwSystemError("Another server listens on " + m_path.string());
        }
        ::unlink(m_path.c_str());
    }

    // Made before the bind, so that a failure here leaves no socket file behind.
    m_wake = Descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!m_wake.isOpen())
        throwSystemError("Cannot create the wake-up of " + m_path.string());
    m_descriptor = makeSocket();
    if (::bind(m_descriptor.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        throwSystemError("Cannot bind " + m_path.string());
    // The mode is set before listen: until then connections are refused, so no client gets in
    // under the mode that bind gave the file.
    if (::chmod(m_path.c_str(), 0600) != 0 || ::listen(m_descriptor.get(), 4) != 0 ||
        ::lstat(m_path.c_str(), &status) != 0) {
        // unlink can change errno, so the reason is saved for the message. The file has to be
        // removed here, because the destructor does not run when a constructor throws.
        const int error = errno;
        ::unlink(m_path.c_str());
        errno = error;
        throwSystemError("Cannot listen on " + m_path.string());
    }
    // Device and inode identify the file itself, whatever later stands under its name; isStillOurs
    // compares them.
    m_file = {status.st_dev, status.st_ino};
    LiveSockets& live = liveSockets();
    const std::lock_guard lock(live.mutex);
    live.files.emplace(this, std::pair(::getpid(), m_path));
}

LocalServer::~LocalServer()
{
    {
        LiveSockets& live = liveSockets();
        // removeAllLeft calls into the servers on the list while holding this lock, so leaving the
        // list first keeps it from using an object that is being destroyed.
        const std::lock_guard lock(live.mutex);
        live.files.erase(this);
    }
    // A later server may have taken the name after this file was removed; its file is left alone.
    if (isStillOurs())
        ::unlink(m_path.c_str());
}

std::optional<LocalConnection> LocalServer::accept(std::chrono::milliseconds limit) const
{
    // A fixed end, so that signals and clients that give up do not lengthen the wait when the loop
    // starts again.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entries[2] = {{m_descriptor.get(), POLLIN, 0}, {m_wake.get(), POLLIN, 0}};
        // A negative timeout would make poll wait without end, so a deadline that has passed
        // becomes 0. A limit of 0 thus looks once and returns.
        const int ready = ::poll(entries, 2, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        // Looked at before the connection, so an interrupt wins when both are ready; the client
        // stays in the queue for the next accept.
        if (entries[1].revents & POLLIN) {
            uint64_t count;
            // Reading sets the counter back to 0. Several interrupts before this point therefore
            // end one accept, not several.
            [[maybe_unused]] const ssize_t read = ::read(m_wake.get(), &count, sizeof(count));
            return std::nullopt;
        }
        Descriptor accepted(::accept4(m_descriptor.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (accepted.isOpen())
            return LocalConnection(std::move(accepted));
        // After these errors the loop waits again for the time that is left, for instance when a
        // client went away before it was accepted. Others, such as running out of descriptors, end
        // the wait with the same empty result as a timeout.
        if (errno != EINTR && errno != EAGAIN && errno != ECONNABORTED)
            return std::nullopt;
    }
}

void LocalServer::interrupt() const
{
    // The counter keeps its value until an accept reads it, so an interrupt that comes between two
    // calls of accept ends the next one at once.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake.get(), &one, sizeof(one));
}

std::filesystem::path LocalServer::getPrivateFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat status {};
        // The variable can be inherited from another account: a process running as user 0 with the
        // folder of user 1000 fails the owner test and gets "bravine-0" in the temporary folder
        // instead.
        if (::stat(runtime, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid())
            return std::filesystem::path(runtime) / "bravine";
    }
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        temporary = "/tmp";
    // The temporary folder is shared by all users, so the user's number keeps their folders apart.
    // The folder is only named here; the server's constructor creates and checks it.
    return temporary / ("bravine-" + std::to_string(::geteuid()));
}

void LocalServer::removeAllLeft()
{
    LiveSockets& live = liveSockets();
    // The lock is never given back: the process ends, and a server that another thread makes meanwhile is left.
    live.mutex.lock();
    // A name that a later server has taken over fails isStillOurs and is left in place.
    for (const auto& [server, owner] : live.files)
        if (owner.first == ::getpid() && server->isStillOurs())
            ::unlink(owner.second.c_str());
    live.files.clear();
}

size_t LocalServer::removeAbandoned(const std::filesystem::path& folder, std::chrono::seconds age)
{
    std::vector<std::string> names;
    if (DIR* entries = ::opendir(folder.c_str())) {
        // The names are collected before the table of bound sockets is read, so a server that
        // binds in between is not mistaken for a dead one. Some file systems do not report the
        // type of an entry; lstat settles those below.
        while (const dirent* entry = ::readdir(entries))
            if (entry->d_type == DT_SOCK || entry->d_type == DT_UNKNOWN)
                names.emplace_back(entry->d_name);
        ::closedir(entries);
    }
    if (names.empty())
        return 0;

    const std::set<std::string> bound = boundPaths();
    // The latest modification time that a file may have to be removed. With an age of 60 seconds,
    // a file made 20 seconds ago stays.
    const auto youngest = std::chrono::system_clock::now() - age;
    size_t removed = 0;
    for (const std::string& name : names) {
        const std::filesystem::path path = folder / name;
        struct stat status {};
        // The cheap tests come before the connection attempt. The one for length also keeps
        // makeAddress from throwing, which would end the sweep halfway.
        if (::lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != ::geteuid() ||
            std::chrono::system_clock::from_time_t(status.st_mtime) > youngest || bound.count(path.native()) != 0 ||
            path.native().size() > MaximumPathLength)
            continue;
        // A server in another network's process is not in the table; it still answers.
        if (isListenedOn(makeAddress(path)))
            continue;
        // Counted only on success, since another process may sweep the same folder and get there
        // first.
        if (::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool LocalServer::isStillOurs() const
{
    struct stat status {};
    // False as well when the file is gone, so there is then nothing to unlink.
    return ::lstat(m_path.c_str(), &status) == 0 && FileIdentity{status.st_dev, status.st_ino} == m_file;
}

} // namespace bv::net
