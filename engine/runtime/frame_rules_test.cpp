// Frame-level rules: update order, changes made inside the update loop, failures that are logged
// instead of thrown, stored settings committed at the end of each frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

std::vector<int>* g_order = nullptr;

struct Numbered : Component {
    int number = 0;
    void OnUpdate() override { g_order->push_back(number); }
    Routine Fails() {
        co_await NextFrame{};
        throw std::runtime_error("the bait is gone");
    }
};

TEST(FrameRulesTest, UpdatesRunInCreationOrder) {
    std::vector<int> order;
    g_order = &order;
    World world;
    Object* parent = world.CreateObject("P");
    for (int i = 0; i < 4; ++i) {
        // Children and roots interleaved: creation order, not hierarchy order, decides.
        Object* o = world.CreateObject("o", i % 2 ? parent : nullptr);
        o->AddComponent<Numbered>()->number = i;
    }
    world.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    g_order = nullptr;
}

// Counts its updates; the first one may act on the others from inside its OnUpdate.
struct Counted : Component {
    int updates = 0;
    std::function<void()> onUpdate;
    void OnUpdate() override {
        ++updates;
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

TEST(FrameRulesTest, ChangesMadeInsideTheUpdateLoopCountForLaterComponentsAtOnce) {
    World world;
    std::vector<Counted*> c;  // a, b, c, d, e in creation order
    for (int i = 0; i < 5; ++i) c.push_back(world.CreateObject("o")->AddComponent<Counted>());
    world.Step();
    c[3]->SetEnabled(false);
    Ref<Counted> destroyed(c[2]);
    Counted* added = nullptr;
    c[0]->onUpdate = [&] {
        c[1]->SetEnabled(false);
        world.Destroy(c[2]);
        c[3]->SetEnabled(true);
        c[4]->object().SetActive(false);
        added = world.CreateObject("late")->AddComponent<Counted>();
    };
    world.Step();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(c[0]->updates, 2);
    EXPECT_EQ(c[1]->updates, 1);   // disabled before its turn
    EXPECT_EQ(c[3]->updates, 2);   // enabled again before its turn
    EXPECT_EQ(c[4]->updates, 1);   // deactivated before its turn
    EXPECT_EQ(added->updates, 0);  // starts next frame
    c[1]->SetEnabled(true);
    world.Step();
    EXPECT_EQ(c[0]->updates, 3);
    EXPECT_EQ(c[1]->updates, 2);
    EXPECT_EQ(c[3]->updates, 3);
    EXPECT_EQ(c[4]->updates, 1);
    EXPECT_EQ(added->updates, 1);
}

TEST(FrameRulesTest, FailuresAreLoggedAndPlayGoesOn) {
    std::vector<int> order;
    g_order = &order;
    CapturingLog log;
    World world;
    auto* n = world.CreateObject("N")->AddComponent<Numbered>();
    n->StartRoutine(n->Fails());
    world.RunFrames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A routine stopped on an error: the bait is gone"));
    EXPECT_EQ(order.size(), 3u) << "the frame loop carries on";

    std::string error;
    EXPECT_FALSE(CallOperation(*n, "Missing", Json(), error));
    EXPECT_FALSE(world.LoadScene("NoSuchScene"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Scene 'NoSuchScene' couldn't be loaded because it has not been added "
                             "to the build list"));
    g_order = nullptr;
}

TEST(FrameRulesTest, SettingsWrittenInAFrameAreCommittedAtItsEnd) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("reelcraft-frame-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.db";
    {
        WorldOptions options;
        options.settings = Settings::Open(file);
        World world(std::move(options));
        world.settings().SetInt("Cash", 40);
        EXPECT_TRUE(world.settings().HasPendingWrites());
        world.Step();
        EXPECT_FALSE(world.settings().HasPendingWrites());
        // A second handle on the same file sees the committed frame.
        EXPECT_EQ(Settings::Open(file)->GetInt("Cash"), 40);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
