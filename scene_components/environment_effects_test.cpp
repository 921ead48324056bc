// The environment and visual effect components on hand-built objects. Frames of 0.25 s keep the
// game time exact, so each expected value is a hand calculation at a known time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/type_registration.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/progress_keys.h"
#include "scene_components/auto_climate.h"
#include "scene_components/blend_shape_controller.h"
#include "scene_components/color_blinker.h"
#include "scene_components/effects_container.h"
#include "scene_components/emission.h"
#include "scene_components/flasher.h"
#include "scene_components/fog_controller.h"
#include "scene_components/offset_material.h"
#include "scene_components/random_texture.h"
#include "scene_components/scary_fx.h"

namespace {

using engine::Color;

// A power of two, so adding up frames of this length leaves no rounding error in a float over the
// short times used here.
constexpr float kQuarter = 0.25f;

// Sources stop at the end of their clip: these last longer than any test.
std::shared_ptr<engine::AudioClip> LongClip() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = 60;
    return clip;
}

// Compares channel by channel with a tolerance, because blended colours carry rounding; `what`
// names the check in a failure message.
void ExpectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

// Registers the component types before each test and gives it a fresh world. Tests that loop over
// cases mostly build a local world for each case instead, so that no state carries over from one
// to the next.
class EnvironmentEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { app::EnsureTypesRegistered(); }

    // Stands for an authored asset. The tests keep the pointer after handing it to a renderer, so
    // they can tell whether a component wrote to the asset or to the renderer's own copy.
    std::shared_ptr<engine::Material> SharedMaterial(Color c) {
        auto m = std::make_shared<engine::Material>();
        m->color = c;
        return m;
    }

    engine::World world;
};

// The environment number picks the variant to show, and 7 lies past the four variants, so none is
// expected. A stored music value of 1 is expected to start the soundscape and 0 to stop it; 2
// appears twice, once playing and once silent, to show that it leaves the state as it was.
TEST_F(EnvironmentEffectsTest, FogControllerSetsLinearFogShowsItsVariantAndFollowsTheMusicSwitch) {
    struct Case {
        int environment;
        int music;           // the stored "Music"
        int shown;           // the variant expected active, -1 for none
        bool playingBefore;  // the soundscape's state before the map starts
        bool playingAfter;
    };
    for (const Case c :
         {Case{2, 1, 2, false, true}, Case{3, 0, 3, true, false}, Case{0, 2, 0, true, true},
          Case{1, 2, 1, false, false}, Case{7, 1, -1, false, true}}) {
        // Joins both inputs into one number for failure messages: environment 2 with music 1 reads
        // 21.
        SCOPED_TRACE(c.environment * 10 + c.music);
        engine::World w;
        w.settings().SetInt(ProgressKeys::kMusic, c.music);
        // The soundscape first, so it plays or rests before the map starts.
        auto* bgm = w.CreateObject("Soundscape")->AddComponent<engine::AudioSource>();
        bgm->clip = LongClip();
        w.Step(kQuarter);
        // Sets the state explicitly either way, so the case does not depend on whether a source
        // plays by itself on waking.
        if (c.playingBefore)
            bgm->Play();
        else
            bgm->Stop();
        engine::Object* map = w.CreateObject("Map");
        auto* fog = map->AddComponent<FogController>();
        std::vector<engine::Object*> variants;
        for (int i = 0; i < 4; ++i) {
            variants.push_back(w.CreateObject("Variant", map));
            // Hidden beforehand, so a variant found active after the step was shown by the
            // component.
            variants.back()->SetActive(false);
            fog->Env_.push_back(variants.back());
        }
        auto waves = LongClip();
        fog->BGM = bgm;
        fog->SuggestedBgm = waves;
        fog->fogStartDistance = 12;
        fog->fogEndDistance = 85;
        fog->fogColor = {0.3f, 0.4f, 0.5f, 1};
        fog->environment = static_cast<EnvironmentType>(c.environment);
        w.Step(kQuarter);

        const engine::RenderSettingsValues& look = engine::RenderSettings::Of(w);
        EXPECT_TRUE(look.fog);
        EXPECT_EQ(look.fogMode, engine::FogMode::Linear);
        EXPECT_EQ(look.fogStartDistance, 12);
        EXPECT_EQ(look.fogEndDistance, 85);
        EXPECT_EQ(look.fogColor, Color(0.3f, 0.4f, 0.5f, 1));
        // With `shown` at -1 the comparison is false for each index, so all four variants are
        // expected to stay hidden.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(variants[i]->activeSelf(), i == c.shown) << i;
        // The clip is expected to be replaced in every case, even where the music stays silent.
        EXPECT_EQ(bgm->clip, waves);
        EXPECT_EQ(bgm->isPlaying(), c.playingAfter);
    }
}

