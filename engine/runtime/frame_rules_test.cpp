// Frame-level rules: update order, failures that are logged instead of thrown, stored settings
// committed at the end of each frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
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
