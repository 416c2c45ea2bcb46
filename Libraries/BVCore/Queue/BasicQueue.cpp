/*
 * Keeps waiting objects in a list, with an index from key to list position for the unique ones,
 * and runs them one by one. One mutex guards the list, the index and the run state, and is
 * released while an object works. Pushing and stopping therefore remain possible during a run.
 */
#include "BVCore/Queue/BasicQueue.h"

#include "BVCore/Guards/FunctionRAII.h"
#include "BVCore/Logging/Log.h"

namespace bv {

namespace {

// Results from 0 to 499 let the run go on; -1 or 500 ends it. The value alreadyRunning, 7902, thus
// also counts as a failure if an object returns it.
bool isFailure(int result)
{
    return result < 0 || result >= 500;
}

} // namespace

void BasicQueue::push(std::unique_ptr<BasicQueueObject> object)
{
    const std::string key = object->getQueueObjectKey();
    const BasicQueueObject::InsertOrder order = object->getInsertOrder();
    if (order != BasicQueueObject::Back && order != BasicQueueObject::Front) {
        BV_LOG_ERROR("Unknown insert order for BasicQueueObject { \"Key\"" << key << "\" }");
        return;
    }

    // Ends after the lock, so that the destructor of a replaced object may use the queue.
    std::unique_ptr<BasicQueueObject> replaced;
    const std::lock_guard lock(m_mutex);

    const bool isUnique = object->isQueueObjectUnique();
    // Only unique objects are indexed, so an ordinary object with the same key is neither found
    // nor replaced.
    if (const auto twin = m_uniqueIndex.find(key); isUnique && twin != m_uniqueIndex.end()) {
        if (object->getUniqueInsertBehavior() == BasicQueueObject::KeepQueued)
            return;
        replaced = std::move(*twin->second);
        if (object->getUniqueInsertBehavior() == BasicQueueObject::ReplaceInPlace) {
            *twin->second = std::move(object);
            return;
        }
        // The list entry goes first, while the index entry that holds its position still exists.
        m_waiting.erase(twin->second);
        m_uniqueIndex.erase(twin);
    }

    // Positions in a std::list stay valid when other elements come or go, which is what lets the
    // index store them.
    const auto position =
        m_waiting.insert(order == BasicQueueObject::Back ? m_waiting.end() : m_waiting.begin(), std::move(object));
    if (isUnique)
        m_uniqueIndex.emplace(key, position);
}

int BasicQueue::exec()
{
    std::unique_lock lock(m_mutex);
    if (m_state.has(Running))
        return alreadyRunning;

    // The run ends in the same hold of the lock that finds the queue empty, so no push can fall between the two.
    m_state.set(Running);
    // An exception from an object arrives here with the lock released, so it is taken again before
    // the shared state changes. Declared after the lock, this guard is destroyed before it.
    const FunctionRAII run([&] {
        if (!lock.owns_lock())
            lock.lock();
        endRun();
    });

    while (std::unique_ptr<BasicQueueObject> object = takeNext()) {
        lock.unlock();
        const int result = execObject(object.get());
        // Deleted while unlocked, so that its destructor may use the queue too.
        object.reset();
        lock.lock();

        // Checked before the result, so the stop code wins over a failure of the same object.
        if (m_state.has(Stopping))
            return m_stopCode;
        if (isFailure(result))
            return result;
    }
    return 0;
}

void BasicQueue::stop(int code)
{
    std::unique_lock lock(m_mutex);
    if (!m_state.has(Running))
        return;

    m_stopCode = code;
    m_state.set(Stopping);
    // Waits for the count to change, not for Running to clear, since a new run may start before
    // this thread wakes. With 3 ended runs at the call, 4 releases it.
    m_runEnded.wait(lock, [this, endedRuns = m_endedRuns] { return m_endedRuns != endedRuns; });
}

bool BasicQueue::hasNext() const
{
    const std::lock_guard lock(m_mutex);
    return !m_waiting.empty();
}

Flags<BasicQueue::State> BasicQueue::getState() const
{
    const std::lock_guard lock(m_mutex);
    return m_state;
}

std::unique_ptr<BasicQueueObject> BasicQueue::pop()
{
    const std::lock_guard lock(m_mutex);
    return takeNext();
}

std::unique_ptr<BasicQueueObject> BasicQueue::takeNext()
{
    // The caller holds the lock.
    if (m_waiting.empty())
        return nullptr;
    // The key must still be what it was at the push, or the index would keep a position that no
    // longer exists.
    if (m_waiting.front()->isQueueObjectUnique())
        m_uniqueIndex.erase(m_waiting.front()->getQueueObjectKey());
    std::unique_ptr<BasicQueueObject> object = std::move(m_waiting.front());
    m_waiting.pop_front();
    return object;
}

void BasicQueue::endRun()
{
    // Clears Stopping along with Running, so that a stop request does not reach into the next run.
    m_state.clear();
    ++m_endedRuns;
    m_runEnded.notify_all();
}

} // namespace bv
