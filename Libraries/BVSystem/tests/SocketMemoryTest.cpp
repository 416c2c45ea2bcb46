#include "BVSystem/Network/SocketMemory.h"
#include "BVSystem/Files/Descriptor.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

using namespace bv;

namespace {

uint64_t socketInode(const Descriptor& socket)
{
    struct stat status {};
    EXPECT_EQ(::fstat(socket.get(), &status), 0);
    return status.st_ino;
}

/// Writes `bytes` in pieces of 64 KiB, which the kernel keeps in buffers of about their size.
void sendInPieces(const Descriptor& writer, size_t bytes)
{
    const std::string piece(64 << 10, 'x');
    for (size_t sent = 0; sent < bytes; sent += piece.size())
        ASSERT_EQ(::send(writer.get(), piece.data(), piece.size(), 0), ssize_t(piece.size()));
}

void receiveAll(const Descriptor& reader, size_t bytes)
{
    std::vector<char> buffer(64 << 10);
    for (size_t received = 0; received < bytes;) {
        const ssize_t now = ::recv(reader.get(), buffer.data(), buffer.size(), 0);
        ASSERT_GT(now, 0);
        received += size_t(now);
    }
}

} // namespace

TEST(SocketMemory, CountsWhatLocalAndLoopbackSocketsHoldUntilItIsRead)
{
    constexpr size_t held = 2 << 20;
    constexpr int large = 16 << 20;
    // One local pair, one whose writer has closed since, and one TCP connection over loopback.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const Descriptor writer(ends[0]), reader(ends[1]);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    Descriptor closedWriter(ends[0]);
    const Descriptor orphanedReader(ends[1]);
    const Descriptor listener(::socket(AF_INET, SOCK_STREAM, 0)), sender(::socket(AF_INET, SOCK_STREAM, 0));
    for (const Descriptor* each : std::initializer_list<const Descriptor*>{&writer, &closedWriter, &listener, &sender})
        for (const int option : {SO_SNDBUF, SO_RCVBUF})
            ::setsockopt(each->get(), SOL_SOCKET, option, &large, sizeof large);
    sockaddr_in loopback{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof loopback;
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&loopback), sizeof loopback), 0);
    ASSERT_EQ(::listen(listener.get(), 1), 0);
    ASSERT_EQ(::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&loopback), &length), 0);
    ASSERT_EQ(::connect(sender.get(), reinterpret_cast<sockaddr*>(&loopback), sizeof loopback), 0);
    const Descriptor accepted(::accept(listener.get(), nullptr, nullptr));

    const std::set<uint64_t> ours = {socketInode(writer),         socketInode(reader), socketInode(closedWriter),
                                     socketInode(orphanedReader), socketInode(sender), socketInode(accepted),
                                     socketInode(listener)};
    const std::set<uint64_t> listening = {socketInode(listener)};
    const net::SocketMemory sockets;
    std::set<uint64_t> reported;
    const uint64_t before = sockets.measure(&ours, &reported);
    EXPECT_EQ(reported, ours);
    EXPECT_LT(before, 64u << 10);
    sendInPieces(writer, held);
    sendInPieces(closedWriter, held);
    closedWriter.close();
    sendInPieces(sender, held);
    // Each holds its bytes and the kernel's bookkeeping of a few percent, wherever it is charged.
    const uint64_t holding = sockets.measure(&ours);
    EXPECT_GE(holding, 3 * held);
    EXPECT_LT(holding, 4 * held);
    // Each byte is somewhere, with the writer or the reader, whatever TCP is doing with it; the sockets that are not
    // named do not count, and the whole namespace holds ours too.
    EXPECT_LT(sockets.measure(&listening), 64u << 10);
    EXPECT_GE(sockets.measure(), 3 * held);

    receiveAll(reader, held);
    receiveAll(orphanedReader, held);
    receiveAll(accepted, held);
    EXPECT_LT(sockets.measure(&ours), before + (64u << 10));
}