// Runs once with fog and once without. The sky is expected in both runs, so the switch must govern
// the fog alone.
TEST_F(EnvironmentEffectsTest, AutoClimateSetsTheSkyAndExponentialFogOnlyWhenAsked) {
    auto dusk = SharedMaterial({0.9f, 0.5f, 0.4f, 1});
    for (const bool withFog : {true, false}) {
        SCOPED_TRACE(withFog);
        engine::World w;
        auto* climate = w.CreateObject("Climate")->AddComponent<AutoClimate>();
        climate->SkyBox = dusk;
        climate->Fog = withFog;
        climate->FogClr = {0.35f, 0.25f, 0.3f, 1};
        climate->FogValue = 0.035f;
        w.Step(kQuarter);
        const engine::RenderSettingsValues& look = engine::RenderSettings::Of(w);
        EXPECT_EQ(look.skybox, dusk);
        EXPECT_EQ(look.fog, withFog);
        // The remaining fog values are checked only when fog was asked for; without it the test
        // makes no demand on them.
        if (!withFog) continue;
        EXPECT_EQ(look.fogMode, engine::FogMode::Exponential);
        EXPECT_EQ(look.fogColor, Color(0.35f, 0.25f, 0.3f, 1));
        EXPECT_EQ(look.fogDensity, 0.035f);
    }
}

// Three times t climbs from 0 to 3 and falls back to 0 over 2 s. At t = 1 it is 3, clamped to 1;
// at t = 1.9 it is 5.7, folded to 0.3; at t = 2.25 it is 6.75, past the full period of 6, so it
// reads 0.75 on the next climb.
TEST_F(EnvironmentEffectsTest, EmissionLevelIsATriangleWaveOfTwoSecondsClampedToOne) {
    struct Case {
        float t, level;  // 3t folded between 0 and 3, then clamped
    };
    for (const Case c : {Case{0, 0}, Case{1.0f / 6, 0.5f}, Case{0.5f, 1}, Case{1, 1},
                         Case{1.8f, 0.6f}, Case{1.9f, 0.3f}, Case{2, 0}, Case{2.25f, 0.75f}})
        EXPECT_NEAR(Emission::Level(c.t), c.level, 1e-4f) << c.t;
}

