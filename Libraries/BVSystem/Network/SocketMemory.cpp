#include "BVSystem/Network/SocketMemory.h"

#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/netlink_diag.h>
#include <linux/nsfs.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace bv::net {
namespace {

[[noreturn]] void fail(int code, const std::string& what)
{
    throw std::system_error(code, std::generic_category(), what);
}

/// A request of the socket diagnostics, with room for one attribute of four bytes after its body.
template <typename Body>
struct Request {
    nlmsghdr header;
    Body body;
    nlattr attribute;
    uint32_t value;
};

/// What a socket holds, from the kernel's array of its memory (SK_MEMINFO_*): what it has received (also what waits
/// in its backlog), what it has sent and the kernel has not let go of (a TCP socket's queue of data not yet
/// acknowledged beside what is on its way), and the memory of its options.
uint64_t sumMemory(const nlattr* attribute)
{
    const auto* values = reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(attribute) + NLA_HDRLEN);
    const size_t count = (attribute->nla_len - NLA_HDRLEN) / sizeof(uint32_t);
    uint64_t bytes = 0;
    for (const int held :
         {SK_MEMINFO_RMEM_ALLOC, SK_MEMINFO_WMEM_ALLOC, SK_MEMINFO_WMEM_QUEUED, SK_MEMINFO_OPTMEM, SK_MEMINFO_BACKLOG})
        if (size_t(held) < count)
            bytes += values[held];
    return bytes;
}

/// Finds the attribute of `type` among those that follow a message's body of `bodySize` bytes.
const nlattr* findAttribute(const nlmsghdr* message, size_t bodySize, uint16_t type)
{
    const char* next = reinterpret_cast<const char*>(NLMSG_DATA(message)) + NLMSG_ALIGN(bodySize);
    const char* end = reinterpret_cast<const char*>(message) + message->nlmsg_len;
    while (next + NLA_HDRLEN <= end) {
        const auto* attribute = reinterpret_cast<const nlattr*>(next);
        if (attribute->nla_len < NLA_HDRLEN || next + attribute->nla_len > end)
            return nullptr;
        if ((attribute->nla_type & NLA_TYPE_MASK) == type)
            return attribute;
        next += NLA_ALIGN(attribute->nla_len);
    }
    return nullptr;
}

/// Sends a dump request and hands each message of the answer to `take`. The error that the kernel answers with, or 0.
int dump(int socket, const void* request, size_t length, const std::function<void(const nlmsghdr*)>& take)
{
    static_assert(sizeof(nlmsghdr) == NLMSG_HDRLEN);
    const auto sequence = reinterpret_cast<const nlmsghdr*>(request)->nlmsg_seq;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(socket, request, length, 0, reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) < 0)
        fail(errno, "Cannot ask the kernel about sockets");
    // A dump comes in parts of at most 32 KiB.
    std::vector<char> buffer(64 << 10);
    for (;;) {
        const ssize_t received = ::recv(socket, buffer.data(), buffer.size(), MSG_TRUNC);
        if (received < 0)
            fail(errno, "Cannot read the kernel's answer about sockets");
        if (size_t(received) > buffer.size())
            fail(EMSGSIZE, "Cannot read the kernel's answer about sockets");
        auto remaining = static_cast<unsigned int>(received);
        for (auto* message = reinterpret_cast<const nlmsghdr*>(buffer.data()); NLMSG_OK(message, remaining);
             message = NLMSG_NEXT(message, remaining)) {
            if (message->nlmsg_seq != sequence)
                continue;
            if (message->nlmsg_type == NLMSG_DONE)
                return 0;
            if (message->nlmsg_type == NLMSG_ERROR) {
                const auto* error = reinterpret_cast<const nlmsgerr*>(NLMSG_DATA(message));
                return error->error == 0 ? 0 : -error->error;
            }
            take(message);
        }
    }
}

/// What a local socket holds beyond what the kernel charges to the writers that it reports: a stream socket whose
/// writer has closed holds what it was sent, and a datagram socket may hold datagrams of writers that have closed.
/// Neither says how many buffers that takes, so each counts as the most that it can hold.
uint64_t findLeftBehind(const nlmsghdr* message, const unix_diag_msg& found, uint64_t mostInStream,
                        uint64_t mostInDatagrams)
{
    constexpr uint8_t listening = 10;
    const nlattr* queues = findAttribute(message, sizeof found, UNIX_DIAG_RQLEN);
    if (found.udiag_state == listening || queues == nullptr || queues->nla_len < NLA_HDRLEN + sizeof(unix_diag_rqlen))
        return 0;
    unix_diag_rqlen lengths{};
    std::memcpy(&lengths, reinterpret_cast<const char*>(queues) + NLA_HDRLEN, sizeof lengths);
    if (lengths.udiag_rqueue == 0)
        return 0;
    if (found.udiag_type == SOCK_DGRAM)
        return mostInDatagrams;
    uint32_t peerInode = 0;
    if (const nlattr* peer = findAttribute(message, sizeof found, UNIX_DIAG_PEER);
        peer != nullptr && peer->nla_len >= NLA_HDRLEN + sizeof peerInode)
        std::memcpy(&peerInode, reinterpret_cast<const char*>(peer) + NLA_HDRLEN, sizeof peerInode);
    return peerInode != 0 ? 0 : std::max<uint64_t>(lengths.udiag_rqueue, mostInStream);
}

