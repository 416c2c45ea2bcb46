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

namespace {

void waitUntil(const HashingGate& gate, HashPriority priority, int waiting)
{
    while (gate.countWaiting(priority) != waiting)
        std::this_thread::yield();
}

} // namespace

TEST(HashingGate, AHashOfHighPriorityTakesTheNextSlotBeforeThoseWaitingLonger)
{
    HashingGate gate(1);
    std::mutex mutex;
    std::vector<std::string> order;
    std::vector<std::jthread> waiters;
    const auto wait = [&](HashPriority priority, std::string name) {
        waiters.emplace_back([&, priority, name] {
            const HashingGate::Slot slot(gate, priority);
            const std::lock_guard lock(mutex);
            order.push_back(name);
        });
    };

    std::optional<HashingGate::Slot> held(std::in_place, gate, HashPriority::Normal);
    // Each joins the line only when the one before is in it, so that the order of arrival is known.
    for (const auto& [priority, name] : {std::pair{HashPriority::Normal, "guess 1"},
                                         {HashPriority::Normal, "guess 2"},
                                         {HashPriority::High, "owner 1"},
                                         {HashPriority::Normal, "guess 3"},
                                         {HashPriority::High, "owner 2"}}) {
        const int before = gate.countWaiting(priority);
        wait(priority, name);
        waitUntil(gate, priority, before + 1);
    }
    held.reset();
    waiters.clear();

    EXPECT_EQ(order, (std::vector<std::string>{"owner 1", "owner 2", "guess 1", "guess 2", "guess 3"}));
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
                const HashingGate::Slot slot(gate, hash % 3 == 0 ? HashPriority::High : HashPriority::Normal);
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
