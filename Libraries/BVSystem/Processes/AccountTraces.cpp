#include "BVSystem/Processes/AccountTraces.h"

#include "BVSystem/Processes/ForkedWork.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace bv {
namespace {

namespace fs = std::filesystem;

/// The processes of which `account` is the real, effective, saved or file system user.
uint64_t countProcesses(uint32_t account)
{
    uint64_t count = 0;
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.empty() || !std::ranges::all_of(name, [](unsigned char c) { return std::isdigit(c); }))
            continue;
        std::ifstream status(entry->path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (!line.starts_with("Uid:"))
                continue;
            std::istringstream ids(line.substr(4));
            for (uint64_t id = 0; ids >> id;)
                if (id == account) {
                    ++count;
                    break;
                }
            break;
        }
    }
    return count;
}

constexpr int NoneInFlight = 0;
constexpr int SomeInFlight = 1;
constexpr int CannotTell = 2;

/// The kernel refuses to send a descriptor over a local socket while more than the sender's limit of open files are
/// in flight from its account, unless the sender is privileged: as the account, without capabilities and with a limit
/// of none, one descriptor can be sent exactly when none of the account's is in flight. The probe's own goes when its
/// socket closes, as it holds no socket in flight.
int probeDescriptorsInFlight(uint32_t account)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, pair) != 0)
        return CannotTell;
    if (::setgroups(0, nullptr) != 0 || ::setgid(account) != 0 || ::setuid(account) != 0)
        return CannotTell;
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_NOFILE, &none) != 0)
        return CannotTell;
    // The standard input is no socket, so sending it makes no cycle that only the kernel's collector could free.
    int sent = STDIN_FILENO;
    char control[CMSG_SPACE(sizeof(sent))] = {};
    char byte = 0;
    iovec data{&byte, 1};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(sent));
    std::memcpy(CMSG_DATA(header), &sent, sizeof(sent));
    if (::sendmsg(pair[1], &message, 0) == 1)
        return NoneInFlight;
    return errno == ETOOMANYREFS ? SomeInFlight : CannotTell;
}

bool hasDescriptorsInFlight(uint32_t account)
{
    if (::geteuid() != 0 || account == 0)
        return false;
    ForkedWork probe([account](int) { return probeDescriptorsInFlight(account); });
    const int result = probe.wait();
    if (result == CannotTell || result > SomeInFlight)
        throw std::runtime_error("Cannot tell whether the account " + std::to_string(account) +
                                 " has descriptors in flight (" + ForkedWork::describeEnd(result) + ")");
    return result == SomeInFlight;
}

} // namespace

std::string AccountTraces::find(uint32_t account)
{
    std::string left;
    if (const uint64_t processes = countProcesses(account); processes > 0)
        left = std::to_string(processes) + (processes == 1 ? " process" : " processes");
    if (hasDescriptorsInFlight(account))
        left += std::string(left.empty() ? "" : ", ") + "descriptors in flight on local sockets";
    return left;
}

std::string AccountTraces::waitUntilGone(uint32_t account, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    std::chrono::milliseconds interval(5);
    for (;;) {
        std::string left = find(account);
        if (left.empty() || std::chrono::steady_clock::now() >= until)
            return left;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(interval, until - std::chrono::steady_clock::now()));
        interval = std::min(interval * 2, std::chrono::milliseconds(500));
    }
}

} // namespace bv
