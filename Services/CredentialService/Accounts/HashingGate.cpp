/*
 * Lends a fixed number of hashing slots to waiting threads. Making a Slot queues the caller and
 * blocks it until its turn; ending the Slot returns it and passes it on at once. The queue, the
 * free count and the turn numbers change only under the gate's mutex.
 */
#include "CredentialService/Accounts/HashingGate.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace bv::credentials {

HashingGate::Slot::Slot(HashingGate& gate, const HashTurn& turn) : m_gate(gate)
{
    m_gate.acquire(turn);
}

HashingGate::Slot::~Slot()
{
    m_gate.release();
}

int HashingGate::countWaiting(HashPriority priority) const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(
        std::ranges::count_if(m_waiting, [&](const Waiter* waiter) { return waiter->turn.priority == priority; }));
}

void HashingGate::acquire(const HashTurn& turn)
{
    std::unique_lock lock(m_mutex);
    // Lives on this stack while the list points to it; handOut takes it off the list before the
    // wait can end.
    Waiter waiter{turn};
    m_waiting.push_back(&waiter);
    handOut();
    if (!waiter.hasSlot)
        m_changed.wait(lock, [&] { return waiter.hasSlot; });
}

void HashingGate::release()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_free;
        handOut();
    }
    // All are woken because the condition variable is shared and only the chosen waiter finds its
    // own flag set.
    m_changed.notify_all();
}

void HashingGate::handOut()
{
    const auto lastTurnOf = [&](const Waiter* waiter) {
        const auto found = m_lastTurns.find(waiter->turn.network);
        return found != m_lastTurns.end() ? found->second : 0;
    };
    while (m_free > 0 && !m_waiting.empty()) {
        // The first of the best, so that within a network the order of arrival holds.
        const auto next = std::ranges::min_element(m_waiting, {}, [&](const Waiter* waiter) {
            const HashTurn& turn = waiter->turn;
            // The smallest tuple wins; a network without a remembered turn counts as 0, before
            // those served, whose numbers start at 1.
            return std::tuple(turn.priority, turn.priority == HashPriority::High ? turn.firstLogin : 0,
                              lastTurnOf(waiter));
        });
        Waiter& chosen = **next;
        m_waiting.erase(next);
        --m_free;
        chosen.hasSlot = true;
        rememberTurn(chosen.turn.network);
    }
}

void HashingGate::rememberTurn(const std::string& network)
{
    m_lastTurns[network] = ++m_turns;
    if (m_lastTurns.size() <= MaxNetworks)
        return;
    // The half served longest ago goes; it would have the next turn anyway.
    std::vector<uint64_t> turns;
    turns.reserve(m_lastTurns.size());
    for (const auto& [key, last] : m_lastTurns)
        turns.push_back(last);
    // With 4097 networks the limit is the turn at index 2048, so 2048 go and 2049 stay.
    const auto middle = turns.begin() + turns.size() / 2;
    std::ranges::nth_element(turns, middle);
    const uint64_t limit = *middle;
    std::erase_if(m_lastTurns, [&](const auto& entry) { return entry.second < limit; });
}

} // namespace bv::credentials
