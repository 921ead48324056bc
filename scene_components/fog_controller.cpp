/*
 * Applies a map's look once at start: it writes linear fog into the world's render settings,
 * switches on one dressing object and hands the suggested clip to the music source. The stored
 * music setting then decides whether that source plays or stops. Without a source, the fog and
 * dressing still apply.
 */
#include "scene_components/fog_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"

void FogController::OnStart() {
    engine::RenderSettingsValues& look = engine::RenderSettings::Of(world());
    // The map's fog is what it shows, so setting it also switches it on.
    look.fog = true;
    look.fogMode = engine::FogMode::Linear;
    look.fogStartDistance = fogStartDistance;
    look.fogEndDistance = fogEndDistance;
    look.fogColor = fogColor;

    const int variant = static_cast<int>(environment);
    // Beach is index 3 and so needs four entries; a shorter list shows no dressing for it. The
    // other entries are not switched off here.
    if (variant >= 0 && variant < static_cast<int>(Env_.size()))
        if (engine::Object* dressing = Env_[static_cast<size_t>(variant)].Get())
            dressing->SetActive(true);

    engine::AudioSource* music = BGM.Get();
    if (!music) return;
    music->clip = SuggestedBgm;
    // Any other stored value leaves the soundscape as it was.
    const int stored = world().settings().GetInt(ProgressKeys::kMusic);
    if (stored == 1)
        music->Play();
    else if (stored == 0)
        music->Stop();
}

void FogController::Describe(engine::TypeBuilder<FogController>& b) {
    REELCRAFT_FIELD(b, BGM);
    REELCRAFT_FIELD(b, SuggestedBgm);
    REELCRAFT_FIELD(b, fogStartDistance);
    REELCRAFT_FIELD(b, fogEndDistance);
    REELCRAFT_FIELD(b, fogColor);
    REELCRAFT_FIELD(b, environment);
    REELCRAFT_FIELD(b, Env_);
}
