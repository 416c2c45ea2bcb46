#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Files/Descriptor.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace bv::net {

/// The process and user at the other end of a local connection, as the system recorded them when it was made.
struct LocalPeer {
    int64_t processID = 0;
    uint32_t userID = 0;
};

/// One end of a Unix-domain stream connection. Any thread may write while another one reads.
class BV_SYSTEM_EXPORT LocalConnection {
public:
    LocalConnection() = default;
    explicit LocalConnection(Descriptor descriptor) : m_descriptor(std::move(descriptor)) {}

    /// Throws std::system_error when nobody listens there.
    static LocalConnection connect(const std::filesystem::path& path);

    bool isOpen() const { return m_descriptor.isOpen(); }
    /// For a signal handler, which may only write to it.
    int getDescriptor() const { return m_descriptor.get(); }
    LocalPeer getPeer() const;

    /// Writes everything, or gives false once the connection is broken. Never raises SIGPIPE.
    bool writeAll(std::string_view bytes) const;
    /// Waits for data and reads at most `size` bytes. 0 when the peer has closed or the connection was shut down.
    size_t readSome(char* buffer, size_t size) const;

    /// Ends both directions, which wakes a reader blocked in readSome. The descriptor stays until destruction.
    void shutdown() const;

private:
    Descriptor m_descriptor;
};

/// A listening Unix-domain socket in a folder that only this user may enter.
///
/// The folder is created with mode 0700 if it is missing, and refused when another user owns it or others may enter
/// it. A socket file left behind by an ended server is replaced; one that a live server listens on is refused with
/// std::errc::address_in_use. The file is removed again when the server ends, or its process through endProcess while
/// the server still lives, unless another server's took its place. The first server that a process makes in a folder
/// removes the files there that killed processes left.
class BV_SYSTEM_EXPORT LocalServer {
public:
    /// The longest path that a socket address holds.
    static constexpr size_t MaximumPathLength = 107;

    /// Throws std::system_error when it cannot listen, std::length_error for a path that is too long.
    explicit LocalServer(std::filesystem::path path);
    ~LocalServer();

    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    const std::filesystem::path& getPath() const { return m_path; }

    /// Waits up to the limit for the next connection; empty when none came, or when `interrupt` was called.
    std::optional<LocalConnection> accept(std::chrono::milliseconds limit) const;
    /// Ends a wait of `accept`, or the next one if none waits. Any thread may call it.
    void interrupt() const;

    /// "$XDG_RUNTIME_DIR/bravine" when that is set and ours, else "bravine-<user ID>" in the temporary folder.
    static std::filesystem::path getPrivateFolder();

    /// Removes the socket files of this process's servers that still live. Called once, as the process ends without
    /// running destructors.
    static void removeAllLeft();

    /// Removes the socket files in `folder` that no server listens on any more, as a killed process leaves them, and
    /// returns how many. Files younger than `age`, and those of servers of this network's processes, are not touched:
    /// a server may have bound its file and not yet listen.
    static size_t removeAbandoned(const std::filesystem::path& folder, std::chrono::seconds age);

private:
    /// The device and inode of the socket file that this server made.
    struct FileIdentity {
        uint64_t device = 0;
        uint64_t inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    /// Whether the file at the path is still the one that this server made.
    bool isStillOurs() const;

    std::filesystem::path m_path;
    FileIdentity m_file;
    Descriptor m_descriptor;
    Descriptor m_wake;
};

} // namespace bv::net