// Uses a lamp whose second material pulses, and a skinned object whose index is out of range. The
// first shows the timing and that the neighbouring material is spared, the second that a wrong
// index is harmless to the material there is.
TEST_F(EnvironmentEffectsTest, EmissionPulsesTheChosenMaterialOnceASecondFromOneSecondOn) {
    engine::Object* lamp = world.CreateObject("Lamp");
    auto* renderer = lamp->AddComponent<engine::MeshRenderer>();
    auto glass = SharedMaterial(Color::White());
    auto bulb = SharedMaterial(Color::White());
    renderer->SetMaterials({glass, bulb});
    auto* pulse = lamp->AddComponent<Emission>();
    pulse->meshType = MeshType::Mesh;
    pulse->MaterialNum = 1;
    engine::Object* skinned = world.CreateObject("Skinned");
    auto* skin = skinned->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetMaterial(SharedMaterial(Color::White()));
    auto* skinPulse = skinned->AddComponent<Emission>();
    skinPulse->meshType = MeshType::skinMesh;
    skinPulse->MaterialNum = 3;  // past its one material: nothing happens

    // Fetches the renderer's own material anew at each call, so each check sees the current value.
    const auto emission = [&] { return renderer->ownMaterials()[1]->GetColor("_EmissionColor"); };
    world.Step(kQuarter);  // t = 0.25: started, the first pulse is due 1 s later
    world.RunFrames(3, kQuarter);
    EXPECT_FALSE(renderer->ownMaterials()[1]->HasProperty("_EmissionColor")) << "at 1.0 s";
    world.Step(kQuarter);  // t = 1.25: the pulse at 3.75 folds to 2.25, clamped to 1
    ExpectColor(emission(), Color(1, 1, 1, 1), "first pulse");
    world.RunFrames(4, kQuarter);  // t = 2.25: 6.75 folds to 0.75
    ExpectColor(emission(), Color(0.75f, 0.75f, 0.75f, 1), "second pulse");
    // The next pulse is due at 3.25 s. A level computed at 3.0 s would be 1, so finding 0.75 here
    // shows that the colour is written only on pulses and not each frame.
    world.RunFrames(3, kQuarter);  // t = 3.0, between pulses
    ExpectColor(emission(), Color(0.75f, 0.75f, 0.75f, 1), "held until the next");
    EXPECT_FALSE(renderer->ownMaterials()[0]->HasProperty("_EmissionColor"));
    EXPECT_FALSE(glass->HasProperty("_EmissionColor") || bulb->HasProperty("_EmissionColor"))
        << "the shared assets stay as authored";
    EXPECT_FALSE(skin->ownMaterials()[0]->HasProperty("_EmissionColor"));
}

// Puts a mesh, a light, a canvas group and an image on one object and a text on its child, with a
// flasher on both objects. The factor is time x speed folded between 0 and 1: speed 2 for 0.75 s
// gives 1.5, which folds to 0.5, and speed 0 stays at the first end.
TEST_F(EnvironmentEffectsTest, FlasherPulsesEveryPartItsObjectCarries) {
    const Color from{1, 0.2f, 0, 1}, to{0.2f, 0.2f, 1, 0.5f};
    struct Case {
        float speed;
        int frames;  // of 0.25 s
        float f;     // time x speed folded between 0 and 1
    };
    for (const Case c :
         {Case{0, 6, 0}, Case{0.5f, 3, 0.375f}, Case{0.5f, 12, 0.5f}, Case{2, 3, 0.5f}}) {
        SCOPED_TRACE(c.speed * 100 + c.frames);
        engine::World w;
        engine::Object* alarm = w.CreateObject("Alarm");
        auto* mesh = alarm->AddComponent<engine::MeshRenderer>();
        auto* light = alarm->AddComponent<engine::Light>();
        auto* group = alarm->AddComponent<engine::CanvasGroup>();
        auto* image = alarm->AddComponent<engine::Image>();
        engine::Object* label = w.CreateObject("Label", alarm);
        auto* text = label->AddComponent<engine::Text>();
        for (engine::Object* o : {alarm, label}) {
            auto* f = o->AddComponent<flasher>();
            f->speed = c.speed;
            f->col1 = from;
            f->col2 = to;
        }
        w.RunFrames(c.frames, kQuarter);
        // For f = 0.375 the blend is red 1 - 0.8 x 0.375 = 0.7, green 0.2, blue 0.375 and alpha
        // 0.8125.
        const Color blend = from + (to - from) * c.f;
        ExpectColor(image->color, blend, "image");
        ExpectColor(text->color, blend, "text on its own object");
        // The mesh is expected to ignore `col1` and `col2` and run from red to white. The light
        // runs from 0 to 0.5 and the group's alpha from 0.4 to 1, so neither of these uses the
        // colours either.
        ExpectColor(mesh->material()->color, Color(1, c.f, c.f, 1), "mesh, red to white");
        EXPECT_NEAR(light->intensity, 0.5f * c.f, 1e-5f);
        EXPECT_NEAR(group->alpha, 0.4f + 0.6f * c.f, 1e-5f);
    }
}