/// A whole number from a file of /proc/sys, read with calls of the kernel alone (see SocketMemory::of); 0 when it
/// cannot be read.
uint64_t readSetting(const char* path)
{
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    char text[32];
    const ssize_t length = ::read(file, text, sizeof text);
    ::close(file);
    uint64_t value = 0;
    for (ssize_t index = 0; index < length && text[index] >= '0' && text[index] <= '9'; ++index)
        value = value * 10 + uint64_t(text[index] - '0');
    return value;
}

/// The local datagrams that a socket of the namespace in which this is read queues at most: one beyond the setting,
/// which is 10 unless an administrator changes it.
uint64_t readQueuedDatagrams()
{
    const uint64_t setting = readSetting("/proc/sys/net/unix/max_dgram_qlen");
    return (setting == 0 ? 10 : setting) + 1;
}

template <typename Body>
Request<Body> makeRequest(const Body& body, uint32_t sequence)
{
    Request<Body> request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(Body));
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = sequence;
    request.body = body;
    return request;
}

uint64_t inodeOf(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 ? status.st_ino : 0;
}

} // namespace

SocketMemory::SocketMemory()
    : SocketMemory(Descriptor(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_SOCK_DIAG)), readQueuedDatagrams())
{}

SocketMemory::SocketMemory(Descriptor diagnostics, uint64_t queuedDatagrams) : m_diagnostics(std::move(diagnostics))
{
    if (!m_diagnostics.isOpen())
        fail(errno, "Cannot ask the kernel about sockets");
    // A writer may send while it holds less than its buffer, so it holds at most its buffer and one more message,
    // which is at most half of it; a datagram is at most a buffer.
    const uint64_t buffer = readSetting("/proc/sys/net/core/wmem_default");
    m_mostLeftInStream = buffer * 3 / 2;
    m_mostLeftInDatagrams = buffer * queuedDatagrams;
    // The kernel answers at once; a watch that asks must not wait for ever all the same.
    const timeval limit{.tv_sec = 5, .tv_usec = 0};
    ::setsockopt(m_diagnostics.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    m_ownInode = inodeOf(m_diagnostics.get());
}

uint64_t SocketMemory::findMostUnreported()
{
    // The setting holds the least, the default and the most; Linux's own most where it cannot be read.
    uint64_t least = 0, fallback = 0, most = 6 << 20;
    std::ifstream("/proc/sys/net/ipv4/tcp_rmem") >> least >> fallback >> most;
    return most;
}

uint64_t SocketMemory::findNetwork(uint64_t processID)
{
    struct stat status {};
    const std::string name = "/proc/" + std::to_string(processID) + "/ns/net";
    return ::stat(name.c_str(), &status) == 0 ? status.st_ino : 0;
}

SocketMemory SocketMemory::of(uint64_t processID)
{
    const std::string folder = "/proc/" + std::to_string(processID) + "/ns/";
    const std::string what = "Cannot look at the sockets of the network of process " + std::to_string(processID);
    const Descriptor network(::open((folder + "net").c_str(), O_RDONLY | O_CLOEXEC));
    if (!network.isOpen())
        fail(errno, what);
    // A namespace that another user namespace owns is entered from inside that one, which only a process of a single
    // thread may join: hence the copy.
    const Descriptor owner(::ioctl(network.get(), NS_GET_USERNS));
    if (!owner.isOpen())
        fail(errno, what);
    struct stat ownerStatus {};
    struct stat ownStatus {};
    if (::fstat(owner.get(), &ownerStatus) != 0 || ::stat("/proc/self/ns/user", &ownStatus) != 0)
        fail(errno, what);
    const bool joinOwner = ownerStatus.st_ino != ownStatus.st_ino || ownerStatus.st_dev != ownStatus.st_dev;

    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        fail(errno, what);
    Descriptor near(ends[0]), far(ends[1]);
    // Everything that the copy sends is made here: a copy of a process of many threads may take no lock.
    // The copy sends the error with which it failed, or the namespace's setting of queued datagrams.
    uint64_t code = 0;
    iovec payload{.iov_base = &code, .iov_len = sizeof code};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));

    const pid_t copy = ::fork();
    if (copy < 0)
        fail(errno, what);
    if (copy == 0) {
        int made = -1;
        if ((!joinOwner || ::setns(owner.get(), CLONE_NEWUSER) == 0) && ::setns(network.get(), CLONE_NEWNET) == 0)
            made = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
        if (made < 0) {
            code = uint64_t(errno);
            message.msg_control = nullptr;
            message.msg_controllen = 0;
        } else {
            std::memcpy(CMSG_DATA(rights), &made, sizeof made);
            code = readQueuedDatagrams();
        }
        ::_exit(::sendmsg(far.get(), &message, MSG_NOSIGNAL) < 0 ? 1 : 0);
    }
    far.close();

    int received = -1;
    code = 0;
    std::memset(control, 0, sizeof control);
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t length = ::recvmsg(near.get(), &message, MSG_CMSG_CLOEXEC);
    int status = 0;
    while (::waitpid(copy, &status, 0) < 0 && errno == EINTR) {
    }
    if (length < 0)
        fail(errno, what);
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part != nullptr; part = CMSG_NXTHDR(&message, part))
        if (part->cmsg_level == SOL_SOCKET && part->cmsg_type == SCM_RIGHTS)
            std::memcpy(&received, CMSG_DATA(part), sizeof received);
    if (received < 0)
        fail(length == sizeof code && code != 0 ? int(code) : ECHILD, what);
    return SocketMemory(Descriptor(received), code);
}

