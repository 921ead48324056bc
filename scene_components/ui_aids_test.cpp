// The interface aids on hand-built objects: the tap fade's cycle, the image mover's placement and
// glide, the typer, the model fades, the pop and the multiplier pointer's zones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/type_registration.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scene_components/image_fade_controller.h"
#include "scene_components/image_mover.h"
#include "scene_components/material_alpha.h"
#include "scene_components/moving_pointer.h"
#include "scene_components/scale_on_enable.h"
#include "scene_components/set_alpha.h"
#include "scene_components/text_typer.h"
#include "scene_components/xvalue.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class UiAidsTest : public ::testing::Test {
protected:
    UiAidsTest() { app::EnsureTypesRegistered(); }

    engine::CapturingLog log;
    engine::World world;
    engine::Object* canvas = nullptr;

    void SetUp() override {
        world.platform().screenWidth = 1280;
        world.platform().screenHeight = 720;
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    engine::RectTransform* Box(const char* name, engine::Vector2 at, engine::Vector2 size) {
        engine::Object* o = world.CreateObject(name, canvas);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        return rect;
    }
    void Tap() {
        world.input().SetTouches({{0, {100, 100}, {}, engine::TouchPhase::Began}});
        world.Step(kDt);
        world.input().SetTouches({{0, {100, 100}, {}, engine::TouchPhase::Ended}});
    }
    void Frames(int count) { world.RunFrames(count, kDt); }
};

// 0.5 s in, 1.5 s held, 0.5 s out: at 60 frames a second the fades take 30 frames each.
TEST_F(UiAidsTest, ATapFadesTheGroupInHoldsItAndFadesItOutAndASecondTapWaitsForTheEnd) {
    engine::RectTransform* card = Box("Card", {0, 0}, {200, 80});
    auto* group = card->object().AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    auto* fader = world.CreateObject("Fader")->AddComponent<ImageFadeController>();
    fader->imageCanvasGroup = group;
    fader->fadeDuration = 0.5f;
    fader->delayBeforeFadeOut = 1.5f;
    world.Step(kDt);
    EXPECT_EQ(group->alpha, 0) << "nothing before a tap";

    Tap();  // frame 1 of the fade in
    EXPECT_NEAR(group->alpha, 1.0f / 30, 1e-4f);
    Frames(28);
    EXPECT_NEAR(group->alpha, 29.0f / 30, 1e-4f);
    Frames(1);
    EXPECT_NEAR(group->alpha, 1, 1e-6f);
    Tap();  // frame 31, during the hold: ignored, no restart from 0
    EXPECT_EQ(group->alpha, 1);
    // The hold ends 2 s after the tap (0.5 + 1.5, plus the frame each fade takes to finish), then
    // 30 frames down: still 1 at frame 118, halfway about frame 137, 0 by frame 155.
    Frames(87);
    EXPECT_EQ(group->alpha, 1);
    Frames(19);
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 0.7f);
    Frames(18);
    EXPECT_EQ(group->alpha, 0);
    // The cycle over, a new tap starts another.
    Tap();
    EXPECT_NEAR(group->alpha, 1.0f / 30, 1e-4f);
}

