/*
 * Checks the booking of ports, a TCP socket option, the escaping of URL parts and the life of Unix
 * domain socket servers. The port tests use up small ranges until 0 reports that nothing is left,
 * which shows the order of the search. The server tests leave socket files behind, by closing a
 * bare socket or killing a child process, and check that such files are replaced or removed while
 * a live server's file stays reachable.
 */
#include "BVSystem/Files/Descriptor.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Network/LocalSocket.h"
#include "BVSystem/Network/PortManager.h"
#include "BVSystem/Network/Sockets.h"
#include "BVSystem/Network/UrlEncoding.h"
#include "Support/Sandbox/Ports.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>

#include <optional>
#include <system_error>

namespace bv {
namespace {

using testing::ElementsAre;

// Books ports without freeing them; a 0 in the result means that no port was left.
std::vector<int> book(PortManager& manager, size_t count)
{
    std::vector<int> ports;
    while (ports.size() < count)
        ports.push_back(manager.determineAndBlockAvailablePort());
    return ports;
}

TEST(PortManager, AFreedPortRestsUntilTheSearchComesRound)
{
    PortManager manager(65'532, 65'535);
    EXPECT_THAT(book(manager, 2), ElementsAre(65'532, 65'533));
    manager.freePort(65'532);
    // The search goes on behind 65,533 and reaches the freed 65,532 only after the end of the
    // range; 65,533 is still booked, so the fourth call gives 0.
    EXPECT_THAT(book(manager, 4), ElementsAre(65'534, 65'535, 65'532, 0));
}

TEST(PortManager, SearchesRangesInTheOrderAdded)
{
    PortManager manager(100, 101);
    // A range whose end lies before its start holds no port and is passed over, so 50 follows 101.
    manager.addPortRange(9, 8);
    manager.addPortRange(50, 51);
    EXPECT_THAT(book(manager, 3), ElementsAre(100, 101, 50));
    manager.freePort(101);
    // Ranges are tried from the first one again on each call, so the freed 101 comes before 51,
    // which was never used.
    EXPECT_THAT(book(manager, 3), ElementsAre(101, 51, 0));
}

TEST(PortManager, PassesOverAPortThatIsListenedOn)
{
    const uint16_t port = test::reservePort();
    Descriptor listener(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    ASSERT_EQ(bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener.get(), 1), 0);

    PortManager manager(port, port);
    EXPECT_EQ(manager.determineAndBlockBindablePort(), 0);
    EXPECT_EQ(net::getLastError(), L"Address already in use");
    listener.close();
    // The same manager now gives the port, so the failed search must not have left it booked.
    EXPECT_EQ(manager.determineAndBlockBindablePort(), port);
}

TEST(Sockets, AnAcceptedConnectionSendsWithoutDelayLikeItsListener)
{
    const auto sendsAtOnce = [](const Descriptor& socket) {
        int value = 0;
        socklen_t length = sizeof value;
        EXPECT_EQ(getsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &value, &length), 0);
        return value != 0;
    };

    const sockaddr_in address{AF_INET, htons(test::reservePort()), {htonl(INADDR_LOOPBACK)}, {}};
    const Descriptor listener(socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_EQ(bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener.get(), 1), 0);
    EXPECT_FALSE(sendsAtOnce(listener));
    ASSERT_TRUE(net::sendWithoutDelay(listener.get()));

    const Descriptor client(socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_EQ(connect(client.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const Descriptor accepted(accept(listener.get(), nullptr, nullptr));
    ASSERT_TRUE(accepted.isOpen());
    // The option was set on the listener only; the accepted socket takes it over from there,
    // without a call of its own.
    EXPECT_TRUE(sendsAtOnce(accepted));
    EXPECT_FALSE(net::sendWithoutDelay(-1));
}

TEST(UrlEncoding, EscapesEveryByteThatCouldEndAPassword)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero byte within the text, where a plain C string would end. The é
    // is two bytes in UTF-8 and so becomes two escapes, %C3%A9.
    EXPECT_EQ(url::urlEncode("aZ9+,~(:/@ %é\0\xFF"sv), "aZ9+,~(%3A%2F%40%20%25%C3%A9%00%FF");
}

TEST(LocalServer, KeepsTheSocketOfALiveServerAndReplacesOneLeftBehind)
{
    const ScratchFolder scratch{"local"};
    const std::filesystem::path path = scratch.getPath() / "sockets" / "server";
    {
        // A server that ended without removing its file, as after a crash.
        std::filesystem::create_directory(path.parent_path());
        std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all);
        // Closing a bound Unix socket does not remove its file, so the end of this block leaves a
        // name that nobody listens on.
        const Descriptor left(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy() writes no terminator; the zeroed address and the byte held back supply it.
        path.native().copy(address.sun_path, sizeof(address.sun_path) - 1);
        ASSERT_EQ(::bind(left.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    }
    // Held in an optional so that it can be destroyed below while its successor lives.
    std::optional<net::LocalServer> first(std::in_place, path);

    try {
        net::LocalServer second(path);
        ADD_FAILURE() << "a second server took the name of a live one";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::address_in_use);
    }
    // The live server is still reached under its name.
    const net::LocalConnection client = net::LocalConnection::connect(path);
    // The client could connect before this call because the kernel queues connections for a
    // listening socket; one thread is therefore enough.
    EXPECT_TRUE(first->accept(std::chrono::seconds(5)));

    // Once its file is gone, another server may take the name, and the first one leaves that server's file alone.
    std::filesystem::remove(path);
    const net::LocalServer successor(path);
    // The path now names the successor's file, so removing it by name alone would cut off the new
    // server.
    first.reset();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_NO_THROW(net::LocalConnection::connect(path));
}

TEST(LocalServer, RemovesTheFilesThatKilledServersLeftAndNoOther)
{
    const ScratchFolder scratch{"local"};
    const std::filesystem::path folder = scratch.getPath() / "sockets";
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    for (const char* name : {"killed-1", "killed-2"}) {
        const pid_t child = ::fork();
        if (child == 0) {
            // SIGKILL ends the child before the destructor can run, so the socket file stays
            // behind.
            const net::LocalServer server(folder / name);
            ::raise(SIGKILL);
        }
        // Waiting makes sure that the child has ended, and its socket is closed, before the folder
        // is examined.
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    }
    const net::LocalServer live(folder / "live");
    std::ofstream(folder / "data") << "not a socket";
    ASSERT_TRUE(std::filesystem::exists(folder / "killed-1"));

    // Too young to tell from a server that has bound its file and does not listen yet.
    EXPECT_EQ(net::LocalServer::removeAbandoned(folder, std::chrono::hours(1)), 0U);
    // With no minimum age the two killed servers' files go; "live" is still listened on and "data"
    // is no socket, so both stay.
    EXPECT_EQ(net::LocalServer::removeAbandoned(folder, std::chrono::seconds(0)), 2U);
    EXPECT_FALSE(std::filesystem::exists(folder / "killed-2"));
    EXPECT_TRUE(std::filesystem::exists(folder / "data"));
    EXPECT_NO_THROW(net::LocalConnection::connect(folder / "live"));
}

} // namespace
} // namespace bv
