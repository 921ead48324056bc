// Scene fog and sky: read from the scene's RenderSettings, written through RenderSettings::Of.
#include <gtest/gtest.h>

#include "engine/content/content_loader.h"
#include "engine/register_engine.h"
#include "engine/core/registry.h"
#include "engine/render/register_render.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Covers both sources of RenderSettings::Of: the scene's component while it exists, then the
// world's defaults once it is destroyed.
TEST(RenderSettingsTest, SceneFogIsReadableAndWritable) {
    EnsureEngineTypesRegistered();
    World world;
    const Json scene = Json::parse(R"({"objects": [{"name": "Lighting", "components": [
        {"type": "RenderSettings", "fields": {"fog": true, "fogMode": "Linear",
         "fogColor": [0.1, 0.2, 0.3], "fogStartDistance": 5, "fogEndDistance": 80}}]}]})");
    SceneReadResult result = world.content().ReadDocument(scene, "scenes/t.json");
    ASSERT_TRUE(result.ok) << result.error;
    // Waking comes before the lookup, which accepts only a component that is active and enabled.
    world.WakeStaged(result.roots);

    // This refers to the component's own base part, not a copy, which is why the writes below show
    // up in the component. It must not be used after the Destroy further down.
    RenderSettingsValues& fog = RenderSettings::Of(world);
    EXPECT_TRUE(fog.fog);
    EXPECT_EQ(fog.fogMode, FogMode::Linear);
    EXPECT_EQ(fog.fogColor, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(fog.fogStartDistance, 5);
    EXPECT_EQ(fog.fogEndDistance, 80);
    EXPECT_EQ(fog.fogDensity, 0.01f) << "unlisted fields keep their defaults";

    fog.fogMode = FogMode::Exponential;
    fog.fogDensity = 0.05f;
    auto* component = result.roots[0]->GetComponent<RenderSettings>();
    EXPECT_EQ(component->fogMode, FogMode::Exponential) << "writes land in the scene's component";

    world.Destroy(result.roots[0]);
    EXPECT_FALSE(RenderSettings::Of(world).fog) << "without one the defaults apply";
    RenderSettings::Of(world).skyColor = Color::Black();
    // The active scene is unchanged between the two calls, so the second returns the same fallback
    // values instead of resetting them.
    EXPECT_EQ(RenderSettings::Of(world).skyColor, Color::Black());
}

}  // namespace
}  // namespace engine
