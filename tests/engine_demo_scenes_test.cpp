// The two engine demo scenes played from their content files: a thrown ball that opens a gate's
// animator through a trigger and comes to rest, with a line and a tween running beside it; and a
// user interface whose bound events, sound and banner ad all reach their targets. Their scenario
// files under docs/examples are run through the scenario runner too.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario_hooks.h"
#include "app/scenario_runner.h"
#include "app/type_registration.h"
#include "demo/banner_slot.h"
#include "demo/physics_demo_components.h"
#include "demo/ui_demo_components.h"
#include "engine/ads/ads_service.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/register_engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace {

using Json = nlohmann::json;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kBallRadius = 0.25f;  // a 0.5 sphere collider on a half-size ball
constexpr float kGroundHalfX = 6.0f;  // the ground box spans x in [-6, 6], top at y = 0
constexpr float kGateRightEdge = -1.8f;
const std::filesystem::path kContent = REELCRAFT_CONTENT_DIR;

struct DemoTypesRegistered {
    DemoTypesRegistered() { app::EnsureTypesRegistered(); }
};

std::string LogText(const engine::CapturingLog& log) {
    std::string text;
    for (const engine::LogLine& line : log.lines())
        text += std::string(engine::LogLevelName(line.level)) + ": " + line.text + "\n";
    return text;
}

int ErrorCount(const engine::CapturingLog& log) {
    int errors = 0;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error) ++errors;
    return errors;
}

class DemoSceneTest : public ::testing::Test {
protected:
    DemoTypesRegistered registered;
    engine::CapturingLog log;
    engine::World world;

    // Straight from the scene file, whether or not the build list names it yet.
    void Load(const std::string& name) {
        ASSERT_TRUE(world.LoadSceneFile(kContent / "scenes" / (name + ".json"), name,
                                        world.buildList().IndexOf(name)))
            << LogText(log);
        ASSERT_EQ(ErrorCount(log), 0) << LogText(log);
    }

    template <class T>
    T* Find(std::string_view path) {
        engine::Object* object = world.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return component;
    }
};

TEST_F(DemoSceneTest, TheWalkerThePendulumTheSplashAndTheFlagRunFromContent) {
    Load("physics_demo");
    auto* walker = Find<engine::CharacterController>("Walker");
    auto* hinge = Find<engine::HingeJoint>("Pendulum");
    auto* splash = Find<engine::ParticleSystem>("Splash");
    ASSERT_TRUE(walker && hinge && splash);
    EXPECT_NE(Find<engine::SkinnedMeshRenderer>("Walker"), nullptr);
    EXPECT_NE(Find<engine::SpriteRenderer>("Flag"), nullptr);

    // The walker steps down onto the walkway's mesh collider and walks along it.
    const float startX = walker->transform().position().x;
    for (int i = 0; i < 30; ++i) {
        walker->Move({0.05f, -0.2f, 0});
        world.Step(kDt);
    }
    EXPECT_TRUE(walker->isGrounded());
    EXPECT_NEAR(walker->transform().position().x - startX, 1.5f, 0.1f);

    // The pendulum starts level with its anchor and swings down about it.
    const float before = hinge->angle();
    world.RunFrames(30, kDt);
    EXPECT_GT(std::abs(hinge->angle() - before), 10.0f);
    EXPECT_TRUE(splash->isPlaying());
    EXPECT_GT(splash->particleCount(), 0);
    EXPECT_EQ(ErrorCount(log), 0) << LogText(log);
}

