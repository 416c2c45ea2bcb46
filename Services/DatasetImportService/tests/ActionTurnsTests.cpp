#include "DatasetImportService/Application/ActionTurns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace bv::datasetImport {
namespace {

TEST(ActionTurns, ActionsRunInTheOrderOfArrivalWhicheverThreadStartsFirst)
{
    std::mutex mutex;
    ActionTurns turns(mutex);
    std::vector<int> ran;
    std::vector<uint64_t> arrivals;
    for (int i = 0; i < 4; ++i)
        arrivals.push_back(turns.arrive());

    // The threads start in reverse, each with time to take the mutex before the next one exists.
    std::vector<std::thread> threads;
    for (int i = 3; i >= 0; --i) {
        threads.emplace_back([&, i] {
            const ActionTurns::Turn turn(turns, arrivals[i]);
            ran.push_back(i);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));

    // A later action still gets its turn after all of them, and the mutex is free again.
    {
        const ActionTurns::Turn turn(turns, turns.arrive());
        ran.push_back(4);
    }
    EXPECT_TRUE(mutex.try_lock());
    mutex.unlock();
    EXPECT_EQ(ran.back(), 4);
}

} // namespace
} // namespace bv::datasetImport
