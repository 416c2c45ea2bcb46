#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>

namespace bv::credentials {

/// Serialises the requests, which share one database client and the logins held in memory. A request lets go of it
/// for work that is slow and touches neither, such as hashing a password, so that the others are answered meanwhile.
class RequestLock {
public:
    /// Holds the lock for the calling thread until it ends.
    class Holder {
    public:
        explicit Holder(RequestLock& lock);
        ~Holder();

        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;

    private:
        std::unique_lock<std::mutex> m_lock;
        std::unique_lock<std::mutex>* m_outer;
    };

    /// Runs `work` without the lock when the calling thread holds it, and takes the lock again before it returns or
    /// throws. What was read under the lock may have changed meanwhile.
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

private:
    static void runWithoutLock(const std::function<void()>& work);

    std::mutex m_mutex;
};

} // namespace bv::credentials
