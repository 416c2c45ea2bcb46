#pragma once

#include "CredentialService/Accounts/HashPriority.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace bv::credentials {

/// A fixed number of slots for hashes, which take much memory and processor time each. A waiter of high priority takes
/// the next free slot before every waiter of normal priority; within a priority, the slots go in the order of arrival.
/// So a flood of guesses keeps to its slots, and a login that is likely right waits behind none of them, only until the
/// first of the running hashes ends.
class HashingGate {
public:
    explicit HashingGate(int slots) : m_free(slots) {}

    HashingGate(const HashingGate&) = delete;
    HashingGate& operator=(const HashingGate&) = delete;

    /// Holds a slot until it ends.
    class Slot {
    public:
        Slot(HashingGate& gate, HashPriority priority);
        ~Slot();

        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

    private:
        HashingGate& m_gate;
    };

    /// How many wait for a slot, for tests.
    int countWaiting(HashPriority priority) const;

private:
    struct Line {
        uint64_t nextTicket = 0;
        uint64_t served = 0;
    };

    void acquire(HashPriority priority);
    void release();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_free;
    std::array<Line, 2> m_lines;
};

} // namespace bv::credentials
