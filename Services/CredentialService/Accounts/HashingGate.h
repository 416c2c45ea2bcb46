#pragma once

#include "CredentialService/Accounts/HashPriority.h"

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>

namespace bv::credentials {

/// A fixed number of slots for hashes, which take much memory and processor time each. A waiter of high priority takes
/// the next free slot before every waiter of normal priority, and among them the one whose account first logged in
/// longest ago goes first. Otherwise the waiter from the network that was given a slot longest ago goes first, and
/// within a network the slots go in the order of arrival. So a flood of guesses keeps to its slots, and a login that is
/// likely right, or that comes from another network than the flood, waits behind none of them, only until the first of
/// the running hashes ends; accounts made and used for the flood are younger than those that it would hold up.
class HashingGate {
public:
    explicit HashingGate(int slots) : m_free(slots) {}

    HashingGate(const HashingGate&) = delete;
    HashingGate& operator=(const HashingGate&) = delete;

    /// Holds a slot until it ends.
    class Slot {
    public:
        Slot(HashingGate& gate, const HashTurn& turn);
        ~Slot();

        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

    private:
        HashingGate& m_gate;
    };

    /// How many wait for a slot, for tests.
    int countWaiting(HashPriority priority) const;

    /// The networks whose last turn is remembered; those heard of longest ago are forgotten beyond.
    static constexpr size_t MaxNetworks = 4096;

private:
    struct Waiter {
        const HashTurn& turn;
        bool hasSlot = false;
    };

    void acquire(const HashTurn& turn);
    void release();
    /// Gives the free slots to the waiters whose turn it is.
    void handOut();
    void rememberTurn(const std::string& network);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_free;
    /// In the order of arrival.
    std::list<Waiter*> m_waiting;
    /// By network, the number of the slot that it was given last; a network that is not here has had none of late.
    std::unordered_map<std::string, uint64_t> m_lastTurns;
    uint64_t m_turns = 0;
};

} // namespace bv::credentials