// Follows one blinker through a fade up, a fade down and half of the next, then adds two more to
// the same running world: one that starts late and one with no fade length.
TEST_F(EnvironmentEffectsTest, ColorBlinkerFadesGreyToWhiteInOneSecondAndBack) {
    engine::Object* tip = world.CreateObject("Tip");
    auto shared = SharedMaterial(Color::Red());
    tip->AddComponent<engine::MeshRenderer>()->SetMaterial(shared);
    tip->AddComponent<ColorBlinker>();
    const auto grey = [&] {
        // One channel is enough here, since the default colours are greys with equal red, green
        // and blue.
        return tip->GetComponent<engine::MeshRenderer>()->material()->color.r;
    };
    struct Step {
        int frames;
        float level;  // of every channel but alpha
    };
    // 0.5 + 0.5 r on the way up, 1 - 0.5 r on the way down, r = a quarter per frame.
    for (const Step s : {Step{1, 0.625f}, Step{1, 0.75f}, Step{2, 1}, Step{1, 0.875f},
                         Step{3, 0.5f}, Step{2, 0.75f}}) {
        // The fade turns at 1.0 s and 2.0 s. At 1.25 s the way down is a quarter done, 1 - 0.5 x
        // 0.25 = 0.875, and at 2.5 s the second way up is half done, 0.75.
        world.RunFrames(s.frames, kQuarter);
        EXPECT_NEAR(grey(), s.level, 1e-5f) << world.time().Now();
    }
    EXPECT_EQ(shared->color, Color::Red()) << "the shared asset is not touched";

    // One created at 2.5 s, with 1 s fades, is already at its end colour and turns round.
    engine::Object* late = world.CreateObject("Late");
    auto* lateRenderer = late->AddComponent<engine::MeshRenderer>();
    auto* blinker = late->AddComponent<ColorBlinker>();
    // Set before the next step, because `OnStart` copies both colours into the ends of the fade.
    blinker->Color1 = Color::Black();
    blinker->Color2 = Color::Blue();
    // The last change time is still 0, so 2.75 s have passed for a fade of 1 s and the share
    // clamps to 1. The colours then swap, and the way back is timed from 2.75 s.
    world.Step(kQuarter);  // t = 2.75
    ExpectColor(lateRenderer->material()->color, Color::Blue(), "late start");
    world.Step(kQuarter);  // t = 3.0, a quarter into the fade back
    ExpectColor(lateRenderer->material()->color, Color(0, 0, 0.75f, 1), "late, fading back");

    // No fade length: always at the end, so the colours swap each frame.
    engine::Object* snap = world.CreateObject("Snap");
    auto* snapRenderer = snap->AddComponent<engine::MeshRenderer>();
    auto* snapper = snap->AddComponent<ColorBlinker>();
    snapper->FadeDuration = 0;
    snapper->Color1 = Color::Green();
    snapper->Color2 = Color::Yellow();
    world.Step(kQuarter);
    ExpectColor(snapRenderer->material()->color, Color::Yellow(), "first frame");
    world.Step(kQuarter);
    ExpectColor(snapRenderer->material()->color, Color::Green(), "second frame");
}

// Checks three things: how far the texture moves per physics step, that the authored material is
// left alone, and that a paused world stops the scrolling.
TEST_F(EnvironmentEffectsTest, OffsetMaterialScrollsItsOwnCopyPerPhysicsStep) {
    engine::Object* water = world.CreateObject("Water");
    auto shared = SharedMaterial(Color::Blue());
    auto* renderer = water->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(shared);
    water->AddComponent<OffsetMaterial>();
    world.time().fixedDeltaTime = 0.02f;
    world.RunFrames(50, 0.02f);  // one physics step a frame
    const float u = renderer->sharedMaterial()->mainTextureOffset.x;
    // Fifty steps of 0.00025 make 0.0125. The tolerance allows for the rounding that repeated
    // float addition builds up.
    EXPECT_NEAR(u, 50 * 0.00025f, 1e-5f);
    EXPECT_EQ(renderer->sharedMaterial()->mainTextureOffset.y, 0);
    // The asset still has no offset, so the one read above belongs to a copy that the renderer now
    // uses.
    EXPECT_EQ(shared->mainTextureOffset, engine::Vector2(0, 0));
    world.time().timeScale = 0;
    world.RunFrames(10, 0.02f);
    EXPECT_EQ(renderer->sharedMaterial()->mainTextureOffset.x, u) << "no steps while paused";
}

