// The ad service's main-thread queue: what is posted runs in the next update, in posting order,
// on the main thread, also when eight threads post at once while the main thread drains.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ads/MainThreadQueue.hpp"
#include "support/game_world.hpp"

namespace {

class Queue : public ::testing::Test {
protected:
    // Each test starts with the draining component already in the world and one frame behind it,
    // so the frames a test counts are its own.
    Queue() {
        game.world().create_object("ThreadDispatcher").add_component<MainThreadQueue>();
        game.frames(1);
    }
    GameWorld game;
};

TEST_F(Queue, RunsWhatWasPostedInTheNextUpdateInOrderAndWhatItPostsInTheFrameAfter) {
    std::vector<std::string> ran;
    MainThreadQueue::post([&] { ran.push_back("a"); });
    MainThreadQueue::post([&] {
        ran.push_back("b");
        MainThreadQueue::post([&] { ran.push_back("posted by b"); });
    });
    // The throwing operation sits between b and c, so c running shows that the drain catches the
    // exception and carries on in the same update.
    MainThreadQueue::post([&] { throw std::runtime_error("broken"); });
    MainThreadQueue::post([&] { ran.push_back("c"); });
    EXPECT_TRUE(ran.empty()) << "posting never runs anything";
    // Four, not five: b's inner post joins the queue only when b runs, and is then left for the
    // second frame.
    EXPECT_EQ(MainThreadQueue::pending(), 4u);
    game.frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"})) << "a failing operation costs only itself";
    EXPECT_TRUE(game.log().contains("MainThreadQueue: broken"));
    game.frames(1);
    EXPECT_EQ(ran.back(), "posted by b");
    EXPECT_EQ(MainThreadQueue::pending(), 0u);
}

TEST_F(Queue, WaitsForItsComponentAndKeepsWhatWasPostedBefore) {
    int ran = 0;
    game.world().find("ThreadDispatcher")->set_active(false);
    // Posting is static and needs no active component; the operation stays queued through the
    // three frames below.
    MainThreadQueue::post([&] { ++ran; });
    game.frames(3);
    EXPECT_EQ(ran, 0);
    game.world().find_any("ThreadDispatcher")->set_active(true);
    game.frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(Queue, EightThreadsPostWhileTheMainThreadDrains) {
    constexpr int k_threads = 8;
    constexpr int k_posts = 20000;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(k_threads);  // only the main thread writes, in the operations
    int off_main = 0;
    std::atomic<int> running{k_threads};
    std::vector<std::thread> posters;
    for (int t = 0; t < k_threads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < k_posts; ++i) {
                // t and i are copied because the operation may run after the loop has moved on or
                // the thread has ended.
                MainThreadQueue::post([&, t, i] {
                    seen[t].push_back(i);
                    off_main += std::this_thread::get_id() != main;
                });
            }
            // Counted down only after the thread's last post, so once the main thread reads 0
            // here, pending() can no longer grow.
            running.fetch_sub(1);
        });
    }
    int frames = 0;
    while (running.load() > 0 || MainThreadQueue::pending() > 0) {
        game.frames(1);
        ++frames;
        ASSERT_LT(frames, 10'000'000);
    }
    for (auto& poster : posters) poster.join();
    game.frames(1);
    EXPECT_EQ(off_main, 0);
    for (int t = 0; t < k_threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(k_posts)) << "thread " << t;
        // Order is checked per posting thread, 0 to 19999 in each list; how the eight threads
        // interleave is left open.
        for (int i = 0; i < k_posts; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t << " out of order";
    }
    EXPECT_GT(frames, 1) << "the draining went on while the threads posted";
}

}  // namespace
