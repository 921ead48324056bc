// Hooked fish that used to be stranded behind the jetty of 08_GamePlay: the straight pull ended a
// metre short of it, beyond the catch distance, and the fish circled there for good (on untimed
// levels a level that could not end). The autoplay bot plays ten levels of each of these seeds
// from a fresh store, and every fish it hooks is landed within a minute of its bite.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/autoplay_pilot.h"
#include "tests/gameplay_test_rig.h"

namespace {

using namespace gameplay_testing;

constexpr int kLevels = 10;
constexpr float kLongestFight = 60;

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class StrandedFishTest : public ::testing::Test {
protected:
    TypesRegistered registered;
};

TEST_F(StrandedFishTest, EveryHookedFishOfTheSeedsThatStrandedItIsLandedWithinAMinute) {
    // Seeds whose fish stopped a metre off the jetty with the straight pull: 24 (level 2), 100
    // and 115 (level 1) on untimed levels; 5 (level 8) on a timed level, which then failed.
    for (uint32_t seed : {5u, 24u, 100u, 115u}) {
        SCOPED_TRACE(seed);
        engine::World runWorld;
        engine::BuildList list = runWorld.buildList();
        if (list.IndexOf(kScene) < 0) {
            list.scenes.emplace_back(kScene);
            runWorld.SetBuildList(list);
        }
        runWorld.settings().SetInt("SceneNumber", 1);
        runWorld.random().Seed(seed);
        std::ostringstream timeline;
        app::AutoplaySettings settings;
        settings.levels = kLevels;
        app::AutoplayBot bot(settings, timeline);
        ASSERT_TRUE(runWorld.LoadSceneNow(kScene));

        float hookedAt = -1;
        const int frameLimit = static_cast<int>(kLevels * 120 / kDt);
        for (int frame = 0; frame < frameLimit && !bot.Finished(runWorld); ++frame) {
            bot.BeforeFrame(runWorld);
            runWorld.Step(kDt);
            const auto* system = Reelcraft::Fishing::FishingSystem::instance.Get();
            const bool hooked = system && system->_advanced._caughtLoot;
            const float now = runWorld.time().unscaledTime;
            if (!hooked) {
                hookedAt = -1;
                continue;
            }
            if (hookedAt < 0) hookedAt = now;
            ASSERT_LE(now - hookedAt, kLongestFight) << timeline.str();
        }
        EXPECT_TRUE(bot.Finished(runWorld) && bot.Succeeded()) << timeline.str();
        EXPECT_EQ(Count(timeline.str(), " landed "), kLevels)
            << "one fish landed per level, none lost to the clock\n"
            << timeline.str();
    }
}

}  // namespace