TEST_F(UiAidsTest, TheImageMoverPlacesTheImageOnTheDrawnAnchorOrLogsWhatIsMissing) {
    engine::RectTransform* a = Box("A", {-300, 100}, {50, 50});
    engine::RectTransform* b = Box("B", {0, -100}, {50, 50});
    engine::RectTransform* c = Box("C", {250, 200}, {50, 50});
    engine::RectTransform* sticker = Box("Sticker", {10, 20}, {40, 20});
    auto* image = sticker->object().AddComponent<engine::Image>();
    struct Case {
        const char* name;
        std::vector<engine::RectTransform*> anchors;
        bool withImage;
        float draw;                    // the scripted unit draw
        engine::RectTransform* lands;  // null: stays put with the error
    };
    // Range(0, 3) takes floor(u * 3): 0.5 picks the middle anchor, 0.99 the last.
    const Case cases[] = {{"middle", {a, b, c}, true, 0.5f, b},
                          {"last", {a, b, c}, true, 0.99f, c},
                          {"no anchors", {}, true, 0.5f, nullptr},
                          {"no image", {a, b}, false, 0.5f, nullptr}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log.Clear();
        sticker->anchoredPosition = {10, 20};
        world.random().Script({k.draw});
        engine::Object* o = world.CreateObject("Mover");
        o->SetActive(false);
        auto* mover = o->AddComponent<ImageMover>();
        for (engine::RectTransform* anchor : k.anchors) mover->positionsArray.emplace_back(anchor);
        if (k.withImage) mover->imageToMove = image;
        o->SetActive(true);  // created now
        if (!k.lands) {
            EXPECT_EQ(
                log.Count(engine::LogLevel::Error, "Positions array or imageToMove is not set."),
                1);
            EXPECT_EQ(sticker->anchoredPosition, (engine::Vector2{10, 20}));
            continue;
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Positions array or imageToMove is not set."),
                  0);
        EXPECT_NEAR((sticker->screenPosition() - k.lands->screenPosition()).Length(), 0, 1e-3f);
    }
}

TEST_F(UiAidsTest, TheMoversGlideSwingsToAndFroOrStaysOnItsOnlyAnchor) {
    engine::RectTransform* sticker = Box("Sticker", {0, 0}, {40, 20});
    auto* image = sticker->object().AddComponent<engine::Image>();
    std::vector<engine::RectTransform*> anchors = {
        Box("A", {-200, 0}, {10, 10}), Box("B", {0, 0}, {10, 10}), Box("C", {200, 0}, {10, 10})};
    struct Case {
        const char* name;
        int anchorCount;
        std::vector<int> visits;  // the anchors aimed at, from the first one
    };
    // Ping-pong turns at both ends: past the last to length - 2, below 0 to 1.
    for (const Case& k : {Case{"three", 3, {0, 1, 2, 1, 0, 1, 2}}, Case{"one", 1, {0, 0, 0}}}) {
        SCOPED_TRACE(k.name);
        world.random().Script({0.0f});  // the first anchor
        engine::Object* o = world.CreateObject("Mover");
        o->SetActive(false);
        auto* mover = o->AddComponent<ImageMover>();
        for (int i = 0; i < k.anchorCount; ++i) mover->positionsArray.emplace_back(anchors[i]);
        mover->imageToMove = image;
        mover->isPingPong = true;
        mover->moveSpeed = 3000;  // 50 px a frame: 4 frames from one anchor to the next
        o->SetActive(true);
        std::vector<int> visits = {mover->currentIndex()};  // where it was placed
        mover->StartRoutine(mover->MoveImage());
        if (mover->currentIndex() != visits.back()) visits.push_back(mover->currentIndex());
        for (int frame = 0; frame < 400 && visits.size() < k.visits.size(); ++frame) {
            world.Step(kDt);
            if (k.anchorCount == 1 ? frame % 20 == 19 : mover->currentIndex() != visits.back())
                visits.push_back(mover->currentIndex());
        }
        EXPECT_EQ(visits, k.visits);
        if (k.anchorCount == 1) {
            EXPECT_NEAR((sticker->screenPosition() - anchors[0]->screenPosition()).Length(), 0,
                        1e-3f);
        }
        world.Destroy(o);
        world.Step(kDt);
    }
}

