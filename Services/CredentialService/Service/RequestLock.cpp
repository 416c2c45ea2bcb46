/*
 * Implements the lock as a flag with waiting counts. The mutex guards only these and is never kept
 * during a request, so a thread can let go of the lock midway and take it back.
 */
#include "CredentialService/Service/RequestLock.h"

#include <utility>

namespace bv::credentials {

namespace {

/// The holder of the calling thread, if any.
thread_local RequestLock::Holder* t_held = nullptr;

} // namespace

RequestLock::Holder::Holder(RequestLock& lock, Precedence precedence)
    : m_lock(lock), m_precedence(precedence), m_outer(t_held)
{
    // Not recursive: a second Holder on a thread that still holds the same lock would wait for
    // itself.
    m_lock.acquire(m_precedence);
    m_isHeld = true;
    t_held = this;
}

RequestLock::Holder::~Holder()
{
    t_held = m_outer;
    if (m_isHeld)
        m_lock.release();
}

int RequestLock::countWaiting(Precedence precedence) const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting[static_cast<int>(precedence)];
}

void RequestLock::acquire(Precedence precedence)
{
    std::unique_lock lock(m_mutex);
    const int index = static_cast<int>(precedence);
    // Counted before waiting, because yielding waiters and release() go by these numbers.
    ++m_waiting[index];
    m_released[index].wait(lock, [&] {
        return !m_isHeld && (precedence == Precedence::Usual || m_waiting[static_cast<int>(Precedence::Usual)] == 0);
    });
    --m_waiting[index];
    m_isHeld = true;
}

void RequestLock::release()
{
    std::condition_variable* next = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        m_isHeld = false;
        for (const Precedence precedence : {Precedence::Usual, Precedence::Yielding})
            if (!next && m_waiting[static_cast<int>(precedence)] > 0)
                next = &m_released[static_cast<int>(precedence)];
    }
    // Whoever takes the lock meanwhile wakes the next waiter when he releases it in turn.
    if (next)
        next->notify_one();
}

void RequestLock::runWithoutLock(const std::function<void()>& work)
{
    // Work runs directly if the thread holds nothing or has already let go, as in a nested call.
    Holder* const held = t_held;
    if (!held || !held->m_isHeld) {
        work();
        return;
    }

    held->m_lock.release();
    held->m_isHeld = false;
    // Retaking in a destructor covers the case in which the work throws, too.
    struct Retake {
        Holder& holder;
        ~Retake()
        {
            holder.m_lock.acquire(holder.m_precedence);
            holder.m_isHeld = true;
        }
    } retake{*held};
    work();
}

} // namespace bv::credentials
