// The horse dressing screen and the paddock on their content, played through clicks: sections
// glide the camera, swatches dress the horse and store the choices, and the paddock's horse
// wears them.
#include <string>

#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "store/horse_customize.h"
#include "store/upgrade_player_stat.h"
#include "tests/store_test_rig.h"

namespace {

using store_testing::kDt;

constexpr const char* kScreen = "04_Horse Selection";
constexpr const char* kPaddock = "10_EquestrainMode";

// Open must run before anything that reads dresser: CameraAt dereferences it without a check. Worn
// and MarksShown look objects up by path, so Worn also serves a test that loads the paddock
// directly and leaves dresser null.
class HorseDressingTest : public store_testing::StoreScreen {
protected:
    HorseCustomize* dresser = nullptr;

    // The assertions here end only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop before a null dresser is used.
    void Open() {
        ASSERT_NO_FATAL_FAILURE(Boot(kScreen));
        dresser = ComponentAt<HorseCustomize>("HorseCustomize");
        ASSERT_NE(dresser, nullptr);
    }
    // Both scenes keep their horse under "Horse/", so one lookup serves the screen and the
    // paddock. Tests compare the returned pointer, which means the same shared material and not
    // merely an equal-looking one.
    const engine::Material* Worn(std::string_view mesh) const {
        const engine::Object* o = Find(std::string("Horse/") + std::string(mesh));
        return o ? o->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial().get() : nullptr;
    }
    // The target angles become a quaternion first, so Euler angles written differently for the
    // same orientation still match. Both tolerances absorb float error from the glide.
    bool CameraAt(engine::Vector3 position, engine::Vector3 rotation) const {
        const engine::Transform& t = dresser->Camera->transform();
        return (t.position() - position).Length() < 1e-3f &&
               engine::Angle(t.rotation(), engine::Quaternion::Euler(rotation)) < 0.05f;
    }
    // Counts over swatches 0 to 4, so a result of 1 shows that choosing one swatch cleared the
    // mark on the others.
    int MarksShown(const char* panel) const {
        int shown = 0;
        for (int i = 0; i < 5; ++i)
            shown +=
                Shown(std::string("Canvas/") + panel + "/Swatch_" + std::to_string(i) + "/Mark");
        return shown;
    }
};

TEST_F(HorseDressingTest, ArrivalOpensTheBodySectionWithTheDefaultSkin) {
    // Stored before the screen opens: a 5 found afterwards can then only come from the arrival
    // overwriting this 2.
    world.settings().SetInt("MainHorseSkin", 2);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Stored("MainHorseSkin"), 5) << "every arrival resets the body choice";
    EXPECT_EQ(Worn("Body"), dresser->DefaultSkin[0].get());
    EXPECT_TRUE(Shown("Canvas/MainHorseMatContainer"));
    EXPECT_FALSE(Shown("Canvas/HeadHorseMatContainer"));
    EXPECT_TRUE(Shown("Canvas/SkinTxt"));
    EXPECT_FALSE(Shown("Canvas/HairColrTxt"));
    EXPECT_TRUE(Shown("Canvas/MainHorse/Highlight"));
    EXPECT_FALSE(Shown("Canvas/HorseHeadHair/Highlight"));
    // The glide takes 1 s from the first frame; two frames have run.
    EXPECT_FALSE(CameraAt(dresser->MainHorsePosition, dresser->MainHorseRotation));
    // Takes off the two frames already run, so the total comes to the glide's full second.
    world.RunSeconds(1.0f - 2 * kDt, kDt);
    EXPECT_TRUE(CameraAt(dresser->MainHorsePosition, dresser->MainHorseRotation));
    EXPECT_EQ(Problems(), 0) << LogText();
}

TEST_F(HorseDressingTest, ASectionTabGlidesToItsViewAndSwapsThePanels) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Lets the opening glide to the body view finish, so the next one starts from rest.
    world.RunSeconds(1.0f, kDt);
    Click("Canvas/HorseHeadHair");
    world.RunSeconds(0.5f, kDt);
    EXPECT_FALSE(CameraAt(dresser->HorseHeadPosition, dresser->HorseHeadRotation));
    world.RunSeconds(0.5f, kDt);
    EXPECT_TRUE(CameraAt(dresser->HorseHeadPosition, dresser->HorseHeadRotation));
    EXPECT_TRUE(Shown("Canvas/HeadHorseMatContainer"));
    EXPECT_FALSE(Shown("Canvas/MainHorseMatContainer"));
    EXPECT_TRUE(Shown("Canvas/HorseHeadHair/Highlight"));
    EXPECT_FALSE(Shown("Canvas/MainHorse/Highlight"));
    EXPECT_TRUE(Shown("Canvas/HairColrTxt"));
    EXPECT_FALSE(Shown("Canvas/SkinTxt"));
}

