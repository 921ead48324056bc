/*
 * Drives a Dispatcher by hand, with the test body standing in for the main thread and each
 * RunPending call for one frame. The tests cover post order, actions posted during a run, an
 * action that throws, and eight threads posting at once. The actions report by writing to locals
 * they capture by reference, so those locals have to outlive the last RunPending.
 */
#include "engine/core/dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(DispatcherTest, RunsEachActionOnceInPostOrder) {
    Dispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.RunPending();  // nothing queued
    for (int i = 0; i < 5; ++i) dispatcher.Post([&ran, i] { ran.push_back(i); });
    dispatcher.Post(nullptr);  // ignored
    // Five, not six: the null action was dropped on Post rather than queued and skipped later.
    EXPECT_EQ(dispatcher.PendingCount(), 5u);
    EXPECT_TRUE(ran.empty());

    dispatcher.RunPending();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
    dispatcher.RunPending();
    EXPECT_EQ(ran.size(), 5u);
}

TEST(DispatcherTest, ActionsPostedWhileRunningWaitForTheNextFrame) {
    Dispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.Post([&] {
        ran.push_back(1);
        dispatcher.Post([&] { ran.push_back(3); });
        // If this nested call did run the queue, 3 would be pushed before 2 and the order would be
        // 1, 3, 2.
        dispatcher.RunPending();  // re-entry does nothing
    });
    dispatcher.Post([&] { ran.push_back(2); });

    dispatcher.RunPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    dispatcher.RunPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(DispatcherTest, AThrowingActionIsLoggedAndTheRestStillRun) {
    CapturingLog log;
    Dispatcher dispatcher;
    int ran = 0;
    dispatcher.Post([] { throw std::runtime_error("ad callback broke"); });
    dispatcher.Post([&] { ++ran; });
    dispatcher.RunPending();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Dispatched action failed: ad callback broke"));
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST(DispatcherTest, ManyPostingThreadsLoseNothingAndKeepEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    Dispatcher dispatcher;
    // Plain ints need no lock here: the posters only queue the actions that touch them, and the
    // actions run inside RunPending on this thread.
    std::vector<int> nextExpected(kThreads, 0);  // main thread only
    int outOfOrder = 0;
    int ran = 0;

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                dispatcher.Post([&, t, i] {
                    if (nextExpected[t] != i) ++outOfOrder;
                    nextExpected[t] = i + 1;
                    ++ran;
                });
                // Reads the count from a posting thread too, so it contends with Post and
                // RunPending for the mutex.
                if (i % 64 == 0) (void)dispatcher.PendingCount();
            }
        });
    }
    // The main thread runs frames while the others post.
    while (ran < kThreads * kPerThread) {
        dispatcher.RunPending();
        std::this_thread::yield();
    }
    for (std::thread& poster : posters) poster.join();
    // Picks up anything beyond the expected 16000, so an action queued twice would show in the
    // count below.
    dispatcher.RunPending();

    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

}  // namespace
}  // namespace engine
