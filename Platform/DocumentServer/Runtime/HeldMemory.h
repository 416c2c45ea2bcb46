#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bv::docserver {

/// What the stages that hold their input (sorts, groups, distinct values) and the documents that cursors read ahead
/// hold in memory, for each account and in all.
/// Each stage keeps to its own bound, but one login has a hundred connections and an account sixteen logins, so without
/// a bound of them together one account's queries at once could take the machine's memory.
///
/// A stage that finds no room waits for it a few seconds, as long as some other stage that holds memory of the full
/// pool goes on (and so will give it back); otherwise, or when the time is up, it is refused with code 292. So an
/// honest user's sorts at once take turns, and stages that all wait for each other do not wait for nothing: the one
/// that asks last gives up and frees what it holds. A waiting stage still ends when its client leaves. Any thread may
/// use this.
///
/// What idle cursors hold (a document read ahead, a sorted order not yet fetched) comes back only when their clients
/// fetch on, which may be never, so a few accounts could keep the shared pool full for everybody: before a stage waits
/// for room in it or is refused, idle cursors are closed, those of the account that holds most first, longest unused
/// first among them, as a server closes cursors that time out. An account's own share is its own: there its stages wait as above. The services' own queries are never
/// refused.
class HeldMemory {
public:
    using Clock = std::chrono::steady_clock;

    HeldMemory(size_t totalBytes, size_t perAccountBytes, Clock::duration longestWait);

    /// Closes the idle cursor that was used longest ago, of the account if one is given, or of any; false when there is
    /// none. Called without the pools' lock, since a closed cursor gives back what it holds.
    using CursorCloser = std::function<bool(const std::string* account)>;
    void setIdleCursorCloser(CursorCloser closer) { m_closeIdleCursor = std::move(closer); }

    /// What one stage holds, given back when it ends. Outside an operation that names its account (as in unit tests),
    /// it counts nothing.
    class Share {
    public:
        /// `stage` names the stage in a refusal: "sort", "$group", "distinct", "cursor".
        explicit Share(std::string_view stage) : m_stage(stage) {}
        ~Share();

        Share(Share&& other) noexcept;
        Share& operator=(Share&&) = delete;

        /// The stage now holds this many bytes. Growing may wait for room; throws Error with code 292 when none comes,
        /// and the error of the thread's operation when it ends meanwhile.
        void resize(size_t bytes);

        /// Whom the share counts for; empty until it has been charged.
        const std::string& getAccount() const { return m_account; }

    private:
        std::string_view m_stage;
        HeldMemory* m_memory = nullptr;
        std::string m_account;
        bool m_isService = false;
        size_t m_charged = 0;
        /// The stage waits this long in all at most, however often it grows.
        Clock::duration m_waited{};
    };

private:
    struct Pool {
        size_t held = 0;
        /// Of what is held, what stages that wait for room hold.
        size_t heldByWaiters = 0;
    };

    void grow(std::string_view stage, const std::string& account, bool isService, size_t held, size_t more,
              Clock::duration& waited);
    void shrink(const std::string& account, size_t less);
    /// Nothing when the pools have room for `more`, or the setting of the first that has not.
    const char* findFullPool(const Pool& account, size_t more) const;

    const size_t m_totalBytes;
    const size_t m_perAccountBytes;
    const Clock::duration m_longestWait;
    std::mutex m_mutex;
    std::condition_variable m_freed;
    Pool m_total;
    std::unordered_map<std::string, Pool> m_accounts;
    CursorCloser m_closeIdleCursor;
};

} // namespace bv::docserver
