// The fishing scene's components read from a scene by their field names, their state reads back
// by name for scenarios, and the countdown's end reaches the controller's forced stop through a
// scene event binding; the camera's field-of-view easing registers here too.
#include "fishing_scene/register_fishing_scene.h"

#include <filesystem>
#include <fstream>

#include "engine/core/registry.h"
#include "fishing_scene/countdown_timer.h"
#include "fishing_scene/fishing_scene_test_rig.h"
#include "fishing_scene/fov_camera_controller.h"
#include "fishing_scene/image_fill_controller.h"
#include "fishing_scene/sequential_activator.h"
#include "fishing_scene/simple_ui_manager.h"

namespace fishing_scene_testing {
namespace {

// Objects are linked by id, and a reference may point to an object that appears later, as the
// angler's does to its rod. A reference to "angler" fills a FishingSystem field although it names
// the object. Step 1, Zone, Load and Reveal start inactive, so a later activation is visible;
// Reveal stays so, which keeps its ResetUiFish from resetting the sequencer. Colours appear both
// as a hex string and as a number array to cover the two forms.
constexpr const char* kScene = R"({
  "objects": [
    {"id": "angler", "name": "Angler", "components": [
      {"type": "FishingSystem", "fields": {"_fishingRod": {"ref": "rod"}}}], "children": [
      {"id": "rod", "name": "Rod", "components": [
        {"type": "FishingRod", "fields": {"_line": {"_lineAttachment": {"ref": "tip"}}}}],
       "children": [{"id": "tip", "name": "Tip", "position": [0, 0, 1]}]}]},
    {"id": "step0", "name": "Step 0"},
    {"id": "step1", "name": "Step 1", "active": false},
    {"id": "sequencer", "name": "Sequencer", "components": [
      {"type": "SequentialActivator", "fields": {
        "gameObjectsArray": [{"ref": "step0"}, {"ref": "step1"}],
        "FishingSystemScript": {"ref": "angler"}, "FishHealth": 2.5}}]},
    {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "bar", "name": "Bar", "components": [{"type": "Image"}], "children": [
        {"id": "zone", "name": "Zone", "active": false, "components": [{"type": "Image"}]}]},
      {"id": "loot", "name": "Loot", "components": [{"type": "Text"}]},
      {"id": "load", "name": "Load", "active": false}]},
    {"id": "meter", "name": "Meter", "components": [
      {"type": "ImageFillController", "fields": {
        "fishingSystem": {"ref": "angler"}, "image": {"ref": "bar"},
        "possibleChildImages": [{"ref": "zone"}], "comboDelay": 0.5, "greenColor": "#00FF00"}},
      {"type": "UIRotationController", "fields": {"targetImage": {"ref": "zone"}}}]},
    {"id": "hud", "name": "HUD", "components": [
      {"type": "SimpleUIManager", "fields": {
        "_fishingSystem": {"ref": "angler"}, "_lootInfoText": {"ref": "loot"},
        "_fishingLineLoadBar": {"_UIObject": {"ref": "load"}, "_fillDirection": "Horizontal",
                                "_enableColorGradient": true},
        "_castForceBar": {"_maxCastForceColor": [1, 0, 0, 1]}}}]},
    {"id": "countdown", "name": "Countdown", "components": [
      {"type": "CountdownTimer", "fields": {
        "fishingSystem": {"ref": "angler"}, "startTime": 2,
        "onTimerEnd": [{"target": "angler", "component": "FishingSystem",
                        "operation": "ForceStopFishing"}]}}]},
    {"id": "reveal", "name": "Reveal", "active": false, "components": [{"type": "ResetUiFish"}]},
    {"id": "fish", "name": "Fish", "components": [
      {"type": "CsFsihRef", "fields": {"FishRef": {"ref": "reveal"}}}]},
    {"id": "camera", "name": "Camera", "components": [
      {"type": "Camera"}, {"type": "FovCameraController", "fields": {"fovTransitionDuration": 2}}]}
  ]
})";

