#include "CredentialService/Accounts/HashingGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using bv::credentials::HashingGate;
using bv::credentials::HashPriority;
using bv::credentials::HashTurn;

namespace {

void waitUntil(const HashingGate& gate, HashPriority priority, int waiting)
{
    while (gate.countWaiting(priority) != waiting)
        std::this_thread::yield();
}

/// The order in which waiters get the one slot of a gate, which is held while they join its line one after the other,
/// so that their order of arrival is known.
std::vector<std::string> orderOfSlots(const std::vector<std::pair<HashTurn, std::string>>& arrivals,
                                      const std::vector<HashTurn>& served = {})
{
    HashingGate gate(1);
    for (const HashTurn& turn : served) {
        const HashingGate::Slot slot(gate, turn);
    }

    std::mutex mutex;
    std::vector<std::string> order;
    std::vector<std::jthread> waiters;
    std::optional<HashingGate::Slot> held(std::in_place, gate, HashTurn{HashPriority::Normal, "held"});
    for (const auto& [turn, name] : arrivals) {
        const int before = gate.countWaiting(turn.priority);
        waiters.emplace_back([&, turn, name] {
            const HashingGate::Slot slot(gate, turn);
            const std::lock_guard lock(mutex);
            order.push_back(name);
        });
        waitUntil(gate, turn.priority, before + 1);
    }
    held.reset();
    waiters.clear();
    return order;
}

} // namespace

TEST(HashingGate, AHashOfHighPriorityTakesTheNextSlotBeforeThoseWaitingLonger)
{
    const auto normal = [](std::string name) { return std::pair(HashTurn{HashPriority::Normal, "10.0.0.0/24"}, name); };
    const auto high = [](std::string name) { return std::pair(HashTurn{HashPriority::High, "10.0.0.0/24"}, name); };
    EXPECT_EQ(orderOfSlots({normal("guess 1"), normal("guess 2"), high("owner 1"), normal("guess 3"), high("owner 2")}),
              (std::vector<std::string>{"owner 1", "owner 2", "guess 1", "guess 2", "guess 3"}));
}

TEST(HashingGate, NetworksTakeTurnsWithinAPriority)
{
    const auto from = [](const char* network, std::string name, HashPriority priority = HashPriority::High) {
        return std::pair(HashTurn{priority, network}, name);
    };
    // A flood from one network, as likely right as a newcomer's login by the throttle's measure: the newcomer's
    // network has had no turn, and goes next; then the networks alternate.
    EXPECT_EQ(orderOfSlots({from("flood", "guess 1"), from("flood", "guess 2"), from("flood", "guess 3"),
                            from("newcomer", "login"), from("other", "other 1"), from("other", "other 2")}),
              (std::vector<std::string>{"guess 1", "login", "other 1", "guess 2", "other 2", "guess 3"}));
    // A network that has had a turn lately waits for one that has had it longer ago, but a priority goes before turns.
    EXPECT_EQ(orderOfSlots({from("busy", "busy"), from("quiet", "quiet"), from("new", "guess", HashPriority::Normal)},
                           {{HashPriority::Normal, "quiet"}, {HashPriority::Normal, "busy"}}),
              (std::vector<std::string>{"quiet", "busy", "guess"}));
}

TEST(HashingGate, AmongHashesOfHighPriorityTheAccountThatFirstLoggedInLongestAgoGoesFirst)
{
    const auto used = [](const char* network, int64_t firstLogin, std::string name) {
        return std::pair(HashTurn{HashPriority::High, network, firstLogin}, name);
    };
    // Accounts made and logged in for a flood, each guessed at from a network of its own that has had no turn, with an
    // older account's owner behind them. A caller proven otherwise goes before all, and a possible guess after all.
    EXPECT_EQ(orderOfSlots({used("flood 1", 5000, "puppet 1"),
                            used("flood 2", 5001, "puppet 2"),
                            used("owner", 1000, "owner"),
                            {{HashPriority::Normal, "new"}, "first login"},
                            used("realm", 0, "signed on"),
                            used("flood 3", 4000, "puppet 3")}),
              (std::vector<std::string>{"signed on", "owner", "puppet 3", "puppet 1", "puppet 2", "first login"}));
}

TEST(HashingGate, NoMoreHashesRunAtOnceThanThereAreSlotsWhateverTheirPriority)
{
    constexpr int slots = 3;
    HashingGate gate(slots);
    std::atomic<int> running = 0;
    std::atomic<int> most = 0;
    {
        std::vector<std::jthread> hashes;
        for (int hash = 0; hash < 40; ++hash)
            hashes.emplace_back([&, hash] {
                const HashingGate::Slot slot(gate, {hash % 3 == 0 ? HashPriority::High : HashPriority::Normal,
                                                    "10.0." + std::to_string(hash % 5) + ".0/24"});
                const int now = ++running;
                int seen = most;
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                --running;
            });
    }
    EXPECT_EQ(most, slots);
    EXPECT_EQ(gate.countWaiting(HashPriority::High) + gate.countWaiting(HashPriority::Normal), 0);
}
