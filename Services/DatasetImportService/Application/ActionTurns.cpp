/*
 * Each turn waits until its number is current; its end wakes all waiters, since only one of them
 * is next.
 */
#include "DatasetImportService/Application/ActionTurns.h"

namespace bv::datasetImport {

ActionTurns::Turn::Turn(ActionTurns& turns, uint64_t number) : m_turns(turns), m_lock(turns.m_mutex)
{
    m_turns.m_next.wait(m_lock, [&] { return m_turns.m_current == number; });
}

ActionTurns::Turn::~Turn()
{
    ++m_turns.m_current;
    m_lock.unlock();
    m_turns.m_next.notify_all();
}

} // namespace bv::datasetImport
