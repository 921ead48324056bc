// The jetty bell of 09_StoryMode, rung with E as a person rings it: besides its peal it drops one
// splash at its place through the scene's effects container, and the splash removes itself 2 s
// later.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "scene_components/effects_container.h"
#include "tests/walk_test_rig.h"

namespace walk_testing {
namespace {

using engine::Vector3;

class BellSplashTest : public LakesideWalk {
protected:
    std::vector<engine::Object*> Splashes() const {
        std::vector<engine::Object*> found;
        world.ForEachActive([&](engine::Object& o) {
            if (o.name() == "BellSplash") found.push_back(&o);
        });
        return found;
    }
};

TEST_F(BellSplashTest, RingingTheBellDropsOneSplashAtItThatIsGoneTwoSecondsLater) {
    engine::Object* telescope = world.FindByPath("Telescope");
    engine::Object* bell = world.FindByPath("Bell");
    ASSERT_TRUE(telescope && bell);
    ASSERT_NE(EffectsContainer::instance.Get(), nullptr);
    EXPECT_TRUE(Splashes().empty());
    const auto markOn = [&](const engine::Object* target) {
        return mark->activeSelf() &&
               engine::ApproxEqual(mark->transform().position(), target->transform().position());
    };
    // Up the jetty to the telescope, a little further, then the camera orbited until only the
    // bell is in view.
    Push({0, 1});
    ASSERT_TRUE(RunUntil([&] { return markOn(telescope); }, 15.0f)) << LogText();
    world.RunSeconds(0.1f, kDt);
    Lift();
    world.input().SetAxis("Mouse X", 1);
    world.RunFrames(25, kDt);
    world.input().SetAxis("Mouse X", 0);
    world.RunFrames(2, kDt);
    ASSERT_TRUE(markOn(bell));

    world.input().TapKey(engine::KeyCode::E);
    world.Step(kDt);
    ASSERT_TRUE(bell->GetComponent<engine::AudioSource>()->isPlaying());
    std::vector<engine::Object*> splashes = Splashes();
    ASSERT_EQ(splashes.size(), 1u);
    engine::Object* splash = splashes[0];
    EXPECT_TRUE(engine::ApproxEqual(splash->transform().position(), bell->transform().position()));
    EXPECT_TRUE(engine::ApproxEqual(splash->transform().rotation(), engine::Quaternion::Identity()))
        << "no rotation";
    EXPECT_TRUE(splash->GetComponent<engine::ParticleSystem>()->isPlaying());
    const engine::Ref<engine::Object> dropped(splash);

    // Its own Destroy takes it 2 s after its first frame.
    world.RunSeconds(2.0f - 3 * kDt, kDt);
    EXPECT_TRUE(dropped.Get()) << "still there just before 2 s";
    world.RunSeconds(4 * kDt, kDt);
    EXPECT_FALSE(dropped.Get()) << "gone at 2 s";
    EXPECT_TRUE(Splashes().empty());
    EXPECT_EQ(Problems(), 0) << LogText();
}

}  // namespace
}  // namespace walk_testing
