#include "CredentialService/Accounts/HashingGate.h"

namespace bv::credentials {

HashingGate::Slot::Slot(HashingGate& gate, HashPriority priority) : m_gate(gate)
{
    m_gate.acquire(priority);
}

HashingGate::Slot::~Slot()
{
    m_gate.release();
}

int HashingGate::countWaiting(HashPriority priority) const
{
    const std::lock_guard lock(m_mutex);
    const Line& line = m_lines[static_cast<size_t>(priority)];
    return static_cast<int>(line.nextTicket - line.served);
}

void HashingGate::acquire(HashPriority priority)
{
    std::unique_lock lock(m_mutex);
    Line& line = m_lines[static_cast<size_t>(priority)];
    const Line& high = m_lines[static_cast<size_t>(HashPriority::High)];
    const uint64_t ticket = line.nextTicket++;
    m_changed.wait(lock, [&] {
        return m_free > 0 && line.served == ticket &&
               (priority == HashPriority::High || high.served == high.nextTicket);
    });
    --m_free;
    ++line.served;
    // The next in line may find a slot too, and a waiter of normal priority may have been held back only by this one.
    lock.unlock();
    m_changed.notify_all();
}

void HashingGate::release()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_free;
    }
    m_changed.notify_all();
}

} // namespace bv::credentials
