#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace bv::datasetImport {

/// Lets actions that each run on a thread of their own take their turns under one mutex in the order in which they
/// arrived. A bare mutex lets whichever thread wakes first go on, so a classification pressed after a lock could run
/// before it.
class ActionTurns {
public:
    explicit ActionTurns(std::mutex& mutex) : m_mutex(mutex) {}

    /// Called on arrival, on the thread that receives the action.
    uint64_t arrive() { return m_arrived++; }

    /// Holds the mutex from the moment the turn has come until it is destroyed; the next turn follows then.
    class Turn {
    public:
        Turn(ActionTurns& turns, uint64_t number);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        ActionTurns& m_turns;
        std::unique_lock<std::mutex> m_lock;
    };

private:
    std::mutex& m_mutex;
    std::atomic<uint64_t> m_arrived = 0;
    /// Guarded by the mutex.
    uint64_t m_current = 0;
    std::condition_variable m_next;
};

} // namespace bv::datasetImport
