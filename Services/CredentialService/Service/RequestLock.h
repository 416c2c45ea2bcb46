#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>

namespace bv::credentials {

/// Serialises the requests, which share one database client and the logins held in memory. A request lets go of it
/// for work that is slow and touches neither, such as hashing a password, so that the others are answered meanwhile.
class RequestLock {
public:
    /// Which of the requests that wait for the lock takes it first.
    enum class Precedence {
        Usual,
        /// Waits while any usual request waits. Anyone may send such requests without number, such as registrations,
        /// whose writes must not keep an account's owner from logging in.
        Yielding,
    };

    /// Holds the lock for the calling thread until it ends.
    class Holder {
    public:
        explicit Holder(RequestLock& lock, Precedence precedence = Precedence::Usual);
        ~Holder();

        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;

    private:
        friend class RequestLock;

        RequestLock& m_lock;
        const Precedence m_precedence;
        bool m_isHeld = false;
        Holder* m_outer;
    };

    /// Runs `work` without the lock when the calling thread holds it, and takes the lock again, with the same
    /// precedence, before it returns or throws. What was read under the lock may have changed meanwhile.
    template <typename Work>
    static auto runReleased(Work&& work)
    {
        if constexpr (std::is_void_v<decltype(work())>) {
            runWithoutLock(std::function<void()>(std::forward<Work>(work)));
        } else {
            std::optional<decltype(work())> result;
            runWithoutLock([&] { result.emplace(work()); });
            return std::move(*result);
        }
    }

    /// How many requests of the precedence wait for the lock, for tests.
    int countWaiting(Precedence precedence) const;

private:
    void acquire(Precedence precedence);
    void release();
    static void runWithoutLock(const std::function<void()>& work);

    mutable std::mutex m_mutex;
    /// One for each precedence, so that a release wakes one waiter, not every one.
    std::condition_variable m_released[2];
    bool m_isHeld = false;
    int m_waiting[2] = {0, 0};
};

} // namespace bv::credentials
