#include "CredentialService/Service/RequestLock.h"

namespace bv::credentials {

namespace {

/// The lock that the thread holds, if any.
thread_local std::unique_lock<std::mutex>* t_held = nullptr;

} // namespace

RequestLock::Holder::Holder(RequestLock& lock) : m_lock(lock.m_mutex), m_outer(std::exchange(t_held, &m_lock))
{}

RequestLock::Holder::~Holder()
{
    t_held = m_outer;
}

void RequestLock::runWithoutLock(const std::function<void()>& work)
{
    std::unique_lock<std::mutex>* const held = t_held;
    if (!held || !held->owns_lock()) {
        work();
        return;
    }

    held->unlock();
    struct Retake {
        std::unique_lock<std::mutex>& lock;
        ~Retake() { lock.lock(); }
    } retake{*held};
    work();
}

} // namespace bv::credentials