TEST_F(EnvironmentEffectsTest, RandomTextureDrawsOneOfItsTexturesOrKeepsTheOwn) {
    auto own = std::make_shared<engine::Texture>();
    std::vector<std::shared_ptr<engine::Texture>> jackets;
    for (int i = 0; i < 3; ++i) jackets.push_back(std::make_shared<engine::Texture>());
    struct Case {
        float draw;  // the scripted unit value: floor(3 u) picks the texture
        int pick;    // -1: no textures, the own one stays
    };
    for (const Case c : {Case{0.1f, 0}, Case{0.5f, 1}, Case{0.99f, 2}, Case{0.5f, -1}}) {
        SCOPED_TRACE(c.pick);
        engine::World w;
        // Scripted before the step, since the component makes its draw during it.
        w.random().Script({c.draw});
        engine::Object* angler = w.CreateObject("Jacket");
        auto* renderer = angler->AddComponent<engine::MeshRenderer>();
        auto cloth = SharedMaterial(Color::White());
        cloth->mainTexture = own;
        renderer->SetMaterial(cloth);
        auto* random = angler->AddComponent<RandomTexture>();
        if (c.pick >= 0) random->textures = jackets;
        w.Step(kQuarter);
        EXPECT_EQ(renderer->sharedMaterial()->mainTexture, c.pick >= 0 ? jackets[c.pick] : own);
        EXPECT_EQ(cloth->mainTexture, own) << "the shared asset keeps its texture";
    }
}

// The weight is the sine moved from -1..1 to 0..1 and stretched over the 50 between the bounds.
// Phase 0.5 gives about 47.0, phase 2 about 57.7 and phase 4, where the sine is negative, about
// 16.1.
TEST_F(EnvironmentEffectsTest, BlendShapeControllerFollowsTheSineBetweenItsBounds) {
    engine::Object* fish = world.CreateObject("Gills");
    auto* skin = fish->AddComponent<engine::SkinnedMeshRenderer>();
    auto* gills = fish->AddComponent<BlendShapeController>();
    gills->blendShapeIndex = 2;
    gills->speed = 2;
    gills->minValue = 10;
    gills->maxValue = 60;
    // Its routine starts with the first frame and adds each frame's time x 2 to the phase.
    struct Step {
        int frames;
        float phase;
    };
    for (const Step s : {Step{1, 0.5f}, Step{3, 2.0f}, Step{4, 4.0f}}) {
        world.RunFrames(s.frames, kQuarter);
        const float want = 10 + (std::sin(s.phase) + 1) / 2 * 50;
        EXPECT_NEAR(skin->GetBlendShapeWeight(2), want, 1e-3f) << s.phase;
        // Another shape's weight must stay 0, so only the chosen index is driven.
        EXPECT_EQ(skin->GetBlendShapeWeight(0), 0);
    }
    engine::Json phase;
    std::string error;
    // Reads the phase by its registered name, which checks the registration along with the sum: 8
    // frames x 0.25 s x 2 = 4.
    ASSERT_TRUE(engine::ReadField(*gills, "time", phase, error)) << error;
    EXPECT_NEAR(phase.get<float>(), 4.0f, 1e-5f);
}

