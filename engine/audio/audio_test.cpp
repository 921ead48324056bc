// Audio sources: play, pause, resume and restart; the end of a clip; listener volume and pause;
// mixer parameters; and what the output and the one-shot record are told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio.h"
#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/register_engine.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// The tests count on world steps of this length: 30 frames move a source by half a second.
constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<AudioClip> Clip(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}

class AudioTest : public ::testing::Test {
protected:
    // Declared before the world, so it is destroyed after it and can still take messages logged
    // while the world goes down.
    CapturingLog log;
    World world;
    std::shared_ptr<AudioClip> clip = Clip("reel", 1.0f);

    void SetUp() override { EnsureEngineTypesRegistered(); }

    // The fields are set after AddComponent, so a source enabled on creation has no clip yet and
    // its Play returns early. Tests therefore start their sources themselves.
    AudioSource* Source(bool playOnAwake = false) {
        Object* o = world.CreateObject("Speaker");
        AudioSource* s = o->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = clip;
        return s;
    }
    AudioService& audio() { return AudioService::Of(world); }
};

TEST_F(AudioTest, PlayPausesResumesAndRestarts) {
    AudioSource* s = Source();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    // 30 frames of 1/60 second give 0.5, half of the one-second clip.
    world.RunFrames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);

    s->Pause();
    // Were the pause not holding the position, these 12 frames would add 0.2 seconds.
    world.RunFrames(12);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);

    // The serial tells the two meanings of Play apart: resuming keeps it, restarting adds one.
    const uint64_t serial = s->playSerial();
    s->Play();  // on a paused source: resumes where it was
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    EXPECT_EQ(s->playSerial(), serial);
    s->Play();  // on a playing source: from the start
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(s->playSerial(), serial + 1);

    // Six frames on either side of the pause make 12/60 = 0.2 seconds, which shows that UnPause
    // goes on from the held position.
    world.RunFrames(6);
    s->Pause();
    s->UnPause();
    world.RunFrames(6);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->UnPause();  // a stopped source stays stopped
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, NonLoopingClipStopsAtItsEndInScaledTime) {
    AudioSource* once = Source();
    AudioSource* looping = Source();
    looping->loop = true;
    AudioSource* fast = Source();
    fast->pitch = 2.0f;
    for (AudioSource* s : {once, looping, fast}) s->Play();

    // After 59 frames the normal source stands at about 0.983, just short of its end, while the
    // one at double pitch reached 1.0 around frame 30.
    world.RunFrames(59);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FALSE(fast->isPlaying());  // twice the speed: done after half a second
    // A time scale of 0 makes the frame's delta 0, so 120 frames add nothing to the position.
    world.time().timeScale = 0.0f;
    world.RunFrames(120);
    EXPECT_TRUE(once->isPlaying());  // frozen game time holds the sound
    world.time().timeScale = 1.0f;
    // Two frames rather than one, because the sum of 60 float steps may land on either side of
    // 1.0. At 61/60 the plain source has ended and gone back to 0, and the looping one has wrapped
    // to 1/60.
    world.RunFrames(2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_NEAR(looping->time(), kFrame, 1e-4f);
}

TEST_F(AudioTest, ListenerVolumeZeroSilencesAllButSourcesThatIgnoreIt) {
    AudioSource* music = Source();
    music->volume = 0.8f;
    AudioSource* ui = Source();
    ui->volume = 0.5f;
    ui->ignoreListenerVolume = true;
    AudioSource* muted = Source();
    muted->ignoreListenerVolume = true;
    muted->mute = true;
    for (AudioSource* s : {music, ui, muted}) s->Play();

    audio().SetListenerVolume(0.5f);
    // 0.8 source volume times 0.5 listener volume is 0.4.
    EXPECT_FLOAT_EQ(music->effectiveGain(), 0.4f);
    audio().SetListenerVolume(0.0f);
    EXPECT_EQ(music->effectiveGain(), 0.0f);
    EXPECT_FALSE(music->isAudible());
    EXPECT_FLOAT_EQ(ui->effectiveGain(), 0.5f);
    EXPECT_TRUE(ui->isAudible());
    // Mute is tested before the ignore flag, so ignoring the listener does not make a muted source
    // heard.
    EXPECT_EQ(muted->effectiveGain(), 0.0f);
    // Values above 1 are clamped, so 7 is stored as 1.
    audio().SetListenerVolume(7.0f);
    EXPECT_EQ(audio().listenerVolume(), 1.0f);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceButThoseThatIgnoreIt) {
    AudioSource* game = Source();
    AudioSource* menu = Source();
    menu->ignoreListenerPause = true;
    game->Play();
    menu->Play();

    audio().SetListenerPaused(true);
    world.RunFrames(30);
    EXPECT_TRUE(game->isPlaying());  // held by the listener, not paused itself
    EXPECT_TRUE(game->isPausedByListener());
    EXPECT_FALSE(game->isAudible());
    // An exact comparison works here because Advance returns before adding anything while the
    // listener pause holds the source.
    EXPECT_EQ(game->time(), 0.0f);
    EXPECT_TRUE(menu->isAudible());
    EXPECT_NEAR(menu->time(), 0.5f, 1e-4f);

    audio().SetListenerPaused(false);
    // Time spent under the listener pause is not caught up: six frames from position 0 give 0.1,
    // whatever the 30 held frames were.
    world.RunFrames(6);
    EXPECT_NEAR(game->time(), 0.1f, 1e-4f);
}

TEST_F(AudioTest, PlayOnAwakePlaysOnCreateAndDisablingStops) {
    AudioSource* s = Source(true);
    // The clip is set after creation here, so nothing could play yet.
    EXPECT_FALSE(s->isPlaying());
    // Switching the object off and on runs OnEnable again, this time with the clip in place, so
    // playOnAwake takes effect.
    s->object().SetActive(false);
    s->object().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    world.RunFrames(6);
    // Disabling goes through OnDisable to Stop. The Play that follows is refused with a warning
    // and leaves the state stopped.
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled audio source"));
}

TEST_F(AudioTest, OneShotsAreRecordedWithTheirGainAndHandedToTheOutput) {
    // BeginVoices clears the list, so voices holds the latest frame only, while oneShots gathers
    // each call for the whole test.
    struct FakeOutput : AudioOutput {
        std::vector<AudioVoice> voices;
        std::vector<std::pair<const AudioClip*, float>> oneShots;
        void BeginVoices() override { voices.clear(); }
        void Voice(const AudioVoice& v) override { voices.push_back(v); }
        void PlayOneShot(EntityId, const AudioClip& c, float gain, float) override {
            oneShots.emplace_back(&c, gain);
        }
    } output;
    audio().SetOutput(&output);
    AudioSource* s = Source();
    s->volume = 0.5f;
    auto click = Clip("click", 0.1f);
    // The expected gain is 0.5 volume times 1 listener volume times 0.5 scale, or 0.25, with no
    // mixer involved.
    s->PlayOneShot(click, 0.5f);
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot was called with a null AudioClip"));
    EXPECT_FALSE(s->isPlaying());  // a one-shot leaves the source's own state alone

    // One record, not two: the call with a null clip returned before reaching the service.
    ASSERT_EQ(audio().oneShots().size(), 1u);
    EXPECT_EQ(audio().oneShots()[0].clip, click);
    EXPECT_FLOAT_EQ(audio().oneShots()[0].gain, 0.25f);
    ASSERT_EQ(output.oneShots.size(), 1u);
    EXPECT_FLOAT_EQ(output.oneShots[0].second, 0.25f);

    s->Play();
    // Voices are reported at the end of a frame, so a step is needed before looking at them. The
    // one-shot above arrived without one.
    world.Step();
    ASSERT_EQ(output.voices.size(), 1u);
    EXPECT_EQ(output.voices[0].clip, clip.get());
    EXPECT_FLOAT_EQ(output.voices[0].gain, 0.5f);
    s->Stop();
    world.Step();
    EXPECT_TRUE(output.voices.empty());
    // The output is a local and the world belongs to the fixture, which lives longer, so the
    // service must drop its pointer before this scope ends.
    audio().SetOutput(nullptr);
}

TEST(AudioMixer, ExposedParametersByName) {
    AudioMixer mixer;
    mixer.parameters = {{"MusicVolume", 0.0f}, {"SoundVolume", -6.0f}};
    mixer.groups = {{"Music", "MusicVolume"}, {"Sound", "SoundVolume"}};
    // A value no parameter holds, so a successful read is seen to overwrite it.
    float value = 123.0f;
    EXPECT_TRUE(mixer.GetFloat("SoundVolume", value));
    EXPECT_EQ(value, -6.0f);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
    EXPECT_FALSE(mixer.SetFloat("Nope", 1.0f));
    EXPECT_FALSE(mixer.GetFloat("Nope", value));
    EXPECT_EQ(value, -6.0f);  // untouched by the failed read

    // The -80 dB floor gives exactly 0, where the formula alone would give 0.0001. For -6 dB it
    // gives 10^(-0.3), about 0.501.
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
    EXPECT_NEAR(mixer.GroupGain("Sound"), 0.501f, 1e-3f);
    EXPECT_EQ(mixer.GroupGain("Elsewhere"), 1.0f);
}

TEST(AudioContent, SceneSourceReadsClipAndMixerAssets) {
    CapturingLog log;
    EnsureEngineTypesRegistered();
    // The process id keeps test runs in parallel processes out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("reelcraft-audio-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "assets");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // world reads it.
    std::ofstream(dir / "assets/reel.json")
        << R"({"type": "AudioClip", "fields": {"name": "reel", "length": 2, "synth": "Tone",
              "frequency": 220}})";
    std::ofstream(dir / "assets/mixer.json")
        << R"({"type": "AudioMixer", "fields": {"parameters": [{"name": "MusicVolume", "value": -6}],
              "groups": [{"name": "Music", "volumeParameter": "MusicVolume"}]}})";
    {
        // The inner scope destroys the world before its content folder is removed.
        WorldOptions options;
        options.contentDir = dir;
        World world(std::move(options));
        const Json scene = Json::parse(R"({"objects": [{"id": "m", "name": "Music", "components": [
            {"type": "AudioSource", "fields": {"clip": "assets/reel.json", "loop": true,
             "outputMixer": "assets/mixer.json", "outputGroup": "Music"}}]}]})");
        SceneReadResult result = world.content().ReadDocument(scene, "scenes/audio.json");
        ASSERT_TRUE(result.ok) << result.error;
        // Reading fills in the fields before the objects wake, so playOnAwake finds its clip here,
        // unlike in the tests that build sources in code.
        world.WakeStaged(result.roots);
        AudioSource* s = world.FindByPath("Music")->GetComponent<AudioSource>();
        ASSERT_TRUE(s->clip);
        EXPECT_EQ(s->clip->synth, AudioSynth::Tone);
        EXPECT_TRUE(s->isPlaying());  // playOnAwake by default
        EXPECT_NEAR(s->outputGain(), 0.501f, 1e-3f);
        std::string error;
        // Reaches Pause by the name given in Describe, which checks the registered operation and
        // not just the method.
        ASSERT_TRUE(CallOperation(*s, "Pause", Json(), error)) << error;
        EXPECT_TRUE(s->isPaused());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
