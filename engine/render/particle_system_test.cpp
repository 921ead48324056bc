// Particle systems headless: playing, stopping, the duration of a non-looping system and the
// particle count over time.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx = world.CreateObject("Splash")->AddComponent<ParticleSystem>();
        // Without this, Play in a test would return early and keep the age already reached.
        fx->Stop(ParticleStopBehavior::StopEmittingAndClear);  // played on awake
        fx->main.duration = 1;
        fx->main.loop = false;
        fx->main.emissionRate = 10;
        fx->main.startLifetime = 0.5f;
    }
    World world;
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterItsDurationAndItsParticlesDieOut) {
    EXPECT_FALSE(fx->isPlaying());
    fx->Play();
    world.Step(0.25f);
    EXPECT_TRUE(fx->isPlaying());
    // 0.25 s at 10 per second is 2.5, and only whole particles count.
    EXPECT_EQ(fx->particleCount(), 2);
    world.Step(0.5f);
    EXPECT_EQ(fx->particleCount(), 5) << "each particle lives half a second";
    world.Step(0.5f);
    // Age is now 1.25 but emission ended at 1. Particles born since 0.75 still live: 0.25 s of
    // emission, floored to 2.
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 2) << "the last quarter second's particles remain";
    world.Step(0.5f);
    // At age 1.75 the lifetime window starts at 1.25, after the emission ended, so the count is 0
    // and isStopped holds.
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(ParticleSystemTest, LoopingSystemPlaysUntilStoppedAndIsCapped) {
    fx->main.loop = true;
    fx->main.maxParticles = 3;
    fx->Play();
    world.RunFrames(5, 1.0f);
    EXPECT_TRUE(fx->isPlaying());
    // Half a second of lifetime at rate 10 would give 5; maxParticles cuts it to 3.
    EXPECT_EQ(fx->particleCount(), 3);
    // Five seconds into a looping one-second duration wraps back to 0.
    EXPECT_NEAR(fx->time(), 0.0f, 1e-4f);
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 3) << "stopping only ends the emission";
    fx->Play();
    fx->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(fx->isStopped());
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesTheCount) {
    fx->Play();
    world.Step(0.25f);
    world.time().timeScale = 0;
    // Ten unscaled frames would be 2.5 s, well past the duration of 1. Scaled by zero, the age
    // stays at 0.25, so neither the count nor the emission changes.
    world.RunFrames(10, 0.25f);
    EXPECT_EQ(fx->particleCount(), 2);
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(ParticleSystemTest, PlaysOnAwakeWhenItsObjectIsShown) {
    fx->object().SetActive(false);
    EXPECT_TRUE(fx->isStopped());
    fx->object().SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
    // Hiding stops the emission, so with playOnAwake off nothing restarts it on the next show.
    fx->main.playOnAwake = false;
    fx->object().SetActive(false);
    fx->object().SetActive(true);
    EXPECT_FALSE(fx->isPlaying());
}

}  // namespace
}  // namespace engine