// Builds a haunted spot with its effects, sends visitors into it and counts what plays. `Build`
// must come first, as it sets the `scary` pointer that the other helpers use.
class ScaryFxTest : public EnvironmentEffectsTest {
protected:
    // The number of children under the container and the number of listed entries are set apart,
    // so they can disagree. With 3 and 1, three effects sit under the container and one is listed;
    // with 1 and 3, all three are listed but only the first is a child.
    void Build(int children, int entries) {
        // Spots and visitors apart, so only the calls below reach a trigger.
        engine::Object* spot = world.CreateObject("HauntedSpot");
        spot->transform().SetPosition({100.0f * static_cast<float>(++spots), 0, 0});
        spot->AddComponent<engine::BoxCollider>()->isTrigger = true;
        scary = spot->AddComponent<ScaryFX>();
        engine::Object* container = world.CreateObject("FxContainer");
        scary->FxContainer = container;
        // Effects past the container's children sit elsewhere; past the entries, unlisted.
        for (int i = 0; i < std::max(children, entries); ++i) {
            engine::Object* fx = world.CreateObject("Fx", i < children ? container : nullptr);
            auto* particles = fx->AddComponent<engine::ParticleSystem>();
            auto* sound = fx->AddComponent<engine::AudioSource>();
            sound->clip = LongClip();
            if (i < entries) scary->fx_class.push_back({particles, sound});
        }
        world.settings().SetInt(ProgressKeys::kVibration, 0);  // off: the scare vibrates anyway
        world.Step(kQuarter);
        StopAll();  // whatever played on waking
    }
    // Makes a new visitor with its own silent source and calls the trigger handler directly,
    // without waiting for physics. A caller that wants to check the visitor's sound passes `sound`
    // to receive that source.
    void Enter(const char* tag, engine::AudioSource** sound = nullptr) {
        engine::Object* visitor = world.CreateObject("Visitor");
        visitor->transform().SetPosition({0, -100.0f * static_cast<float>(++visitors), 0});
        visitor->SetTag(tag);
        auto* own = visitor->AddComponent<engine::AudioSource>();
        own->clip = LongClip();
        own->Stop();
        if (sound) *sound = own;
        scary->OnTriggerEnter(*visitor->AddComponent<engine::BoxCollider>());
    }
    // Counts particles and sound separately, so one effect playing in full adds 2.
    int Playing() const {
        int n = 0;
        for (const FX_Class& fx : scary->fx_class)
            n += (fx.FX->isPlaying() ? 1 : 0) + (fx.audioSource->isPlaying() ? 1 : 0);
        return n;
    }
    void StopAll() {
        for (const FX_Class& fx : scary->fx_class) {
            fx.FX->Stop();
            fx.audioSource->Stop();
        }
    }
    ScaryFX* scary = nullptr;
    // These counters give each spot and visitor a place of its own, even when one test builds
    // several spots in the same world.
    int spots = 0;
    int visitors = 0;
};

// Takes three ghosts through the same spot: one that triggers, one that comes within the quiet
// time and one that comes when it has just ended.
TEST_F(ScaryFxTest, AGhostPlaysOneEffectWithAVibrationAndNothingMoreForFiveSeconds) {
    Build(3, 3);
    world.random().Script({0.7f});  // floor(3 x 0.7): the third effect
    Enter("Ghoost");
    EXPECT_EQ(scary->RandomNum, 2);
    EXPECT_TRUE(scary->fx_class[2].FX->isPlaying());
    EXPECT_TRUE(scary->fx_class[2].audioSource->isPlaying());
    EXPECT_EQ(Playing(), 2);
    EXPECT_EQ(world.platform().vibrationCount(), 1);
    EXPECT_TRUE(scary->Isplaying);

    // Silences the first scare, so a count of 0 after the second ghost shows that it started
    // nothing.
    StopAll();
    world.RunFrames(19, kQuarter);  // 4.75 s on: still within the quiet time
    Enter("Ghoost");
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(world.platform().vibrationCount(), 1);
    // The twentieth quarter-second frame completes the 5 s, and the flag is expected to be down by
    // then.
    world.Step(kQuarter);  // 5 s after the first
    EXPECT_FALSE(scary->Isplaying);
    world.random().Script({0.1f});
    Enter("Ghoost");
    EXPECT_EQ(scary->RandomNum, 0);
    EXPECT_EQ(Playing(), 2);
    EXPECT_EQ(world.platform().vibrationCount(), 2);
}

