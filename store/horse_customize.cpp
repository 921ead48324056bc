/*
 * Shows one section of the horse at a time and applies the swatch picked in it. The tab methods
 * pass a section number and a camera pose to Section, and the Btn_ methods pass a mesh, its
 * materials, a panel and a settings key to Swatch, so those two hold the shared logic. Choices
 * live in the world settings, where UpgradePlayerStat reads the same keys to dress the horse. The
 * section number indexes panels, labels and tab highlights alike, so the three must keep the same
 * order.
 */
#include "store/horse_customize.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/world.h"
#include "engine/tween/transform_tweens.h"
#include "flow/progress_keys.h"
#include "store/dress_from_store.h"
#include "store/store_ui.h"

namespace {
using store_ui::SetActive;
constexpr float kGlide = 1.0f;
// Stored as the body skin to mean that no swatch was picked. UpgradePlayerStat compares against
// its own constant of the same value, so the two must change together.
constexpr int kDefaultSkin = 5;
constexpr size_t kSwatches = 5;
}  // namespace

// Opening the screen puts the body skin back to kDefaultSkin and dresses the body from DefaultSkin
// by the stored horse index. The hair, saddle and tail keys are not touched here, so earlier
// choices for them stay stored.
void HorseCustomize::OnStart() {
    MainHorse();
    engine::Settings& store = world().settings();
    store.SetInt(ProgressKeys::kMainHorseSkin, kDefaultSkin);
    DressFromStore(HorseBodyMesh, DefaultSkin, store.GetInt(ProgressKeys::kEquipedItemhorse),
                   "HorseCustomize: EquipedItemhorse");
}

// Takes 0 for body, 1 for head hair, 2 for saddle and 3 for tail hair. Without a camera the glide
// is skipped, but the panels, highlights and labels still switch.
void HorseCustomize::Section(int section, engine::Vector3 position, engine::Vector3 rotation) {
    if (engine::Object* camera = Camera.Get()) {
        engine::DoMove(camera->transform(), position, kGlide);
        engine::DoRotate(camera->transform(), rotation, kGlide);
    }
    // The order here is body, head, saddle, tail. The header declares the tail before the saddle,
    // so copying its order would open the wrong panel.
    const ObjectRef* panels[4] = {&MainHorseMatContainer, &HeadHorseMatContainer,
                                  &SaddleHorseMatContainer, &TailHorseMatContainer};
    const ObjectRef* labels[4] = {&SkinTxt, &HairColrTxt, &SaddleTxt, &TailColrTxt};
    for (int i = 0; i < 4; ++i) SetActive(*panels[i], i == section);
    Click();
    // All highlights go off first, then one comes on. A list shorter than the section number is
    // allowed: with 3 entries, section 3 simply gets no highlight.
    for (const ObjectRef& mark : MainBtnsHL) SetActive(mark, false);
    if (section < static_cast<int>(MainBtnsHL.size()))
        SetActive(MainBtnsHL[static_cast<size_t>(section)], true);
    for (int i = 0; i < 4; ++i) SetActive(*labels[i], i == section);
}

void HorseCustomize::MainHorse() {
    Section(0, MainHorsePosition, MainHorseRotation);
}
void HorseCustomize::HorseHeadHair() {
    Section(1, HorseHeadPosition, HorseHeadRotation);
}
void HorseCustomize::HorseSeat() {
    Section(2, HorseSeatPosition, HorseSeatRotation);
}
void HorseCustomize::HorseTail() {
    Section(3, HorseTailPosition, HorseTailRotation);
}

// The range test comes before any change, so a rejected number leaves material, mark and stored
// value as they were. With 4 materials, 0 to 3 are accepted. A missing mesh or panel skips only
// its own step, and the choice is still stored.
void HorseCustomize::Swatch(const MeshRef& mesh, const std::vector<MaterialRef>& materials,
                            const ObjectRef& panel, std::string_view key, int TextureNum) {
    // A swatch number without a material is a content slip: nothing changes.
    if (TextureNum < 0 || TextureNum >= static_cast<int>(materials.size())) return;
    if (engine::SkinnedMeshRenderer* m = mesh.Get())
        m->SetMaterial(materials[static_cast<size_t>(TextureNum)]);
    Click();
    if (engine::Object* p = panel.Get()) {
        // The selection mark is the first child of a swatch. A swatch without children has no mark
        // and gives null.
        auto markOf = [&](size_t swatch) -> engine::Object* {
            engine::Object* s = p->GetChild(swatch);
            return s && s->childCount() > 0 ? s->GetChild(0) : nullptr;
        };
        // The bound is the smaller of kSwatches and the child count, so a panel with 3 children
        // clears 3 marks and never asks for a fourth.
        const size_t cleared = std::min(kSwatches, p->childCount());
        for (size_t i = 0; i < cleared; ++i)
            if (engine::Object* mark = markOf(i)) mark->SetActive(false);
        if (static_cast<size_t>(TextureNum) < p->childCount())
            if (engine::Object* mark = markOf(static_cast<size_t>(TextureNum)))
                mark->SetActive(true);
    }
    world().settings().SetInt(key, TextureNum);
}