// Goes from loading to the end of the countdown in one run, so the order matters: the loaded
// values are checked before the first frame, and each later check builds on the state the earlier
// steps left.
TEST(RegisterFishingScene, SceneFieldsReadByNameAndTheCountdownEndStopsFishing) {
    TypesRegistered registered;
    engine::World world;
    const auto file = std::filesystem::temp_directory_path() / "reelcraft_fishing_scene.json";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the loader opens it.
    std::ofstream(file) << kScene;
    engine::CapturingLog log;
    ASSERT_TRUE(world.LoadSceneFile(file, "fishing_scene", 0));
    std::filesystem::remove(file);
    // The message calls front() on the log, which would be invalid on an empty one. It is
    // evaluated only when the check fails, and then there is at least one line.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    auto* sequencer = world.FindByPath("Sequencer")->GetComponent<SequentialActivator>();
    auto* meter = world.FindByPath("Meter")->GetComponent<ImageFillController>();
    auto* hud = world.FindByPath("HUD")->GetComponent<SimpleUIManager>();
    auto* countdown = world.FindByPath("Countdown")->GetComponent<CountdownTimer>();
    auto* system = world.FindByPath("Angler")->GetComponent<Reelcraft::Fishing::FishingSystem>();
    // An ASSERT, because every line below dereferences these pointers.
    ASSERT_TRUE(sequencer && meter && hud && countdown && system);
    // 2.5 differs from the member's default of 1, so the value must have come from the scene.
    EXPECT_EQ(sequencer->FishHealth, 2.5f);
    EXPECT_EQ(meter->comboDelay, 0.5f);
    EXPECT_EQ(meter->greenColor, engine::Color::Green());
    EXPECT_EQ(hud->_fishingLineLoadBar._fillDirection, FillDirection::Horizontal);
    EXPECT_EQ(hud->_castForceBar._maxCastForceColor, engine::Color::Red());
    // Compared with a freshly made CastForceBar rather than a literal, so the test still holds if
    // the default colour is changed.
    EXPECT_EQ(hud->_castForceBar._minCastForceColor, CastForceBar{}._minCastForceColor)
        << "left out: keeps its default";

    world.Step(kDt);
    EXPECT_EQ(SequentialActivator::instance.Get(), sequencer);
    EXPECT_EQ(CountdownTimer::instance.Get(), countdown);
    // Zone is inactive in the scene, so being active here shows that a component acted on it
    // during the first frame.
    EXPECT_TRUE(world.FindByPath("Canvas/Bar/Zone")->activeSelf());
    engine::Json value;
    std::string error;
    // Covers scene fields and run-time state alike: FishHealth is loaded from the scene, while
    // FishIsInSafeHand is only ever set by the code. The first pair spells out its type so that
    // the bare braces after it can convert to it.
    for (const auto& [component, field] :
         {std::pair<engine::Component*, const char*>{sequencer, "FishHealth"},
          {sequencer, "FishIsInSafeHand"},
          {meter, "comboValue"},
          {meter, "minGreenRange"},
          {countdown, "currentTime"},
          {hud, "_showMenu"}})
        EXPECT_TRUE(engine::ReadField(*component, field, value, error)) << field << error;
    // The clock has taken the startTime of 2 from the scene and still holds all of it after one
    // frame.
    ASSERT_TRUE(engine::ReadField(*countdown, "currentTime", value, error));
    EXPECT_EQ(value.get<float>(), 2.0f);
    auto* fov = world.FindByPath("Camera")->GetComponent<FovCameraController>();
    ASSERT_NE(fov, nullptr);
    ASSERT_TRUE(engine::ReadField(*fov, "fovTransitionDuration", value, error)) << error;
    EXPECT_EQ(value.get<float>(), 2.0f);
    // The argument travels as a JSON array, so this also checks that a whole number is accepted by
    // an operation called by name.
    ASSERT_TRUE(engine::CallOperation(*fov, "SetFOVSmoothly", engine::Json::array({40}), error))
        << error;

    // The index moves from 0 to 1, which hides Step 0 and shows Step 1. The health of 2.5 is far
    // above the automatic pull's threshold, so the pull does not hide the steps again.
    ASSERT_TRUE(engine::CallOperation(*sequencer, "ActivateNextObject", {}, error)) << error;
    EXPECT_TRUE(world.FindByPath("Step 1")->activeSelf());
    system->_advanced._caughtLoot = true;
    world.Step(kDt);
    EXPECT_TRUE(world.FindByPath("Canvas/Load")->activeSelf())
        << "the HUD took the rod's line status after the scene set its controller";
    // Outlasts the 2-second countdown by a tenth of a second, enough for its end event to fire.
    world.RunSeconds(2.1f, kDt);
    EXPECT_FALSE(system->_advanced._caughtLoot) << "ForceStopFishing ran through the binding";
    // Step 0 was hidden when the sequencer advanced, so seeing it again proves that the reset ran.
    EXPECT_TRUE(world.FindByPath("Step 0")->activeSelf()) << "and reset the sequencer";
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
}  // namespace fishing_scene_testing