uint64_t SocketMemory::measure(const std::set<uint64_t>* only, std::set<uint64_t>* reported) const
{
    uint64_t bytes = 0;
    const auto add = [&](uint64_t inode, const nlattr* memory) {
        if (inode == m_ownInode || (only != nullptr && !only->contains(inode)))
            return;
        if (reported != nullptr)
            reported->insert(inode);
        if (memory != nullptr)
            bytes += sumMemory(memory);
    };
    uint32_t sequence = 0;

    unix_diag_req local{};
    local.sdiag_family = AF_UNIX;
    local.udiag_states = ~0u;
    local.udiag_show = UDIAG_SHOW_MEMINFO | UDIAG_SHOW_PEER | UDIAG_SHOW_RQLEN;
    const auto localRequest = makeRequest(local, ++sequence);
    if (const int error =
            dump(m_diagnostics.get(), &localRequest, localRequest.header.nlmsg_len, [&](const nlmsghdr* message) {
                const auto* found = reinterpret_cast<const unix_diag_msg*>(NLMSG_DATA(message));
                add(found->udiag_ino, findAttribute(message, sizeof *found, UNIX_DIAG_MEMINFO));
                if (only == nullptr || only->contains(found->udiag_ino))
                    bytes += findLeftBehind(message, *found, m_mostLeftInStream, m_mostLeftInDatagrams);
            }))
        fail(error, "Cannot ask the kernel about local sockets");

    // TCP and UDP are always there; the kernel may have been built without the others.
    struct Protocol {
        uint32_t number;
        bool optional;
    };
    for (const int family : {AF_INET, AF_INET6})
        for (const Protocol protocol : {Protocol{IPPROTO_TCP, false}, Protocol{IPPROTO_UDP, false},
                                        Protocol{IPPROTO_UDPLITE, true}, Protocol{IPPROTO_MPTCP, true}}) {
            inet_diag_req_v2 internet{};
            internet.sdiag_family = static_cast<uint8_t>(family);
            internet.sdiag_protocol = protocol.number < 256 ? static_cast<uint8_t>(protocol.number) : 0;
            internet.idiag_ext = 1 << (INET_DIAG_SKMEMINFO - 1);
            internet.idiag_states = ~0u;
            // Protocols numbered beyond a byte, as MPTCP, are named in an attribute.
            auto request = makeRequest(internet, ++sequence);
            request.attribute.nla_len = NLA_HDRLEN + sizeof(uint32_t);
            request.attribute.nla_type = INET_DIAG_REQ_PROTOCOL;
            request.value = protocol.number;
            request.header.nlmsg_len = sizeof request;
            const int error = dump(m_diagnostics.get(), &request, sizeof request, [&](const nlmsghdr* message) {
                const auto* found = reinterpret_cast<const inet_diag_msg*>(NLMSG_DATA(message));
                add(found->idiag_inode, findAttribute(message, sizeof *found, INET_DIAG_SKMEMINFO));
            });
            if (error != 0 && !(protocol.optional && (error == ENOENT || error == EINVAL || error == EOPNOTSUPP ||
                                                      error == EPROTONOSUPPORT)))
                fail(error, "Cannot ask the kernel about IP sockets");
        }

    netlink_diag_req kernelLinks{};
    kernelLinks.sdiag_family = AF_NETLINK;
    kernelLinks.sdiag_protocol = NDIAG_PROTO_ALL;
    kernelLinks.ndiag_show = NDIAG_SHOW_MEMINFO;
    const auto linksRequest = makeRequest(kernelLinks, ++sequence);
    if (const int error =
            dump(m_diagnostics.get(), &linksRequest, linksRequest.header.nlmsg_len, [&](const nlmsghdr* message) {
                const auto* found = reinterpret_cast<const netlink_diag_msg*>(NLMSG_DATA(message));
                add(found->ndiag_ino, findAttribute(message, sizeof *found, NETLINK_DIAG_MEMINFO));
            }))
        fail(error, "Cannot ask the kernel about netlink sockets");
    return bytes;
}

} // namespace bv::net
