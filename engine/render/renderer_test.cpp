// Materials on renderers: copy on first use, shared assets left alone, named properties, and
// blend shape weights.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Two renderers share one grey material, so a write that leaks through one shows up in the asset
// or in the other.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared = std::make_shared<Material>();
        shared->name = "Horse";
        shared->color = Color::Gray();
        a = world.CreateObject("A")->AddComponent<MeshRenderer>();
        b = world.CreateObject("B")->AddComponent<MeshRenderer>();
        a->SetMaterial(shared);
        b->SetMaterial(shared);
    }
    World world;
    std::shared_ptr<Material> shared;
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

TEST_F(RendererTest, WritingOneRenderersMaterialLeavesTheSharedOneAlone) {
    // The first material() call swaps the copy into a's slot; the calls after it find that copy
    // and return it.
    a->material()->color = Color::Red();
    a->material()->SetColor("_EmissionColor", Color::Blue());
    EXPECT_EQ(a->material()->color, Color::Red()) << "the same copy on every call";
    // sharedMaterial() reads the same slot, so it now returns the copy rather than the asset.
    EXPECT_EQ(a->sharedMaterial(), a->material());
    EXPECT_EQ(a->material()->name, "Horse (Instance)");
    EXPECT_EQ(shared->color, Color::Gray());
    EXPECT_FALSE(shared->HasProperty("_EmissionColor"));
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(b->material()->color, Color::Gray()) << "b gets its own copy of the untouched asset";

    a->SetMaterial(shared);  // putting the asset back makes it shared again
    // The slot holds the asset again, which a doesn't own, so this makes a second copy. The red
    // one is no longer in any slot and is forgotten.
    a->material()->color = Color::Green();
    EXPECT_EQ(shared->color, Color::Gray());
}

TEST_F(RendererTest, OwnMaterialsCopiesEverySlotOnce) {
    auto second = std::make_shared<Material>();
    a->SetMaterials({shared, second});
    // This is a reference to the renderer's own slots, so it shows the copies in place.
    const auto& own = a->ownMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], shared);
    EXPECT_NE(own[1], second);
    const Material* first = own[0].get();
    // A second call finds both slots owned and leaves the pointers as they were.
    EXPECT_EQ(a->ownMaterials()[0].get(), first);
    EXPECT_EQ(world.CreateObject("Bare")->AddComponent<MeshRenderer>()->material()->color,
              Color::White())
        << "a renderer without materials gets a fresh one";
}

// "_Color" and "_MainTex" reach the material's plain members, while other names are stored as
// named properties. A colour that was never set reads as clear.
TEST(MaterialTest, NamedPropertiesAndTheMainTexture) {
    Material m;
    m.SetColor("_Color", Color::Red());
    EXPECT_EQ(m.color, Color::Red());
    m.SetColor("_EmissionColor", Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
    m.SetFloat("_Glossiness", 0.25f);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    m.SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(m.mainTextureOffset, Vector2(0.5f, 0));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
}

// The cell is u times cells, rounded down, and even cells take color1: 0.30 * 4 = 1.2 is cell 1,
// so color2. Checks add the cells of u and v, so 1 + 1 = 2 is even and takes color1 again.
TEST(TextureTest, StripesRunAcrossUAndChecksAlternateInBothDirections) {
    Texture t;
    t.color1 = Color::Red();
    t.color2 = Color::Blue();
    t.cells = 4;  // a quarter of a repeat per cell
    struct Case {
        TexturePattern pattern;
        Vector2 uv;
        bool first;
    };
    for (const Case c : {
             Case{TexturePattern::Stripes, {0.10f, 0.9f}, true},    // cell 0
             Case{TexturePattern::Stripes, {0.30f, 0.0f}, false},   // cell 1
             Case{TexturePattern::Stripes, {1.10f, 0.5f}, true},    // cell 4: the next repeat
             Case{TexturePattern::Stripes, {-0.10f, 0.5f}, false},  // cell -1, left of cell 0
             Case{TexturePattern::Checks, {0.10f, 0.10f}, true},    // cells 0 + 0
             Case{TexturePattern::Checks, {0.10f, 0.30f}, false},   // 0 + 1
             Case{TexturePattern::Checks, {0.30f, 0.30f}, true},    // 1 + 1
         }) {
        t.pattern = c.pattern;
        EXPECT_EQ(t.Sample(c.uv), c.first ? Color::Red() : Color::Blue())
            << static_cast<int>(c.pattern) << " at " << c.uv.x << ", " << c.uv.y;
    }
    // Red and blue cover equal shares, so each channel is the mean of the two.
    EXPECT_EQ(t.Average(), Color(0.5f, 0, 0.5f, 1));
}

TEST(SkinnedMeshRendererTest, BlendShapeWeightsGrowToTheIndexWritten) {
    CapturingLog log;
    World world;
    auto* skin = world.CreateObject("Horse")->AddComponent<SkinnedMeshRenderer>();
    skin->SetBlendShapeWeight(2, 75);
    EXPECT_EQ(skin->GetBlendShapeWeight(2), 75);
    // Writing index 2 also creates 0 and 1, with weight 0.
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 0);
    // Reading past the end gives 0 and is no error, unlike writing to a negative index, which is
    // logged with the object's name.
    EXPECT_EQ(skin->GetBlendShapeWeight(9), 0);
    skin->SetBlendShapeWeight(-1, 5);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "SkinnedMeshRenderer on 'Horse': blend shape index -1 is out of range"));
}

}  // namespace
}  // namespace engine