TEST_F(DemoSceneTest, ThrownBallOpensTheGateInFlightAndComesToRestOnTheGround) {
    Load("physics_demo");
    auto* body = Find<engine::Rigidbody>("Ball");
    auto* counter = Find<engine::demo::TriggerCounter>("Gate");
    auto* animator = Find<engine::Animator>("Gate");
    auto* probe = Find<engine::demo::AnimatorStateProbe>("Gate");
    auto* line = Find<engine::LineRenderer>("Line");
    engine::Object* post = world.FindByPath("Post");
    engine::Object* buoy = world.FindByPath("Buoy");
    ASSERT_TRUE(body && counter && animator && probe && line && post && buoy);

    // The buoy's scale each frame from the first, for its loops.
    std::vector<float> buoyScales;
    auto step = [&] {
        world.Step(kDt);
        buoyScales.push_back(buoy->transform().localScale().x);
    };
    step();
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_EQ(probe->state, "Closed");
    EXPECT_EQ(counter->count, 0);

    // The trigger's enter is what opens the gate: its event sets the animator's bool, and the
    // state behaviour on "Open" hears the enter in the same frame.
    while (counter->count == 0 && world.time().time < 2.0f) step();
    EXPECT_EQ(counter->count, 1);
    EXPECT_GT(body->position().y, 1.0f) << "the ball crosses the gate in flight";
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(animator->currentStateName(), "Open");
    auto* behaviour = animator->GetBehaviour<engine::demo::StateEnterCounter>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->count, 1);
    EXPECT_EQ(probe->state, "Open");
    EXPECT_EQ(probe->enters, 1);

    while (world.time().time < 6.0f) step();
    const engine::Vector3 rest = body->position();
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_LT(body->velocity().Length(), 1e-4f);
    EXPECT_NEAR(rest.y, kBallRadius, 0.01f) << "resting on the ground's top";
    EXPECT_GT(rest.x, kGateRightEdge) << "beyond the gate it flew through";
    EXPECT_LT(rest.x, kGroundHalfX - kBallRadius);
    world.RunSeconds(0.5f, kDt);
    EXPECT_LT(engine::Distance(body->position(), rest), 1e-5f) << "it stays put";
    EXPECT_EQ(counter->count, 1) << "exactly one enter for one pass";
    EXPECT_EQ(behaviour->count, 1);
    EXPECT_EQ(animator->currentStateName(), "Open");

    // Yoyo loops of half a second: out to 1.5, back to 1, out again, and it stays there.
    ASSERT_GE(buoyScales.size(), 90u);
    EXPECT_NEAR(buoyScales[29], 1.5f, 1e-3f);
    EXPECT_NEAR(buoyScales[59], 1.0f, 1e-3f);
    EXPECT_NEAR(buoyScales[89], 1.5f, 1e-3f);
    const engine::Vector3 scale = buoy->transform().localScale();
    EXPECT_EQ(scale, engine::Vector3(1.5f, 1.5f, 1.5f));

    // The line ties the post's tip to the ball with evenly spaced points.
    ASSERT_EQ(line->positionCount(), 4);
    const engine::Vector3 a = post->transform().position();
    const engine::Vector3 b = body->transform().position();
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 expected = engine::Lerp(a, b, static_cast<float>(i) / 3.0f);
        EXPECT_LT(engine::Distance(line->GetPosition(i), expected), 1e-4f) << "point " << i;
    }

    EXPECT_EQ(ErrorCount(log), 0) << LogText(log);
}

class UiDemoTest : public DemoSceneTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::AdsService::Of(world).Configure(
            Json{{"synchronousWorker", true}, {"banner", {{"latency", 0}}}}, error))
            << error;
        Load("ui_demo");
    }

    bool Click(std::string_view path) {
        engine::Object* object = world.FindByPath(path);
        std::string whyNot;
        const bool clicked = object && engine::ui::ClickObject(world, *object, whyNot);
        EXPECT_TRUE(clicked) << path << ": " << whyNot;
        return clicked;
    }
};

TEST_F(UiDemoTest, BoundEventsReachTheirOperationsOnlyForAPersonsInput) {
    auto* clicks = Find<engine::demo::ClickCounter>("Demo");
    auto* values = Find<engine::demo::ValueRecorder>("Demo");
    auto* sound = Find<engine::AudioSource>("Click Sound");
    auto* label = Find<engine::Text>("Canvas/Counter");
    auto* slider = Find<engine::Slider>("Canvas/Slider");
    auto* toggle = Find<engine::Toggle>("Canvas/Toggle");
    ASSERT_TRUE(clicks && values && sound && label && slider && toggle);
    world.Step(kDt);
    EXPECT_FALSE(sound->isPlaying()) << "the clip waits for a click";

    ASSERT_TRUE(Click("Canvas/Button"));
    EXPECT_EQ(clicks->count, 1);
    EXPECT_EQ(label->text(), "Clicks: 1");
    EXPECT_TRUE(sound->isPlaying());
    ASSERT_TRUE(Click("Canvas/Button/Label")) << "a click on the label goes to its button";
    EXPECT_EQ(clicks->count, 2);

    // From code: the value moves, nothing is raised.
    slider->SetValue(0.75f);
    toggle->SetIsOn(false);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(values->sliderChanges, 0);
    EXPECT_EQ(values->toggleChanges, 0);

    // A person's tap at the slider's middle and a click on the toggle pass their new values.
    const engine::Rect track = slider->GetComponent<engine::RectTransform>()->screenRect();
    ASSERT_TRUE(engine::ui::PressScreen(world, track.center()));
    EXPECT_EQ(values->sliderChanges, 1);
    EXPECT_NEAR(values->sliderValue, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(values->sliderValue, slider->value());
    ASSERT_TRUE(Click("Canvas/Toggle"));
    EXPECT_EQ(values->toggleChanges, 1);
    EXPECT_TRUE(values->toggleValue);
    EXPECT_EQ(ErrorCount(log), 0) << LogText(log);
}

// The options dialog is wired in content alone: its button shows the panel, its Close button
// hides it (object SetActive bindings), and its toggle sets the click sound's mute flag (a
// dynamic field set).
TEST_F(UiDemoTest, TheOptionsPanelOpensClosesAndMutesTheClicksByContentAlone) {
    engine::Object* options = world.FindByPath("Canvas/Options");
    auto* clicks = Find<engine::demo::ClickCounter>("Demo");
    auto* sound = Find<engine::AudioSource>("Click Sound");
    ASSERT_TRUE(options && clicks && sound);
    world.Step(kDt);
    EXPECT_FALSE(options->activeSelf());
    std::string whyNot;
    EXPECT_FALSE(engine::ui::ClickObject(world, *world.FindByPath("Canvas/Options/Mute"), whyNot))
        << "the hidden panel takes no clicks";

    ASSERT_TRUE(Click("Canvas/Options Button"));
    EXPECT_TRUE(options->activeSelf());
    EXPECT_FALSE(engine::ui::ClickObject(world, *world.FindByPath("Canvas/Button"), whyNot))
        << "the open panel lies over the click button";
    ASSERT_TRUE(Click("Canvas/Options/Mute"));
    EXPECT_TRUE(sound->mute);
    ASSERT_TRUE(Click("Canvas/Options/Close"));
    EXPECT_FALSE(options->activeSelf());

    ASSERT_TRUE(Click("Canvas/Button"));
    EXPECT_EQ(clicks->count, 1);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(sound->mute) << "closing the panel keeps its setting";
    ASSERT_TRUE(Click("Canvas/Options Button"));
    ASSERT_TRUE(Click("Canvas/Options/Mute"));
    EXPECT_FALSE(sound->mute);
    EXPECT_EQ(ErrorCount(log), 0) << LogText(log);
}

TEST_F(UiDemoTest, TheBannerSlotLoadsAndShowsItsBannerWithoutNamingItsUnit) {
    auto* slot = Find<engine::demo::BannerSlot>("Banner");
    ASSERT_NE(slot, nullptr);
    engine::AdsService& ads = engine::AdsService::Of(world);
    EXPECT_TRUE(ads.log().empty()) << "nothing is asked for before the slot starts";

    world.RunFrames(3, kDt);
    EXPECT_TRUE(slot->shown());
    const Json dump = ads.ToJson();
    std::vector<std::string> actions;
    for (const Json& entry : dump["log"]) {
        EXPECT_EQ(entry["network"], "primary");
        EXPECT_EQ(entry["format"], "banner");
        actions.push_back(entry["action"].get<std::string>());
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"request", "loaded", "show"}));
    ASSERT_EQ(dump["banners"].size(), 1u);
    EXPECT_EQ(dump["banners"][0]["loaded"], true);
    EXPECT_EQ(dump["banners"][0]["visible"], true);

    const std::string unit = slot->unitId;
    ASSERT_FALSE(unit.empty());
    EXPECT_EQ(dump.dump().find(unit), std::string::npos);
    EXPECT_EQ(LogText(log).find(unit), std::string::npos);

    // The banner goes with its slot.
    world.Destroy(&slot->object());
    world.Step(kDt);
    EXPECT_EQ(ads.log().back().action, "destroy");
    EXPECT_TRUE(ads.banners().empty());
}

