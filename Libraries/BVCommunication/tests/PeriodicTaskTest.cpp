#include "BVCommunication/Hosting/PeriodicTask.h"

#include <gtest/gtest.h>

#include <future>
#include <semaphore>

namespace bv {
namespace {

constexpr std::chrono::seconds PassLimit(60);

TEST(PeriodicTask, AWakeDuringAPassIsNotLostAndDestructionEndsThePause)
{
    std::counting_semaphore<> started(0);
    std::counting_semaphore<> mayEnd(0);
    PeriodicTask task("test", [&] {
        started.release();
        mayEnd.acquire();
        return PeriodicTask::UntilWoken;
    });

    EXPECT_TRUE(started.try_acquire_for(PassLimit));
    task.wake();
    mayEnd.release(2);
    EXPECT_TRUE(started.try_acquire_for(PassLimit));
}

TEST(PeriodicTask, SurvivesAThrowingPassAndMayBeDestroyedByItsOwnPass)
{
    // The task's thread tells that it has ended from a destructor of its own: the standard library's own way, a
    // promise kept at the thread's exit, keeps its order where the thread sanitizer cannot see it.
    struct EndOfThread {
        std::promise<void>& ended;
        ~EndOfThread() { ended.set_value(); }
    };
    std::promise<void> destroyed;
    std::unique_ptr<PeriodicTask> task;
    const auto pass = [&, passes = 0]() mutable {
        if (++passes == 1)
            throw std::runtime_error("first pass");
        task.reset();
        thread_local const EndOfThread end{destroyed};
        return PeriodicTask::Pause(0);
    };
    task = std::make_unique<PeriodicTask>("test", pass, PeriodicTask::UntilWoken);
    task->wake();
    EXPECT_EQ(destroyed.get_future().wait_for(PassLimit), std::future_status::ready);
}

} // namespace
} // namespace bv
