/*
 * Repeats a pass on its own thread, which sleeps on a condition variable between passes. The
 * thread and its owner share a State: wake and stop raise a flag in it under the mutex, and rest
 * ends the pause and tells the loop whether to go on.
 */
#include "BVCommunication/Hosting/PeriodicTask.h"

#include "BVCore/Guards/CatchAll.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Text/NumberText.h"

#include <condition_variable>
#include <mutex>

namespace bv {

std::chrono::milliseconds scaledPeriod(std::chrono::milliseconds period)
{
    static const double factor =
        NumberText::parse<double>(OperatingSystem::getEnvironmentVariableString("BRAVINE_TIME_SCALE")).value_or(1);
    // With a factor of 0.5, 60 s become 30 s. Rounding up keeps 1 ms at 1 ms instead of 0, which
    // would make a loop spin. A factor outside 0 to 1 leaves the period alone.
    return factor > 0 && factor < 1 ? std::chrono::ceil<std::chrono::milliseconds>(period * factor) : period;
}

struct PeriodicTask::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool isWoken = false;
    bool isStopped = false;

    /// False when the task has been stopped.
    bool rest(Pause pause)
    {
        std::unique_lock lock(mutex);
        const auto isOver = [this] { return isWoken || isStopped; };
        // A timed wait would add Pause::max() to the current time and overflow.
        if (pause == UntilWoken)
            changed.wait(lock, isOver);
        else
            changed.wait_for(lock, pause, isOver);
        // Cleared only after the pause, so a wake during a pass ends the next pause at once;
        // several wakes before that count as one.
        isWoken = false;
        return !isStopped;
    }

    void raise(bool& flag)
    {
        const std::lock_guard lock(mutex);
        flag = true;
        changed.notify_one();
    }
};

PeriodicTask::PeriodicTask(std::string name, std::function<Pause()> pass, Pause firstPause)
    : m_state(std::make_shared<State>())
{
    // Captures the state and not the task, since a detached thread still calls rest after the task
    // is gone.
    m_thread = std::thread([state = m_state, name = std::move(name), pass = std::move(pass), firstPause] {
        for (Pause pause = firstPause; state->rest(pause);) {
            pause = std::chrono::seconds(1);
            catchAll(name, [&] { pause = pass(); });
        }
    });
}

PeriodicTask::~PeriodicTask()
{
    stop();
    // A pass that destroys its own task runs on this thread, and a thread cannot join itself.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void PeriodicTask::wake()
{
    m_state->raise(m_state->isWoken);
}

void PeriodicTask::stop()
{
    m_state->raise(m_state->isStopped);
}

} // namespace bv
