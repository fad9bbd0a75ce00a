#include "platform/threads/worker_pool.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(WorkerPoolTest, EveryPartRunsOnceWithAndWithoutWorkers) {
    for (const int workers : {0, 1, 4}) {
        WorkerPool pool(workers);
        std::vector<std::atomic<int>> runs(100);
        pool.forParts(100, [&](int part) { ++runs[static_cast<std::size_t>(part)]; });
        for (const auto& count : runs) EXPECT_EQ(count, 1) << workers << " workers";
        EXPECT_EQ(pool.run([] { return 42; }).get(), 42);
    }
}

TEST(WorkerPoolTest, SplitsInsideJobsAndPartsDoNotDeadlock) {
    // Every worker busy with a job that splits again, and a split inside a part: each waiting thread
    // runs the parts nobody has taken.
    WorkerPool pool(2);
    std::atomic<int> runs = 0;
    std::vector<std::future<void>> jobs;
    for (int j = 0; j < 4; ++j)
        jobs.push_back(
            pool.run([&] { pool.forParts(8, [&](int) { pool.forParts(3, [&](int) { ++runs; }); }); }));
    for (auto& job : jobs) job.get();
    EXPECT_EQ(runs, 4 * 8 * 3);
}

TEST(WorkerPoolTest, AFailingPartIsRethrownAfterTheOthersEnd) {
    WorkerPool pool(3);
    std::atomic<int> ended = 0;
    EXPECT_THROW(pool.forParts(16,
                               [&](int part) {
                                   ++ended;
                                   if (part == 5)
                                       throw std::runtime_error("part 5");
                               }),
                 std::runtime_error);
    EXPECT_EQ(ended, 16);
    auto failing = pool.run([]() -> int { throw std::runtime_error("job"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
}

TEST(WorkerPoolTest, EndingThePoolRunsTheJobsStillQueued) {
    std::atomic<int> runs = 0;
    std::vector<std::future<void>> jobs;
    {
        WorkerPool pool(1);
        for (int j = 0; j < 20; ++j)
            jobs.push_back(pool.run([&] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                ++runs;
            }));
    }
    EXPECT_EQ(runs, 20);
    for (auto& job : jobs) job.get();
}

TEST(WorkerPoolTest, AForkedChildMakesAPoolOfItsOwn) {
    // The parent's workers are not in the child: waiting for them would hang it.
    WorkerPool& parentPool = WorkerPool::shared();
    parentPool.run([] {}).get();
    // Fork only once every worker is parked: a worker still starting or freeing its last job may hold
    // the sanitizers' allocator lock, which the child would then inherit held. Each worker takes one part
    // and none leaves before all have arrived, so all of them are past any allocation.
    std::latch allArrived(parentPool.workers() + 1);
    parentPool.forParts(parentPool.workers() + 1, [&](int) { allArrived.arrive_and_wait(); });
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        std::atomic<int> runs = 0;
        WorkerPool::shared().forParts(8, [&](int) { ++runs; });
        const int job = WorkerPool::shared().run([] { return 7; }).get();
        ::_exit(runs == 8 && job == 7 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace platform
