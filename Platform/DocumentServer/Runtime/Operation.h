#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace bv::docserver {

class HeldMemory;

/// The command that the calling thread answers, and what ends it before it is done: its client's leaving, the time
/// limit that the client gave ("maxTimeMS"), and the time that its regular expressions may spend matching. The loops
/// that visit documents check it between documents. A cursor keeps what its query has used, so that the limits hold for
/// the query over all its batches.
class Operation {
public:
    using Clock = std::chrono::steady_clock;

    /// What a query has used of its limits, kept with its cursor between batches.
    struct Usage {
        Clock::duration matching{};
        std::optional<Clock::duration> timeLeft{};
    };

    /// How long a query may spend matching regular expressions, in all its batches: 30 s, shortened as tests ask.
    /// A case-insensitive search for a word spends 2.5 us on a document of 1 KB, so that even in the 10 GiB that an
    /// account holds by default it takes 26 s, while a pattern that backtracks can spend 70 ms on every document.
    static Clock::duration getMatchingBudget();

    /// The current operation of this thread until it ends. `hasClientLeft` is asked now and then.
    explicit Operation(std::function<bool()> hasClientLeft);
    ~Operation();

    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    /// The operation that the calling thread runs, or nothing.
    static Operation* current();

    /// The memory that the operation's sorts and groups hold counts for this account, against the bounds of `memory`.
    /// A service's counts too, but is never refused for what the accounts hold: the installation's own queries go on
    /// however full the accounts have made the pools.
    void chargeMemoryTo(HeldMemory& memory, std::string account, bool isService = false);
    HeldMemory* getHeldMemory() const { return m_memory; }
    const std::string& getAccount() const { return m_account; }
    bool isService() const { return m_isService; }

    /// Counts from now. Zero means none, as for "maxTimeMS".
    void setTimeLimit(std::chrono::milliseconds limit);
    /// Goes on with the limits of a query whose earlier batches used this much.
    void resume(const Usage& usage);
    Usage getUsage() const;

    /// Throws when the client has left or the time limit has passed. Cheap enough for every document.
    static void checkForInterrupt();
    /// Counts time spent matching a regular expression, and throws when the query has spent too much.
    static void chargeMatching(Clock::duration duration);
    /// The operation has held this many bytes at once, which are given back to the system when it ends.
    static void noteHeldMemory(size_t bytes);

private:
    void check(Clock::time_point now);

    std::function<bool()> m_hasClientLeft;
    Clock::time_point m_started = Clock::now();
    std::optional<Clock::time_point> m_deadline;
    Clock::time_point m_nextClientCheck = m_started;
    Clock::duration m_matching{};
    size_t m_heldMemory = 0;
    HeldMemory* m_memory = nullptr;
    std::string m_account;
    bool m_isService = false;
    Operation* m_outer;
};

} // namespace bv::docserver
