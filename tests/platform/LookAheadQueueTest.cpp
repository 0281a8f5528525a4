// The queue that reads report pages ahead: items come in order, no more than the look-ahead are
// begun before the caller takes them, stopping early waits for the workers, and a maker's failure
// reaches the caller with its item.
#include "platform/LookAheadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace orvalen;

namespace {

// What the makers saw, shared with the worker threads.
struct Log {
    explicit Log(int count)
        : Made(static_cast<std::size_t>(count))
    {
    }
    std::vector<std::atomic<int>> Made; // times each index was made
    std::atomic<int> Taken{0}; // Take calls begun
    std::atomic<int> Running{0};
    std::atomic<int> FurthestAhead{0}; // largest index - Taken seen when a maker began
    std::atomic<bool> OnCallerThread{true};
};

LookAheadQueue<int>::Maker LoggingMaker(Log& log, std::thread::id caller, int maxMicros)
{
    return [&log, caller, maxMicros](int index) {
        ++log.Running;
        ++log.Made[static_cast<std::size_t>(index)];
        const int ahead = index - log.Taken.load();
        for (int seen = log.FurthestAhead.load(); ahead > seen && !log.FurthestAhead.compare_exchange_weak(seen, ahead);) {
        }
        if (std::this_thread::get_id() != caller)
            log.OnCallerThread = false;
        if (maxMicros > 0) {
            // Uneven work, so workers finish out of order.
            thread_local std::mt19937 random(static_cast<unsigned>(index));
            std::this_thread::sleep_for(std::chrono::microseconds(random() % static_cast<unsigned>(maxMicros)));
        }
        --log.Running;
        return index * 7;
    };
}

} // namespace

TEST(LookAheadQueueTest, ItemsComeInOrderEachMadeOnceNeverFurtherAheadThanAllowed)
{
    struct Case {
        int Threads;
        int Ahead;
    };
    for (const Case c : {Case{0, 3}, Case{1, 1}, Case{2, 4}, Case{4, 2}, Case{3, 8}}) {
        SCOPED_TRACE(testing::Message() << "threads " << c.Threads << " ahead " << c.Ahead);
        constexpr int kCount = 40;
        Log log(kCount);
        {
            LookAheadQueue<int> queue(kCount, c.Ahead, c.Threads, LoggingMaker(log, std::this_thread::get_id(), 2000));
            for (int i = 0; i < kCount; ++i) {
                ASSERT_EQ(queue.NextIndex(), i);
                ++log.Taken; // counted as it begins: the queue may start the next item before it returns
                ASSERT_EQ(queue.Take(), i * 7);
            }
            EXPECT_EQ(queue.NextIndex(), kCount);
        }
        for (int i = 0; i < kCount; ++i)
            EXPECT_EQ(log.Made[static_cast<std::size_t>(i)].load(), 1) << i;
        // The item being taken is one of the `ahead` in hand.
        EXPECT_LT(log.FurthestAhead.load(), c.Ahead);
        // Without workers, each item is made when it is taken, by the caller. (With workers the
        // caller may still make one that no worker has begun yet.)
        if (c.Threads == 0) {
            EXPECT_TRUE(log.OnCallerThread.load());
        }
    }
}

TEST(LookAheadQueueTest, WorkersFillTheLookAheadAndStopThere)
{
    constexpr int kCount = 10;
    Log log(kCount);
    LookAheadQueue<int> queue(kCount, 3, 2, LoggingMaker(log, std::this_thread::get_id(), 0));
    // Nothing taken yet: the workers make the first three on their own, and nothing more is
    // queued until one is taken.
    const auto made = [&log] {
        int n = 0;
        for (const std::atomic<int>& m : log.Made)
            n += m.load();
        return n;
    };
    for (int spins = 0; made() < 3 && spins < 20000; ++spins)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    ASSERT_EQ(made(), 3);
    EXPECT_EQ(log.Made[0].load() + log.Made[1].load() + log.Made[2].load(), 3);
    EXPECT_FALSE(log.OnCallerThread.load());
    EXPECT_EQ(queue.Take(), 0);
}

TEST(LookAheadQueueTest, StoppingEarlyWaitsForTheWorkersAndDropsTheRest)
{
    constexpr int kCount = 200;
    constexpr int kAhead = 4;
    Log log(kCount);
    auto queue = std::make_unique<LookAheadQueue<int>>(kCount, kAhead, 2, LoggingMaker(log, std::this_thread::get_id(), 5000));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(queue->Take(), i * 7);
    queue.reset();
    // Nothing is left running, and nothing begins later.
    EXPECT_EQ(log.Running.load(), 0);
    int made = 0;
    for (const std::atomic<int>& m : log.Made)
        made += m.load();
    EXPECT_LE(made, 3 + kAhead);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int madeLater = 0;
    for (const std::atomic<int>& m : log.Made)
        madeLater += m.load();
    EXPECT_EQ(madeLater, made);

    // Destroyed before anything was taken, and with nothing to make.
    Log idle(kCount);
    { LookAheadQueue<int> untouched(kCount, kAhead, 2, LoggingMaker(idle, std::this_thread::get_id(), 5000)); }
    EXPECT_EQ(idle.Running.load(), 0);
    { LookAheadQueue<int> empty(0, kAhead, 2, [](int) -> int { throw std::logic_error("nothing to make"); }); }
}

TEST(LookAheadQueueTest, MakersFailureReachesTheCallerWithItsItemAndTheRestFollow)
{
    for (const int threads : {0, 2}) {
        SCOPED_TRACE(threads);
        LookAheadQueue<std::unique_ptr<int>> queue(5, 2, threads, [](int index) {
            if (index == 2)
                throw std::runtime_error("item 2 failed");
            return std::make_unique<int>(index);
        });
        EXPECT_EQ(*queue.Take(), 0);
        EXPECT_EQ(*queue.Take(), 1);
        try {
            queue.Take();
            ADD_FAILURE() << "item 2 did not fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "item 2 failed");
        }
        EXPECT_EQ(queue.NextIndex(), 3);
        EXPECT_EQ(*queue.Take(), 3);
        EXPECT_EQ(*queue.Take(), 4);
    }
}
