#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Files/Descriptor.h"

#include <cstdint>
#include <set>

namespace bv::net {

/// What the sockets of one network namespace hold in their buffers, as the kernel's socket diagnostics report it: the
/// bytes that they have received and nobody has read, and those that they have sent and the kernel still keeps, each
/// counted as the kernel allocated it. No process maps that memory, and a socket whose descriptor is in a message in
/// flight, held by no process, holds it too.
///
/// Local, IPv4 and IPv6 (TCP, UDP, UDP-Lite, MPTCP) and netlink sockets are counted. A socket's memory belongs to the
/// namespace in which the socket was made, whoever holds it.
///
/// A local socket holds what it was sent charged to its writer, and a writer that has closed is reported no more: a
/// stream socket whose writer has gone counts as the most that a writer of the machine's default buffer
/// (net.core.wmem_default) leaves, or its unread bytes where those are more, and a datagram socket with datagrams
/// waiting as the most datagrams of that size that its namespace queues (net.unix.max_dgram_qlen). Where programs may
/// raise their buffers, that is less than they can hold.
class BV_SYSTEM_EXPORT SocketMemory {
public:
    /// The sockets of this process's own network namespace. Throws std::system_error when the kernel offers no
    /// diagnostics.
    SocketMemory();

    /// The sockets of the network namespace of `processID`, which this object keeps looking at after that process has
    /// ended. Entering it takes a short-lived copy of this process, which joins the namespace's user namespace where
    /// that is another. Throws std::system_error when the namespace cannot be entered.
    static SocketMemory of(uint64_t processID);

    /// The identity of the network namespace of `processID` (the inode of its name in /proc); 0 when the process has
    /// ended.
    static uint64_t findNetwork(uint64_t processID);

    /// The bytes that all sockets of the namespace hold; with `only`, only those whose inodes it names. The inodes of
    /// the sockets that the kernel reported go into `reported` where it is given. Throws std::system_error when the
    /// kernel's answer cannot be had.
    uint64_t measure(const std::set<uint64_t>* only = nullptr, std::set<uint64_t>* reported = nullptr) const;

    /// The most that a socket which the diagnostics do not report may hold: a TCP connection that has been reset
    /// keeps what it had received, but is in none of the kernel's tables, nor is a socket of a kind that has no
    /// diagnostics; TCP lets a socket receive net.ipv4.tcp_rmem's largest size.
    static uint64_t findMostUnreported();

private:
    SocketMemory(Descriptor diagnostics, uint64_t queuedDatagrams);

    Descriptor m_diagnostics;
    /// The most that a local writer of the default buffer leaves in a stream socket, and in a datagram socket.
    uint64_t m_mostLeftInStream = 0;
    uint64_t m_mostLeftInDatagrams = 0;
    /// The diagnostics socket's own inode, whose answers are in its receive buffer while it asks.
    uint64_t m_ownInode = 0;
};

} // namespace bv::net
