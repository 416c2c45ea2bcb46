/*
 * Checks who gets a request lock next when several threads wait for it. The main thread holds the
 * lock while the others queue, watches the count of waiters to fix their order of arrival, then
 * lets go and joins them. The waiters note their names while they hold the lock, so the journal
 * shows the order in which it was granted.
 */
#include "CredentialService/Service/RequestLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using bv::credentials::RequestLock;
using Precedence = RequestLock::Precedence;

namespace {

void waitUntil(const RequestLock& lock, Precedence precedence, int waiting)
{
    while (lock.countWaiting(precedence) != waiting)
        std::this_thread::yield();
}

/// Records the order in which requests get the lock.
class Journal {
public:
    void note(const std::string& name)
    {
        const std::lock_guard lock(m_mutex);
        m_order.push_back(name);
    }
    // Reads without the mutex, so it is for use after the writing threads are joined. An unknown
    // name gives the size of the list.
    size_t positionOf(const std::string& name) const
    {
        return static_cast<size_t>(std::ranges::find(m_order, name) - m_order.begin());
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_order;
};

} // namespace

TEST(RequestLock, YieldingRequestsTakeTheLockAfterEveryUsualOneThatWaits)
{
    RequestLock lock;
    Journal journal;
    // Declared before the held lock, so that on an early exit the lock is released before the
    // threads are joined; the other way round the join would wait forever.
    std::vector<std::jthread> waiters;
    std::optional<RequestLock::Holder> held(std::in_place, lock);
    const std::pair<Precedence, const char*> arrivals[] = {{Precedence::Yielding, "registration 1"},
                                                           {Precedence::Usual, "login 1"},
                                                           {Precedence::Yielding, "registration 2"},
                                                           {Precedence::Usual, "login 2"}};
    for (const auto& [precedence, name] : arrivals) {
        const int before = lock.countWaiting(precedence);
        waiters.emplace_back([&, precedence, name] {
            const RequestLock::Holder holder(lock, precedence);
            journal.note(name);
        });
        waitUntil(lock, precedence, before + 1);
    }
    held.reset();
    waiters.clear();
    for (const char* login : {"login 1", "login 2"})
        for (const char* registration : {"registration 1", "registration 2"})
            EXPECT_LT(journal.positionOf(login), journal.positionOf(registration)) << login << ", " << registration;
}

TEST(RequestLock, ARequestThatLetGoOfTheLockTakesItAgainWithItsOwnPrecedence)
{
    RequestLock lock;
    Journal journal;
    std::atomic<bool> isReleased = false;
    std::atomic<bool> mayRetake = false;
    std::jthread registration([&] {
        const RequestLock::Holder holder(lock, Precedence::Yielding);
        // The call names no lock: it lets go of the one this thread holds and takes it back once
        // the function returns.
        RequestLock::runReleased([&] {
            isReleased = true;
            while (!mayRetake)
                std::this_thread::yield();
        });
        journal.note("registration's writes");
    });
    while (!isReleased)
        std::this_thread::yield();

    std::optional<RequestLock::Holder> held(std::in_place, lock);
    mayRetake = true;
    // The registration is now first in line, so by arrival alone it would go before the login.
    waitUntil(lock, Precedence::Yielding, 1);
    std::jthread login([&] {
        const RequestLock::Holder holder(lock);
        journal.note("login");
    });
    waitUntil(lock, Precedence::Usual, 1);
    held.reset();
    login.join();
    registration.join();
    EXPECT_LT(journal.positionOf("login"), journal.positionOf("registration's writes"));
}
