/*
 * Reads the stored horse index and part choices once at start and puts the matching materials on
 * the meshes. The body has two sources: the horse's own skin when no swatch was picked, or the
 * picked one from MainBody. Nothing is written back to the settings.
 */
#include "store/upgrade_player_stat.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"
#include "store/dress_from_store.h"

namespace {
// The two fives are unrelated: this one is a stored skin value, the next a horse index. Changing
// one must not change the other.
constexpr int kDefaultSkin = 5;
constexpr int kHornedHorse = 5;
}  // namespace

void UpgradePlayerStat::OnStart() {
    engine::Settings& store = world().settings();
    UpgradeValue = store.GetInt(ProgressKeys::kEquipedItemhorse);
    // The horn is only ever switched on here. For other horses it keeps the state the scene gave
    // it.
    if (UpgradeValue == kHornedHorse)
        if (engine::Object* horn = uniconHorn.Get()) horn->SetActive(true);

    // With skin 5 and horse 2 the body gets playerSkins[2]; with skin 3 it gets its material
    // through MainBody, whatever the horse. A horse index outside playerSkins is logged and leaves
    // the body as it is.
    const int skin = store.GetInt(ProgressKeys::kMainHorseSkin);
    if (skin == kDefaultSkin) {
        if (UpgradeValue >= 0 && UpgradeValue < static_cast<int>(playerSkins.size())) {
            if (engine::SkinnedMeshRenderer* body = HorseBody.Get())
                body->SetMaterial(playerSkins[static_cast<size_t>(UpgradeValue)].HorseBodyMaterial);
        } else {
            engine::LogWarning(fmt::format(
                "UpgradePlayerStat: EquipedItemhorse {} is outside the {} horse skins; the "
                "scene's material stays",
                UpgradeValue, playerSkins.size()));
        }
    } else {
        DressFromStore(HorseBody, MainBody, skin, "UpgradePlayerStat: MainHorseSkin");
    }
    DressFromStore(HairMesh, Hair, store.GetInt(ProgressKeys::kHeadHairHorse),
                   "UpgradePlayerStat: HeadHairHorse");
    DressFromStore(SaddleMesh, Saddle, store.GetInt(ProgressKeys::kSaddleHorse),
                   "UpgradePlayerStat: SaddleHorse");
    DressFromStore(TailMesh, Tail, store.GetInt(ProgressKeys::kTailHairHorse),
                   "UpgradePlayerStat: TailHairHorse");
}

void PlayerSkins::Describe(engine::TypeBuilder<PlayerSkins>& b) {
    REELCRAFT_FIELD(b, HorseBodyMaterial);
}

void UpgradePlayerStat::Describe(engine::TypeBuilder<UpgradePlayerStat>& b) {
    REELCRAFT_FIELD(b, HorseBody);
    REELCRAFT_FIELD(b, HairMesh);
    REELCRAFT_FIELD(b, SaddleMesh);
    REELCRAFT_FIELD(b, TailMesh);
    REELCRAFT_FIELD(b, MainBody);
    REELCRAFT_FIELD(b, Hair);
    REELCRAFT_FIELD(b, Saddle);
    REELCRAFT_FIELD(b, Tail);
    REELCRAFT_FIELD(b, uniconHorn);
    b.State("UpgradeValue", &UpgradePlayerStat::UpgradeValue);
    REELCRAFT_FIELD(b, playerSkins);
}