// Runs a scenario file from docs/examples; the last value of each dump by its "what".
int RunExample(const std::string& file, std::map<std::string, Json>& dumps, std::string& err) {
    DemoTypesRegistered registered;
    app::ScenarioEnvironment environment;
    environment.hooks = app::EngineScenarioHooks();
    std::ostringstream out;
    std::ostringstream errors;
    const int code = app::RunScenarioFile(kContent.parent_path() / "docs/examples" / file,
                                          environment, out, errors);
    err = errors.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const Json dump = Json::parse(line);
        dumps[dump["what"].get<std::string>()] = dump["value"];
    }
    return code;
}

TEST(EngineDemoScenarios, PhysicsDemoRunsAndShowsTheRestingBallAndTheOpenGate) {
    std::map<std::string, Json> dumps;
    std::string err;
    ASSERT_EQ(RunExample("physics-demo.json", dumps, err), 0)
        << err << "(physics_demo must be in content/build.json)";
    EXPECT_EQ(dumps["Gate#TriggerCounter.count"], 1);
    EXPECT_EQ(dumps["Gate#AnimatorStateProbe.state"], "Open");
    EXPECT_EQ(dumps["Gate#AnimatorStateProbe.enters"], 1);
    EXPECT_NEAR(dumps["Ball.position"][1].get<double>(), kBallRadius, 0.01);
    EXPECT_EQ(dumps["Line#LineRenderer.positions"].size(), 4u);
    EXPECT_EQ(dumps["Buoy.scale"], Json::array({1.5, 1.5, 1.5}));
    EXPECT_EQ(dumps["log"], Json::array());
}

TEST(EngineDemoScenarios, UiDemoRunsAndShowsTheClickAndTheBanner) {
    std::map<std::string, Json> dumps;
    std::string err;
    ASSERT_EQ(RunExample("ui-demo.json", dumps, err), 0)
        << err << "(ui_demo must be in content/build.json)";
    EXPECT_EQ(dumps["Demo#ClickCounter.count"], 1);
    EXPECT_EQ(dumps["Canvas/Counter#Text.text"], "Clicks: 1");
    EXPECT_EQ(dumps["Canvas/Slider#Slider.value"], 0.75);
    EXPECT_EQ(dumps["Demo#ValueRecorder.sliderChanges"], 0);
    EXPECT_EQ(dumps["Demo#ValueRecorder.toggleChanges"], 1);
    std::vector<std::string> actions;
    for (const Json& entry : dumps["ads"]["log"]) actions.push_back(entry["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"request", "loaded", "show"}));
    EXPECT_EQ(dumps["log"], Json::array());
}

}  // namespace