TEST_F(HorseDressingTest, SwatchesDressTheHorseAndThePaddockWearsTheChoices) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Click("Canvas/HorseHeadHair");
    Click("Canvas/HeadHorseMatContainer/Swatch_2");
    EXPECT_EQ(Worn("HeadHair"), dresser->HeadHairMaterials[2].get());
    // Together with the next check this pins the mark to swatch 2 and to no other.
    EXPECT_EQ(MarksShown("HeadHorseMatContainer"), 1);
    EXPECT_TRUE(Shown("Canvas/HeadHorseMatContainer/Swatch_2/Mark"));
    EXPECT_EQ(Stored("HeadHairHorse"), 2);
    Click("Canvas/MainHorse");
    Click("Canvas/MainHorseMatContainer/Swatch_3");
    EXPECT_EQ(Stored("MainHorseSkin"), 3);
    EXPECT_EQ(Worn("Body"), dresser->SkinMaterials[3].get());

    Click("Canvas/NextScene");
    EXPECT_TRUE(LeftFor("HowToPlay")) << LogText();  // build index 6
    ASSERT_NO_FATAL_FAILURE(Arrive(kPaddock));
    const UpgradePlayerStat* stat = ComponentAt<UpgradePlayerStat>("Horse");
    ASSERT_NE(stat, nullptr);
    // The stored numbers index the paddock's own lists: body 3 picks MainBody[3] and head hair 2
    // picks Hair[2].
    EXPECT_EQ(Worn("Body"), stat->MainBody[3].get());
    EXPECT_EQ(Worn("HeadHair"), stat->Hair[2].get());
    EXPECT_FALSE(Shown("Horse/Head/uniconHorn"));
    EXPECT_EQ(Lines(engine::LogLevel::Warning), 0) << LogText();
}

TEST_F(HorseDressingTest, LeavingWithoutABodySwatchDressesTheDefaultSkin) {
    // Opening the screen replaces this 3, so the paddock must not show MainBody[3]; with no swatch
    // clicked, the body comes from playerSkins[0] instead.
    world.settings().SetInt("MainHorseSkin", 3);
    ASSERT_NO_FATAL_FAILURE(Open());
    Click("Canvas/PreviousScene");
    EXPECT_TRUE(LeftFor("EnvSelection")) << LogText();  // build index 4
    ASSERT_NO_FATAL_FAILURE(Arrive(kPaddock));
    const UpgradePlayerStat* stat = ComponentAt<UpgradePlayerStat>("Horse");
    EXPECT_EQ(Worn("Body"), stat->playerSkins[0].HorseBodyMaterial.get());
}

TEST_F(HorseDressingTest, AStoredChoiceOutsideItsMaterialsLeavesTheScenesMaterial) {
    world.settings().SetInt("MainHorseSkin", 0);
    world.settings().SetInt("TailHairHorse", 9);
    ASSERT_TRUE(world.LoadSceneNow(kPaddock)) << LogText();
    // Taken before the first frame, as the material to compare with once the stored choices have
    // been read.
    const engine::Material* tail = Worn("Tail");
    world.Step(kDt);
    EXPECT_EQ(Worn("Tail"), tail);
    // Just one warning, naming the tail's key: the 9 is reported, while the body's 0 passes
    // silently.
    EXPECT_EQ(Lines(engine::LogLevel::Warning), 1) << LogText();
    EXPECT_TRUE(Logged("TailHairHorse")) << LogText();
}

TEST_F(HorseDressingTest, ASwatchWithoutAMaterialChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Click("Canvas/HorseTail");
    const engine::Material* tail = Worn("Tail");
    // Calls the handler directly with an index beyond the five swatches that MarksShown counts.
    // The material, the stored 0 and the single mark must all stay as they were.
    dresser->Btn_TailHorse(7);
    EXPECT_EQ(Worn("Tail"), tail);
    EXPECT_EQ(Stored("TailHairHorse"), 0);
    EXPECT_EQ(MarksShown("TailHorseMatContainer"), 1);
}

}  // namespace
