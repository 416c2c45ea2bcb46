/*
 * Probes and opens TCP connections through blocking sockets, waits on pairs of descriptors and
 * tunes how small writes are sent. Each socket is held in a Descriptor of its own scope, so a
 * failed attempt is dropped before the next address is tried. Failure is told in different ways:
 * connectTcp throws, the two probes give false, and canBindPort also leaves its errno in a
 * process-wide atomic that getLastError turns into text.
 */
#include "BVSystem/Network/Sockets.h"

#include "BVSystem/Files/Descriptor.h"
#include "BVSystem/Text/WideText.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace bv::net {
namespace {

// Shared by all threads. A later success of canBindPort does not reset it.
std::atomic<int> lastError = 0;

} // namespace

bool canBindPort(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);

    const Descriptor probe(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int on = 1;
    // The option must be set before bind to have an effect on it. The chain stops at the first
    // call that fails, so the errno read below belongs to that call.
    const bool bound = probe.isOpen() && setsockopt(probe.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                       bind(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!bound)
        lastError = errno;
    return bound;
}

bool acceptsConnections(const std::string& host, uint16_t port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool accepted = false;
    // A name can stand for several addresses, IPv4 and IPv6 alike. The first that accepts ends the
    // search.
    for (const addrinfo* candidate = found; candidate && !accepted; candidate = candidate->ai_next) {
        const Descriptor probe(socket(candidate->ai_family, candidate->ai_socktype | SOCK_CLOEXEC, 0));
        accepted = probe.isOpen() && connect(probe.get(), candidate->ai_addr, candidate->ai_addrlen) == 0;
    }
    freeaddrinfo(found);
    return accepted;
}

Descriptor connectTcp(const std::string& host, uint16_t port, int limitSeconds)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int failure = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); failure != 0)
        throw std::system_error(ENOENT, std::generic_category(), "Unknown host \"" + host + "\": " + gai_strerror(failure));
    // Each failed attempt overwrites this, so the exception carries the error of the last address
    // tried.
    int error = ECONNREFUSED;
    Descriptor connected;
    for (const addrinfo* candidate = found; candidate && !connected.isOpen(); candidate = candidate->ai_next) {
        Descriptor attempt(socket(candidate->ai_family, candidate->ai_socktype | SOCK_CLOEXEC, 0));
        if (!attempt.isOpen()) {
            error = errno;
            continue;
        }
        // The limit holds for the connection only; the socket blocks as usual afterwards.
        const timeval limit{limitSeconds, 0};
        setsockopt(attempt.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        if (connect(attempt.get(), candidate->ai_addr, candidate->ai_addrlen) == 0) {
            const timeval none{0, 0};
            setsockopt(attempt.get(), SOL_SOCKET, SO_SNDTIMEO, &none, sizeof none);
            sendWithoutDelay(attempt.get());
            connected = std::move(attempt);
        } else {
            error = errno;
        }
    }
    freeaddrinfo(found);
    if (!connected.isOpen())
        throw std::system_error(error, std::generic_category(), "No connection to " + host + ":" + std::to_string(port));
    return connected;
}

std::pair<bool, bool> waitForInput(int first, int second)
{
    pollfd watched[] = {{first, POLLIN, 0}, {second, POLLIN, 0}};
    // With -1 there is no time limit, so a result of 0 or less means that the call failed, as when
    // a signal interrupts it.
    if (poll(watched, 2, -1) <= 0)
        return {false, false};
    // A hang-up or an error counts as input, because a read then returns at once and shows it to
    // the caller.
    const auto hasInput = [](const pollfd& one) { return (one.revents & (POLLIN | POLLHUP | POLLERR)) != 0; };
    return {hasInput(watched[0]), hasInput(watched[1])};
}

bool sendWithoutDelay(intptr_t socket)
{
    const int on = 1;
    return setsockopt(static_cast<int>(socket), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

std::wstring getLastError()
{
    const int error = lastError;
    // Null for a number that the C library doesn't know, which is then given as a number.
    const char* text = strerrordesc_np(error);
    return text ? WideText::fromUtf8(text) : L"Error code: " + std::to_wstring(error);
}

} // namespace bv::net