TEST_F(UiAidsTest, TheTyperAddsOneCharacterPerPauseAndPlaysNoSound) {
    engine::Object* o = world.CreateObject("Line", canvas);
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>();
    auto* text = o->AddComponent<engine::Text>();
    text->SetText("placeholder");
    auto* source = o->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = std::make_shared<engine::AudioClip>();
    source->clip->length = 0.05f;
    auto* typer = o->AddComponent<TextTyper>();
    typer->letterPause = 0.25f;  // 15 frames
    typer->objective_text = "Pike!";
    o->SetActive(true);
    world.Step(kDt);  // its first frame: the first character at once
    EXPECT_EQ(text->text(), "P");
    EXPECT_EQ(typer->sound.Get(), source);
    std::vector<int> grewAt;  // frames after the first at which a character came
    for (int frame = 1; frame <= 90; ++frame) {
        const size_t before = text->text().size();
        world.Step(kDt);
        if (text->text().size() != before) grewAt.push_back(frame);
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_EQ(text->text(), "Pike!");
    ASSERT_EQ(grewAt.size(), 4u);
    for (size_t i = 1; i < grewAt.size(); ++i) EXPECT_EQ(grewAt[i] - grewAt[i - 1], 15);
    EXPECT_NEAR(grewAt[0], 15, 1);
}

struct Model {
    engine::Object* root = nullptr;
    std::vector<engine::MeshRenderer*> renderers;
};

// A root with `children` children, each with a mesh renderer, and `nested` more renderers below
// the first child, all on one shared material.
Model BuildModel(engine::World& world, int children, int nested,
                 const std::shared_ptr<engine::Material>& shared) {
    Model m;
    m.root = world.CreateObject("Model");
    m.root->SetActive(false);
    for (int i = 0; i < children; ++i)
        m.renderers.push_back(
            world.CreateObject("Child", m.root)->AddComponent<engine::MeshRenderer>());
    for (int i = 0; i < nested; ++i)
        m.renderers.push_back(
            world.CreateObject("Inner", m.root->GetChild(0))->AddComponent<engine::MeshRenderer>());
    for (auto* r : m.renderers) r->SetMaterial(shared);
    return m;
}

TEST_F(UiAidsTest, SetAlphaFadesEveryRendererAtAFifthPerSecondOnItsOwnMaterial) {
    auto shared = std::make_shared<engine::Material>();
    shared->color = {0.9f, 0.9f, 0.9f, 1};
    engine::Object* bystander = world.CreateObject("Bystander");
    auto* other = bystander->AddComponent<engine::MeshRenderer>();
    other->SetMaterial(shared);

    struct Case {
        const char* name;
        FadeType fade;
        float start;
        int children, nested;
        int seconds;
        float expected;  // start -/+ 0.2 per second, stopping once past the bound
    };
    const Case cases[] = {
        {"fade out, one renderer per child", FadeType::FadeOut, 0.9f, 3, 0, 2, 0.5f},
        {"fade in from 0.5 reaches 1 after 2.5 s and stays", FadeType::FadeIn, 0.5f, 2, 0, 4, 1},
        // One child holding three renderers: more renderers than children.
        {"fewer children than renderers", FadeType::FadeOut, 0.8f, 1, 2, 1, 0.6f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Model m = BuildModel(world, k.children, k.nested, shared);
        auto* fade = m.root->AddComponent<SetAlpha>();
        fade->fadeType = k.fade;
        fade->skinType = SkinType::MeshRenderer;
        fade->Offset = k.start;
        fade->Color_RunTime = {0.2f, 0.4f, 0.6f, 1};
        m.root->SetActive(true);
        world.RunSeconds(static_cast<float>(k.seconds), kDt);
        // One frame's step (0.2 / 60) of overshoot at most.
        const float step = 0.2f * kDt;
        EXPECT_NEAR(fade->Offset, k.expected, step + 1e-4f);
        for (auto* r : m.renderers) {
            const engine::Color c = r->sharedMaterial()->color;
            EXPECT_NEAR(c.a, fade->Offset, 1e-6f);
            EXPECT_NEAR(c.g, 0.4f, 1e-6f);
        }
        EXPECT_EQ(other->sharedMaterial()->color.a, 1) << "the shared asset is untouched";
        world.Destroy(m.root);
        world.Step(kDt);
    }
}

TEST_F(UiAidsTest, SetAlphaWithExtraMeshesWritesEveryMaterialOfTheListedRenderers) {
    engine::Object* hull = world.CreateObject("Hull");
    auto* mesh = hull->AddComponent<engine::MeshRenderer>();
    mesh->SetMaterials(
        {std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
    engine::Object* o = world.CreateObject("Boat");
    o->SetActive(false);
    auto* fade = o->AddComponent<SetAlpha>();
    fade->fadeType = FadeType::FadeIn;
    fade->extraMeshes = ExtraMeshes::HaveExtraMeshes;
    fade->customMeshes.push_back({mesh, {}});
    fade->Offset = 0;
    o->SetActive(true);
    world.RunSeconds(1, kDt);
    ASSERT_EQ(fade->customMeshes[0].CustomMeshMaterials.size(), 2u);
    for (const auto& material : mesh->sharedMaterials)
        EXPECT_NEAR(material->color.a, 0.2f, 0.2f * kDt + 1e-4f);
}

TEST_F(UiAidsTest, MaterialAlphaIsHalfTheGameClockAndGrowsPastOne) {
    world.RunSeconds(1, kDt);  // the clock counts from the game's start, not the object's
    engine::Object* wisp = world.CreateObject("Wisp");
    auto shared = std::make_shared<engine::Material>();
    auto* mesh = wisp->AddComponent<engine::SkinnedMeshRenderer>();
    mesh->SetMaterial(shared);
    wisp->AddComponent<MaterialAlpha>();
    world.RunSeconds(2, kDt);
    // 3 s on the clock: alpha 1.5, white; the shared asset keeps its own.
    const engine::Color c = mesh->sharedMaterial()->color;
    EXPECT_NEAR(c.a, 1.5f, 0.5f * kDt + 1e-4f);
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.b, 1);
    EXPECT_EQ(shared->color.a, 1);
}

TEST_F(UiAidsTest, ScaleOnEnablePopsFromZeroAlongElasticInOnceOnly) {
    engine::Object* dialog = world.CreateObject("Dialog");
    dialog->transform().SetLocalScale({2, 2, 2});
    dialog->AddComponent<ScaleOnEnable>();
    world.Step(kDt);  // its start: scale 0, the tween under way
    // Elastic in, -2^(10t - 10) sin((10t - 10.75) 2pi / 3): -0.0055 at t = 0.25 and -0.015625
    // at 0.5 (a linear pop would be at 0.25 and 0.5); a frame early or late moves it by 0.011.
    struct Sample {
        float t, scale;
    };
    float at = kDt;
    for (const Sample s : {Sample{0.25f, -0.0055f}, Sample{0.5f, -0.015625f}, Sample{1.0f, 1}}) {
        world.RunSeconds(s.t - at, kDt);
        at = s.t;
        EXPECT_NEAR(dialog->transform().localScale().x, s.scale, 0.02f) << s.t;
    }
    world.RunSeconds(0.1f, kDt);
    EXPECT_EQ(dialog->transform().localScale(), (engine::Vector3{1, 1, 1}));
    dialog->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    dialog->SetActive(false);
    world.Step(kDt);
    dialog->SetActive(true);
    world.RunSeconds(0.5f, kDt);
    EXPECT_EQ(dialog->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}))
        << "a later enable does not pop again";
}

TEST_F(UiAidsTest, ThePointerTakesTheMultiplierOfImagedZonesWithAValueOnly) {
    auto* pointer = world.CreateObject("Pointer")->AddComponent<MovingPointer>();
    world.Step(kDt);
    EXPECT_EQ(pointer->currentMultiplier, 0);
    struct Zone {
        const char* name;
        bool image;
        int value;  // 0: no Xvalue
        int expected;
    };
    // Each row enters after the last; a zone that does not count leaves the value as it was.
    const Zone zones[] = {{"x3", true, 3, 3},
                          {"bare x5, no image", false, 5, 3},
                          {"image without a value", true, 0, 3},
                          {"x2", true, 2, 2}};
    for (const Zone& z : zones) {
        SCOPED_TRACE(z.name);
        engine::Object* zone = world.CreateObject(z.name);
        if (z.image) zone->AddComponent<engine::Image>();
        if (z.value) zone->AddComponent<Xvalue>()->multiplier = z.value;
        pointer->OnTriggerEnter(*zone->AddComponent<engine::BoxCollider>());
        EXPECT_EQ(pointer->currentMultiplier, z.expected);
    }
}

}  // namespace
