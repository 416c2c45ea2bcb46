#include "DocumentServer/Runtime/HeldMemory.h"

#include "DocumentServer/Runtime/Configuration.h"
#include "DocumentServer/Runtime/Error.h"
#include "DocumentServer/Runtime/Operation.h"

#include <utility>

namespace bv::docserver {

namespace {

constexpr size_t mebibyte = 1024 * 1024;

/// A waiting stage looks this often whether its client has left.
constexpr HeldMemory::Clock::duration waitInterval = std::chrono::milliseconds(20);

/// Large shares are charged in whole mebibytes, so that growing costs a lock only once a mebibyte, and small ones in
/// pages, so that a cursor that reads a small document ahead does not count as a mebibyte.
size_t roundUpToStep(size_t bytes)
{
    constexpr size_t page = 4096;
    const size_t step = bytes < mebibyte ? page : mebibyte;
    return (bytes + step - 1) / step * step;
}

} // namespace

HeldMemory::HeldMemory(size_t totalBytes, size_t perAccountBytes, Clock::duration longestWait)
    : m_totalBytes(totalBytes), m_perAccountBytes(perAccountBytes), m_longestWait(longestWait)
{}

HeldMemory::Share::~Share()
{
    if (m_charged > 0)
        m_memory->shrink(m_account, m_charged);
}

HeldMemory::Share::Share(Share&& other) noexcept
    : m_stage(other.m_stage), m_memory(std::exchange(other.m_memory, nullptr)), m_account(std::move(other.m_account)),
      m_isService(other.m_isService), m_charged(std::exchange(other.m_charged, 0)), m_waited(other.m_waited)
{}

void HeldMemory::Share::resize(size_t bytes)
{
    if (!m_memory) {
        const Operation* const operation = Operation::current();
        if (!operation || !operation->getHeldMemory())
            return;
        m_memory = operation->getHeldMemory();
        m_account = operation->getAccount();
        m_isService = operation->isService();
    }
    const size_t wanted = roundUpToStep(bytes);
    if (wanted > m_charged) {
        m_memory->grow(m_stage, m_account, m_isService, m_charged, wanted - m_charged, m_waited);
        m_charged = wanted;
    } else if (wanted < m_charged) {
        m_memory->shrink(m_account, m_charged - wanted);
        m_charged = wanted;
    }
}

const char* HeldMemory::findFullPool(const Pool& account, size_t more) const
{
    if (account.held + more > m_perAccountBytes)
        return accountQueryMemorySetting;
    if (m_total.held + more > m_totalBytes)
        return queryMemorySetting;
    return nullptr;
}

void HeldMemory::grow(std::string_view stage, const std::string& account, bool isService, size_t held, size_t more,
                      Clock::duration& waited)
{
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + m_longestWait - waited;
    std::unique_lock lock(m_mutex);
    for (;;) {
        Pool& own = m_accounts[account];
        const char* const full = isService ? nullptr : findFullPool(own, more);
        if (!full) {
            own.held += more;
            m_total.held += more;
            waited += Clock::now() - start;
            return;
        }
        const bool isAccountFull = full == accountQueryMemorySetting;
        if (!isAccountFull && m_closeIdleCursor) {
            // What idle cursors hold of the shared pool comes back once they are closed: those of the account that
            // holds most go first, so that one who fills the pool ends his own before anybody else's. Then the pools
            // are looked at again. An account's own share is its own to use up, as its sorts wait for it.
            std::string largest;
            size_t most = 0;
            for (const auto& [name, pool] : m_accounts)
                if (pool.held > most) {
                    most = pool.held;
                    largest = name;
                }
            lock.unlock();
            const bool closed = m_closeIdleCursor(&largest) || m_closeIdleCursor(nullptr);
            lock.lock();
            if (closed)
                continue;
        }
        const Pool& pool = isAccountFull ? own : m_total;
        const size_t bound = isAccountFull ? m_perAccountBytes : m_totalBytes;
        // Room comes only from stages of the full pool that go on; those that wait give nothing back meanwhile.
        const bool othersGoOn = pool.held - pool.heldByWaiters > held;
        if (held + more > bound || !othersGoOn || Clock::now() >= deadline) {
            const size_t poolHeld = pool.held;
            if (own.held == 0)
                m_accounts.erase(account);
            lock.unlock();
            const char* const whose = isAccountFull ? "this account's queries" : "all queries";
            throw Error(codes::QueryExceededMemoryLimitNoDiskUseAllowed,
                        "Exceeded memory limit: the sorts, groups, distinct values and cursors of ", whose, " hold ",
                        std::to_string(poolHeld), " bytes at once, and this ", stage, " would take them beyond the ",
                        std::to_string(bound / mebibyte), " MiB that ", full,
                        " allows them together; no room was given back in time. Try again when other queries are "
                        "done, or use an index that gives the order.");
        }
        own.heldByWaiters += held;
        m_total.heldByWaiters += held;
        m_freed.wait_for(lock, waitInterval);
        m_accounts[account].heldByWaiters -= held;
        m_total.heldByWaiters -= held;
        lock.unlock();
        Operation::checkForInterrupt();
        lock.lock();
    }
}

void HeldMemory::shrink(const std::string& account, size_t less)
{
    {
        const std::lock_guard lock(m_mutex);
        m_total.held -= less;
        const auto found = m_accounts.find(account);
        if ((found->second.held -= less) == 0 && found->second.heldByWaiters == 0)
            m_accounts.erase(found);
    }
    m_freed.notify_all();
}

} // namespace bv::docserver