TEST(SocketMemory, WhatAWriterThatHasClosedLeftCountsAtLeastAsTheKernelCountedItBefore)
{
    // In pieces of a byte, each in a buffer of several hundred, and in datagrams of 16 KiB, at the default sizes.
    for (const auto& [type, piece] : {std::pair{SOCK_STREAM, size_t(1)}, std::pair{SOCK_DGRAM, size_t(16 << 10)}}) {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, type | SOCK_NONBLOCK, 0, ends), 0);
        Descriptor writer(ends[0]);
        const Descriptor reader(ends[1]);
        const std::string bytes(piece, 'x');
        size_t sent = 0;
        while (::send(writer.get(), bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()))
            sent += bytes.size();
        // What the kernel charges to the writer while it is there, in buffers that the reader then holds.
        const std::set<uint64_t> writerOnly = {socketInode(writer)};
        const std::set<uint64_t> readerOnly = {socketInode(reader)};
        const net::SocketMemory sockets;
        const uint64_t charged = sockets.measure(&writerOnly);
        EXPECT_GE(charged, sent) << type;
        writer.close();
        EXPECT_GE(sockets.measure(&readerOnly), charged) << type;
    }
}

TEST(SocketMemory, TheSocketsOfAnotherNetworkAreCountedFromInsideIt)
{
    // A copy of this process in a network of its own holds 2 MiB in a pair, which the machine's network does not see,
    // and sends both of its ends in a message that nobody receives.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t copy = ::fork();
    if (copy == 0) {
        int ends[2];
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            ::_exit(1);
        const int large = 16 << 20;
        ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &large, sizeof large);
        static char piece[64 << 10];
        for (int sent = 0; sent < 32; ++sent)
            if (::send(ends[0], piece, sizeof piece, 0) != ssize_t(sizeof piece))
                ::_exit(1);
        int carrier[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, carrier) != 0)
            ::_exit(1);
        char rights[CMSG_SPACE(sizeof ends)] = {};
        iovec byte{.iov_base = piece, .iov_len = 1};
        msghdr message{.msg_name = nullptr,
                       .msg_namelen = 0,
                       .msg_iov = &byte,
                       .msg_iovlen = 1,
                       .msg_control = rights,
                       .msg_controllen = sizeof rights,
                       .msg_flags = 0};
        cmsghdr* part = CMSG_FIRSTHDR(&message);
        *part = {.cmsg_len = CMSG_LEN(sizeof ends), .cmsg_level = SOL_SOCKET, .cmsg_type = SCM_RIGHTS};
        std::memcpy(CMSG_DATA(part), ends, sizeof ends);
        if (::sendmsg(carrier[0], &message, 0) != 1)
            ::_exit(1);
        ::close(ends[0]);
        ::close(ends[1]);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::close(ready[0]);
    EXPECT_NE(net::SocketMemory::findNetwork(uint64_t(copy)), net::SocketMemory::findNetwork(uint64_t(::getpid())));
    const uint64_t inside = net::SocketMemory::of(uint64_t(copy)).measure();
    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
    EXPECT_GE(inside, 2u << 20);
    EXPECT_LT(inside, 3u << 20);
}

TEST(SocketMemory, AnUnprivilegedAccountCountsTheSocketsOfANetworkThatItsOwnUserNamespaceOwns)
{
    // As services that run as an account of their own see their sandboxes: the copy becomes such an account (where
    // this is root), and a copy of it, in a user and network namespace of its own, holds 2 MiB in a pair.
    const pid_t account = ::fork();
    if (account == 0) {
        // A process that has changed its account is not dumpable, which hides its namespaces from itself, unlike a
        // service that its account starts.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::prctl(PR_SET_DUMPABLE, 1) != 0))
            ::_exit(10);
        int ready[2];
        if (::pipe(ready) != 0)
            ::_exit(11);
        const pid_t sandbox = ::fork();
        if (sandbox == 0) {
            int ends[2];
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
                ::_exit(1);
            const int large = 16 << 20;
            ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &large, sizeof large);
            static char piece[64 << 10];
            for (int sent = 0; sent < 32; ++sent)
                if (::send(ends[0], piece, sizeof piece, 0) != ssize_t(sizeof piece))
                    ::_exit(1);
            (void)!::write(ready[1], "x", 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char signal = 0;
        int code = ::read(ready[0], &signal, 1) == 1 ? 12 : 13;
        try {
            if (code == 12)
                code = net::SocketMemory::of(uint64_t(sandbox)).measure() >= (2u << 20) ? 0 : 14;
        } catch (const std::system_error& error) {
            std::fprintf(stderr, "%s\n", error.what());
            code = 15;
        }
        ::kill(sandbox, SIGKILL);
        ::waitpid(sandbox, nullptr, 0);
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(account, &status, 0), account);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no account, 11-13: no copy, 14: too little counted, 15: not entered";
}