// The branch's sound comes from the visitor and not from the spot's effects, so their count stays
// 0, and neither visitor causes a vibration.
TEST_F(ScaryFxTest, ABranchCreaksWithItsOwnSoundAndOtherTagsDoNothing) {
    Build(2, 2);
    engine::AudioSource* creak = nullptr;
    Enter("ScarySFX", &creak);
    EXPECT_TRUE(creak->isPlaying());
    // Replaces `creak` with the new visitor's source, so the next check is about the player and
    // not the branch.
    Enter("Player", &creak);
    EXPECT_FALSE(creak->isPlaying());
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(world.platform().vibrationCount(), 0);
}

// The draw must range over the smaller of the two counts. With 3 children and 1 entry, 0.9 gives
// floor(1 x 0.9) = 0, whereas a draw over 3 would give 2, past the only entry. When either count
// is 0 there is nothing to draw, so no vibration and no quiet time are expected.
TEST_F(ScaryFxTest, TheDrawCoversOnlyEffectsThatAreBothChildAndEntry) {
    struct Case {
        int children, entries;
        float draw;
        int played;  // -1: nothing at all
    };
    for (const Case c :
         {Case{3, 1, 0.9f, 0}, Case{1, 3, 0.9f, 0}, Case{0, 2, 0.5f, -1}, Case{2, 0, 0.5f, -1}}) {
        SCOPED_TRACE(c.children * 10 + c.entries);
        Build(c.children, c.entries);  // a spot of its own
        // The cases share one world and its vibration count keeps growing, so each case checks the
        // difference.
        const int vibrations = world.platform().vibrationCount();
        world.random().Script({c.draw});
        Enter("Ghoost");
        EXPECT_EQ(Playing(), c.played < 0 ? 0 : 2);
        EXPECT_EQ(world.platform().vibrationCount() - vibrations, c.played < 0 ? 0 : 1);
        EXPECT_EQ(scary->Isplaying, c.played >= 0);
        // Without an effect to play, the drawn number is not checked.
        if (c.played >= 0) {
            EXPECT_EQ(scary->RandomNum, c.played);
        }
    }
}

// Follows the container from creation to destruction: the shared instance is there before the
// first step, a call by name spawns the effect, and the instance is empty at the end.
TEST_F(EnvironmentEffectsTest, EffectsContainerDropsItsEffectWhereTheEventSays) {
    engine::Object* holder = world.CreateObject("Effects");
    auto* effects = holder->AddComponent<EffectsContainer>();
    EXPECT_EQ(EffectsContainer::instance.Get(), effects) << "set on creation";
    // The template carries its parsed content with it: one object named Splash with a particle
    // system, which the test later looks up by that name.
    effects->DropedEffect = engine::Template{
        "templates/splash.json",
        std::make_shared<const engine::Json>(engine::Json::parse(
            R"({"objects": [{"name": "Splash", "components": [{"type": "ParticleSystem"}]}]})"))};
    world.Step(kQuarter);
    // As a bound event calls it: one array read as the place and the rotation in degrees.
    std::string error;
    // Goes through the registered name and JSON arguments, so the registration and the conversion
    // of both arguments are checked as well as the method.
    ASSERT_TRUE(engine::CallOperation(*effects, "DroppedFx",
                                      engine::Json::parse("[[4, 0.5, -2], [0, 90, 0]]"), error))
        << error;
    engine::Object* splash = world.FindByPath("Splash");
    ASSERT_NE(splash, nullptr);
    // The length of the difference puts all three coordinates into one check.
    EXPECT_NEAR((splash->transform().position() - engine::Vector3(4, 0.5f, -2)).Length(), 0, 1e-5f);
    EXPECT_NEAR(splash->transform().eulerAngles().y, 90, 1e-3f);
    world.Destroy(holder);
    world.Step(kQuarter);
    EXPECT_EQ(EffectsContainer::instance.Get(), nullptr);
}

}  // namespace
