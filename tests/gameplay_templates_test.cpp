// The gameplay scene and the fishing range are built from template instances (dialogs, buttons,
// the lakeside and its seasons, the angler, the presentation fish): the scene's references reach
// into them by id paths and its overrides wire and dress them.
#include <gtest/gtest.h>

#include "engine/content/asset_cache.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "fishing_scene/cs_fsih_ref.h"
#include "flow/progress_keys.h"
#include "tests/gameplay_test_rig.h"

namespace {

using namespace gameplay_testing;

class GameplayTemplatesTest : public GameplayLevel {
protected:
    std::string MaterialOf(std::string_view path) {
        engine::Object* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        auto* renderer = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer || !renderer->sharedMaterial()) return "";
        return world.assets().PathOf(renderer->sharedMaterial().get());
    }
};

TEST_F(GameplayTemplatesTest, ReferencesReachIntoInstancesAndOverridesDressThem) {
    // The winter map: the manager shows the third map and the third map button.
    world.settings().SetInt(ProgressKeys::kEnvironment, 2);
    Load(4);

    // References by id path into the dialog instances, one for each of the three map buttons.
    const char* buttons[] = {"DialogCanvas/Dialogs/Pause/MapBtn_Lakeside",
                             "DialogCanvas/Dialogs/Pause/MapBtn_Autumn",
                             "DialogCanvas/Dialogs/Pause/MapBtn_Winter"};
    ASSERT_EQ(manager->EnvironmentBtns.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(manager->EnvironmentBtns[i].Get(), Find(buttons[i])) << buttons[i];
        EXPECT_EQ(Find(buttons[i])->activeSelf(), i == 2) << buttons[i];
    }
    EXPECT_EQ(
        manager->GameOverTitile.Get(),
        Find("DialogCanvas/Dialogs/LevelFailed/GameOverTitile")->GetComponent<engine::Image>());
    EXPECT_TRUE(Shown("Environment/Map_Winter"));

    // The seasons override the lakeside's materials down to a tree's crown (a template inside the
    // lakeside template); the lakeside keeps its own.
    EXPECT_EQ(MaterialOf("Environment/Map_Lakeside/Tree/Crown"),
              "assets/materials/fishing/leaves.json");
    EXPECT_EQ(MaterialOf("Environment/Map_Autumn/Tree/Crown"),
              "assets/gameplay/materials/autumn_leaves.json");
    EXPECT_EQ(MaterialOf("Environment/Map_Winter/Tree/Crown"),
              "assets/gameplay/materials/pine_needles.json");
    EXPECT_EQ(MaterialOf("Environment/Map_Winter/Shore"), "assets/gameplay/materials/snow.json");

    // Each presentation fish names its own reveal board, given by the scene's override.
    auto* carp = ComponentAt<CsFsihRef>("Presentation/FishContainer/Fish/Fish_Carp");
    ASSERT_NE(carp, nullptr);
    EXPECT_EQ(carp->FishRef.Get(), Find("Presentation/Reveals/Reveal_Carp"));
    EXPECT_EQ(MaterialOf("Presentation/FishContainer/Fish/Fish_Carp/Body"),
              "assets/materials/fishing/carp.json");

    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST(FishingRangeTemplates, SharesTheLakesideAndTheAnglerWithItsOwnRodAngle) {
    TypesRegistered registered;
    engine::CapturingLog log;
    engine::World world;
    ASSERT_TRUE(world.LoadSceneNow("fishing_range"));
    EXPECT_NE(world.FindByPath("Map_Lakeside/Jetty"), nullptr);
    EXPECT_NE(world.FindByPath("Lake"), nullptr);
    // The angler template holds its rod at -20 degrees; the range's override tilts it to 7.
    engine::Object* rod = world.FindByPath("Angler/Rod");
    ASSERT_NE(rod, nullptr);
    EXPECT_NEAR(rod->transform().localEulerAngles().x, 7.0f, 1e-3f);
}

}  // namespace
