#pragma once

#include "BVCore/Queue/BasicQueueObject.h"
#include "BVSystem/Types/Flags.h"

#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace bv {

/// Runs pieces of work one after another on the thread that calls exec. Any thread may push, and so may the objects.
class BV_CORE_EXPORT BasicQueue {
public:
    enum State { Running = 0x1, Stopping = 0x4 };

    /// What exec returns while a run is under way.
    static constexpr int alreadyRunning = 7902;

    /// Deletes the objects that still wait.
    virtual ~BasicQueue() = default;

    /// Takes the object over. Never starts a run.
    void push(std::unique_ptr<BasicQueueObject> object);
    void push(BasicQueueObject* object) { push(std::unique_ptr<BasicQueueObject>(object)); }

    /// Runs and deletes objects until none is left (0), one fails (its result) or the run is stopped (the stop code).
    /// Whatever ends the run, also an exception, leaves the other objects waiting.
    int exec();

    /// Ends a run after its current object, and waits for that. The running thread must therefore not call it.
    void stop(int code);

    bool hasNext() const;
    bool isRunning() const { return hasState(Running); }

protected:
    /// Lets a derived queue put its own handling around each object.
    virtual int execObject(BasicQueueObject* object) { return object->exec(); }

    Flags<State> getState() const;
    bool hasState(State state) const { return getState().has(state); }
    bool hasAnyState(Flags<State> states) const { return getState().hasAny(states); }

    /// Takes out the next object; null when none waits.
    std::unique_ptr<BasicQueueObject> pop();

private:
    using Objects = std::list<std::unique_ptr<BasicQueueObject>>;

    std::unique_ptr<BasicQueueObject> takeNext();
    void endRun();

    mutable std::mutex m_mutex;
    std::condition_variable m_runEnded;
    Flags<State> m_state;
    int m_stopCode = 0;
    std::uint64_t m_endedRuns = 0;
    Objects m_waiting;
    std::unordered_map<std::string, Objects::iterator> m_uniqueIndex;
};

} // namespace bv
