#include "DocumentServer/Runtime/Operation.h"

#include "DocumentServer/Runtime/Configuration.h"
#include "DocumentServer/Runtime/Error.h"

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace bv::docserver {

namespace {

thread_local Operation* currentOperation = nullptr;

/// Asking whether a client has left takes a system call, so it is asked this often at most.
constexpr Operation::Clock::duration clientCheckInterval = std::chrono::milliseconds(20);

/// The allocator keeps freed memory in its heaps for reuse, and what a large sort or group has freed would stay taken
/// unless it is given back.
constexpr size_t memoryToGiveBack = 16 * 1024 * 1024;

} // namespace

Operation::Operation(std::function<bool()> hasClientLeft)
    : m_hasClientLeft(std::move(hasClientLeft)), m_outer(std::exchange(currentOperation, this))
{}

Operation::~Operation()
{
    currentOperation = m_outer;
    if (m_heldMemory >= memoryToGiveBack)
        malloc_trim(0);
}

Operation* Operation::current()
{
    return currentOperation;
}

void Operation::chargeMemoryTo(HeldMemory& memory, std::string account, bool isService)
{
    m_memory = &memory;
    m_account = std::move(account);
    m_isService = isService;
}

void Operation::setTimeLimit(std::chrono::milliseconds limit)
{
    if (limit.count() > 0)
        m_deadline = m_started + limit;
    else
        m_deadline.reset();
}

void Operation::resume(const Usage& usage)
{
    m_matching = usage.matching;
    if (usage.timeLeft)
        m_deadline = m_started + *usage.timeLeft;
    else
        m_deadline.reset();
}

Operation::Usage Operation::getUsage() const
{
    Usage usage{.matching = m_matching};
    if (m_deadline)
        usage.timeLeft = std::max(Clock::duration::zero(), *m_deadline - Clock::now());
    return usage;
}

void Operation::checkForInterrupt()
{
    if (currentOperation)
        currentOperation->check(Clock::now());
}

Operation::Clock::duration Operation::getMatchingBudget()
{
    static const Clock::duration budget =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.1, 30 * readTimeScale())));
    return budget;
}

void Operation::chargeMatching(Clock::duration duration)
{
    if (!currentOperation)
        return;
    currentOperation->m_matching += duration;
    if (currentOperation->m_matching > getMatchingBudget()) {
        char seconds[32] = {};
        std::to_chars(seconds, seconds + sizeof seconds - 1,
                      std::chrono::duration<double>(getMatchingBudget()).count());
        // MongoDB's code and text for a time limit, which drivers do not retry: a query run again would spend as much.
        throw Error(codes::MaxTimeMSExpired,
                    "operation exceeded time limit: the regular expressions of this query have spent more than ",
                    seconds, " s matching, far more than a search needs. Make the pattern simpler or the filter ",
                    "narrower.");
    }
}

void Operation::noteHeldMemory(size_t bytes)
{
    if (currentOperation)
        currentOperation->m_heldMemory = std::max(currentOperation->m_heldMemory, bytes);
}

void Operation::check(Clock::time_point now)
{
    if (m_deadline && now > *m_deadline)
        throw Error(codes::MaxTimeMSExpired, "operation exceeded time limit");
    if (now < m_nextClientCheck)
        return;
    m_nextClientCheck = now + clientCheckInterval;
    if (m_hasClientLeft && m_hasClientLeft())
        throw Error(codes::ClientDisconnect, "operation was interrupted because a client disconnected");
}

} // namespace bv::docserver
