/*
 * Drives the mixer as its callers do, with voice updates and one-shots going in and mixed buffers
 * coming out, and checks levels and voice counts. Most clips are constant, so the expected output
 * is just value times gain times the 0.8 master gain, wherever playback stands.
 */
#include "frontend/voice_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace frontend {
namespace {

// A low rate keeps the sums short: one second is 1000 samples, and the resync limit is 150.
constexpr int kRate = 1000;

Samples Constant(float value, size_t count) {
    return std::make_shared<const std::vector<float>>(count, value);
}

VoiceUpdate Playing(uint64_t source, Samples samples, float time, float gain) {
    VoiceUpdate u;
    u.source = source;
    u.playSerial = 1;
    u.samples = std::move(samples);
    u.time = time;
    u.gain = gain;
    return u;
}

// The left channel after the gain ramp has settled.
float Settled(VoiceMixer& mixer) {
    // A full gain swing takes 480 samples, so 2000 frames leave the ramp finished at the end.
    std::vector<float> out(2 * 2000);
    mixer.Mix(out.data(), 2000);
    return out[out.size() - 2];
}

TEST(VoiceMixer, PlaysAVoiceAtItsGainUntilTheEngineLeavesItOut) {
    VoiceMixer mixer(kRate);
    // Far longer than the frames mixed here, so silence can only come from the voice being
    // dropped.
    const Samples tone = Constant(0.5f, 100000);
    const VoiceUpdate voice = Playing(1, tone, 0, 0.5f);
    mixer.ApplyFrame({&voice, 1});
    EXPECT_NEAR(Settled(mixer), 0.5f * 0.5f * 0.8f, 1e-4f);  // times the master gain
    mixer.ApplyFrame({});
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(Settled(mixer), 0.0f);
}

TEST(VoiceMixer, HoldsAVoiceWhoseClockStandsStill) {
    VoiceMixer mixer(kRate);
    VoiceUpdate voice = Playing(1, Constant(0.5f, 100000), 1.0f, 1);
    mixer.ApplyFrame({&voice, 1});
    mixer.ApplyFrame({&voice, 1});  // the same time again: the game is frozen
    EXPECT_EQ(Settled(mixer), 0.0f);
    // Sample 1020 against a held position of 1000 is within the resync limit, so the voice simply
    // resumes.
    voice.time = 1.02f;
    mixer.ApplyFrame({&voice, 1});
    EXPECT_GT(Settled(mixer), 0.0f);
}

TEST(VoiceMixer, ARestartedSourceStartsAFreshVoice) {
    VoiceMixer mixer(kRate);
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    const Samples clip = std::make_shared<const std::vector<float>>(ramp);
    VoiceUpdate voice = Playing(1, clip, 0.9f, 1);
    mixer.ApplyFrame({&voice, 1});
    // The new serial matches no voice, so a fresh one is added and the old one, no longer named,
    // is erased in the same call.
    voice.playSerial = 2;
    voice.time = 0;
    mixer.ApplyFrame({&voice, 1});
    EXPECT_EQ(mixer.voiceCount(), 1u);
    std::vector<float> out(2 * 10);
    mixer.Mix(out.data(), 10);
    EXPECT_LT(out[18], 0.02f);  // near the clip's start, not its end
}

TEST(VoiceMixer, AOneShotPlaysOnceAndLeaves) {
    VoiceMixer mixer(kRate);
    mixer.AddOneShot(5, Constant(0.25f, 50), 1, 1);
    mixer.ApplyFrame({});  // one-shots are not the engine's playing sources
    EXPECT_EQ(mixer.voiceCount(), 1u);
    std::vector<float> out(2 * 100);
    // 100 frames outlast the 50-sample clip, so this one call covers the start, the silence after
    // it and the removal.
    mixer.Mix(out.data(), 100);
    EXPECT_NEAR(out[0], 0.25f * 0.8f, 1e-4f);
    EXPECT_EQ(out[2 * 60], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

}  // namespace
}  // namespace frontend
