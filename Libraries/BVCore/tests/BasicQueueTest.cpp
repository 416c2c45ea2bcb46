/*
 * Tests how the queue places unique objects, ends a run, stops and copes with several threads.
 * Jobs wrap a lambda, and those made by the fixture append a letter to a shared trace, so the
 * order of execution reads as a string. Pushing hands a raw pointer to the queue, which deletes
 * the job later.
 */
#include "BVCore/Queue/BasicQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace bv;

namespace {

class Job : public BasicQueueObject {
public:
    Job(std::function<int()> work, InsertOrder order = Back) : BasicQueueObject(order), m_work(std::move(work)) {}

    std::string getClassName() const override { return "Job"; }
    int exec() override { return m_work(); }

private:
    std::function<int()> m_work;
};

class ObservableQueue : public BasicQueue {
public:
    using BasicQueue::hasState;
};

class BasicQueueTest : public testing::Test {
protected:
    Job* job(char name, int result = 0, Job::InsertOrder order = Job::Back)
    {
        // The lambda runs after this function has returned, so it copies the letter and the
        // result. It appends first and then returns the result through the comma operator.
        return new Job([=, this] { return m_trace += name, result; }, order);
    }

    ObservableQueue m_queue;
    std::string m_trace;
};

} // namespace

TEST_F(BasicQueueTest, AUniqueObjectMeetsItsWaitingTwin)
{
    // Before the last push the queue holds f, 1, b. KeepQueued drops the new 2, ReplaceInPlace
    // puts it where 1 was, and Reinsert removes 1 and appends 2 at the back.
    const std::pair<Job::UniqueInsertBahavior, const char*> cases[] = {
        {Job::KeepQueued, "f1b"}, {Job::ReplaceInPlace, "f2b"}, {Job::Reinsert, "fb2"}};
    for (const auto& [behavior, expected] : cases) {
        m_trace.clear();
        m_queue.push(job('1')->makeQueueUnique());
        m_queue.push(job('b'));
        m_queue.push(job('f', 0, Job::Front)->makeQueueUnique("another key"));
        // The key "Job" matches the default key of the first job, while f has another key and is
        // left alone.
        m_queue.push(job('2')->makeQueueUnique("Job", behavior));
        EXPECT_EQ(m_queue.exec(), 0);
        EXPECT_EQ(m_trace, expected);
    }
}

TEST_F(BasicQueueTest, AFailureEndsTheRunAndLeavesTheRestWaiting)
{
    m_queue.push(job('a', 499));
    m_queue.push(job('b', 500));
    m_queue.push(job('c', -1));
    m_queue.push(new Job([]() -> int { throw std::runtime_error("broken"); }));
    // An exec from inside a job returns 7902 and runs nothing; d waits until the outer run reaches
    // it.
    m_queue.push(new Job([&] {
        m_queue.push(job('d'));
        EXPECT_EQ(m_queue.exec(), 7902);
        return 0;
    }));

    // The result 499 lets the run go on, so the first call covers a and b. 500, -1 and an
    // exception each end a run, and the next call resumes with the following job.
    EXPECT_EQ(m_queue.exec(), 500);
    EXPECT_EQ(m_queue.exec(), -1);
    EXPECT_THROW(m_queue.exec(), std::runtime_error);
    EXPECT_EQ(m_queue.exec(), 0);
    EXPECT_EQ(m_trace, "abcd");
}

TEST_F(BasicQueueTest, StopWaitsForTheCurrentObjectAndAffectsOneRun)
{
    std::jthread stopper;
    m_queue.push(new Job([&] {
        stopper = std::jthread([&] {
            m_queue.stop(5);
            EXPECT_EQ(m_trace, "a");
        });
        // The job waits until the stop request has arrived, so stop is certain to meet a running
        // object. The trace check after stop then shows that it waited for the a and that b did
        // not start.
        while (!m_queue.hasState(BasicQueue::Stopping))
            std::this_thread::yield();
        m_trace += 'a';
        return 0;
    }));
    m_queue.push(job('b'));
    EXPECT_EQ(m_queue.exec(), 5);
    // Joining first keeps the other thread's look at the trace from racing with the next run,
    // which appends b.
    stopper.join();

    // With no run in progress the request leaves no mark: the next exec returns 0, not 6.
    m_queue.stop(6);
    EXPECT_EQ(m_queue.exec(), 0);
    EXPECT_EQ(m_trace, "ab");
}

TEST_F(BasicQueueTest, UnderContentionEveryObjectRunsOnceAndIsDeleted)
{
    // Each job holds a copy of this pointer, so a use count of 1 at the end proves that all jobs
    // were deleted. The plain int also relies on the queue never running two jobs at once.
    const auto runs = std::make_shared<int>(0);
    {
        // Leaving this scope joins the threads, so the last exec finds all that is left over. Four
        // threads with 500 counting jobs each give 2000.
        std::vector<std::jthread> threads;
        for (int count = 0; count < 4; ++count) {
            threads.emplace_back([&] {
                for (int round = 0; round < 500; ++round) {
                    m_queue.push(new Job([runs] { return ++*runs, 0; }));
                    m_queue.push(
                        (new Job([runs] { return 0; }))->makeQueueUnique(Job::UniqueInsertBahavior(round % 3)));
                    if (round % 5 == 0)
                        m_queue.stop(1);
                    else
                        m_queue.exec();
                }
            });
        }
    }
    EXPECT_EQ(m_queue.exec(), 0);
    EXPECT_EQ(*runs, 2000);
    EXPECT_EQ(runs.use_count(), 1);
}