void HorseCustomize::Btn_MainHorse(int TextureNum) {
    Swatch(HorseBodyMesh, SkinMaterials, MainHorseMatContainer, ProgressKeys::kMainHorseSkin,
           TextureNum);
}
void HorseCustomize::Btn_HeadHorse(int TextureNum) {
    Swatch(HorseHeadHairMesh, HeadHairMaterials, HeadHorseMatContainer,
           ProgressKeys::kHeadHairHorse, TextureNum);
}
void HorseCustomize::Btn_SaddleHorse(int TextureNum) {
    Swatch(HorseSeatMesh, SeatMaterials, SaddleHorseMatContainer, ProgressKeys::kSaddleHorse,
           TextureNum);
}
void HorseCustomize::Btn_TailHorse(int TextureNum) {
    Swatch(HorseTailHairMesh, TailHairMaterials, TailHorseMatContainer,
           ProgressKeys::kTailHairHorse, TextureNum);
}

// On the last scene of the build list LoadNeighbour requests nothing, but the click still sounds.
// PreviousScene does the same on the first scene.
void HorseCustomize::NextScene() {
    store_ui::LoadNeighbour(world(), 1);
    Click();
}

void HorseCustomize::PreviousScene() {
    store_ui::LoadNeighbour(world(), -1);
    Click();
}

void HorseCustomize::Click() {
    store_ui::PlayCue(SoundsLocation::ButtonSound);
}

void HorseCustomize::Describe(engine::TypeBuilder<HorseCustomize>& b) {
    REELCRAFT_FIELD(b, Camera);
    REELCRAFT_FIELD(b, MainBtnsHL);
    REELCRAFT_FIELD(b, SkinTxt);
    REELCRAFT_FIELD(b, HairColrTxt);
    REELCRAFT_FIELD(b, TailColrTxt);
    REELCRAFT_FIELD(b, SaddleTxt);
    REELCRAFT_FIELD(b, DefaultSkin);
    REELCRAFT_FIELD(b, MainHorseMatContainer);
    REELCRAFT_FIELD(b, HeadHorseMatContainer);
    REELCRAFT_FIELD(b, TailHorseMatContainer);
    REELCRAFT_FIELD(b, SaddleHorseMatContainer);
    REELCRAFT_FIELD(b, MainHorsePosition);
    REELCRAFT_FIELD(b, MainHorseRotation);
    REELCRAFT_FIELD(b, HorseHeadPosition);
    REELCRAFT_FIELD(b, HorseHeadRotation);
    REELCRAFT_FIELD(b, HorseTailPosition);
    REELCRAFT_FIELD(b, HorseTailRotation);
    REELCRAFT_FIELD(b, HorseSeatPosition);
    REELCRAFT_FIELD(b, HorseSeatRotation);
    REELCRAFT_FIELD(b, HorseBodyMesh);
    REELCRAFT_FIELD(b, HorseHeadHairMesh);
    REELCRAFT_FIELD(b, HorseTailHairMesh);
    REELCRAFT_FIELD(b, HorseSeatMesh);
    REELCRAFT_FIELD(b, SkinMaterials);
    REELCRAFT_FIELD(b, HeadHairMaterials);
    REELCRAFT_FIELD(b, TailHairMaterials);
    REELCRAFT_FIELD(b, SeatMaterials);
    REELCRAFT_FIELD(b, HeadHairStandard);
    REELCRAFT_FIELD(b, TailHairStandard);
    REELCRAFT_FIELD(b, SeatMaterialStandard);
    // The operation names repeat the method names as strings, so renaming a method does not rename
    // its operation.
    b.Operation("MainHorse", &HorseCustomize::MainHorse);
    b.Operation("HorseHeadHair", &HorseCustomize::HorseHeadHair);
    b.Operation("HorseSeat", &HorseCustomize::HorseSeat);
    b.Operation("HorseTail", &HorseCustomize::HorseTail);
    b.Operation("Btn_MainHorse", &HorseCustomize::Btn_MainHorse);
    b.Operation("Btn_HeadHorse", &HorseCustomize::Btn_HeadHorse);
    b.Operation("Btn_SaddleHorse", &HorseCustomize::Btn_SaddleHorse);
    b.Operation("Btn_TailHorse", &HorseCustomize::Btn_TailHorse);
    b.Operation("NextScene", &HorseCustomize::NextScene);
    b.Operation("PreviousScene", &HorseCustomize::PreviousScene);
}
