/*
 * Shows the privacy panel at start unless a notice has already shown in this world or the stored
 * consent value is not 0. The per-world flag lives in a world service, so separate Experience
 * components share it.
 */
#include "ads/experience.h"

#include "ads/deployment_settings.h"
#include "engine/core/registry.h"
#include "engine/core/world_service.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"

namespace {

// Lives as long as the run: one world.
struct ExperienceRun final : engine::WorldService {
    explicit ExperienceRun(engine::World&) {}
    bool IsOnce = false;
};

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

}  // namespace

bool Experience::IsOnce() const {
    return world().Service<ExperienceRun>().IsOnce;
}

void Experience::OnStart() {
    experience();
}

void Experience::experience() {
    bool& once = world().Service<ExperienceRun>().IsOnce;
    // Either condition is enough to skip. After a failed consent gathering stores 0, the second
    // test passes again, but the flag still blocks a repeat within the same world.
    if (once || world().settings().GetInt(ProgressKeys::kConsent) != 0) return;
    SetActive(panel, true);
    once = true;
    // Stored when the panel is shown, so the buttons have nothing to save.
    world().settings().SetInt(ProgressKeys::kConsent, 1);
}

void Experience::I_Agree() {
    SetActive(panel, false);
}

void Experience::Not_Agree() {
    SetActive(panel, false);
}

void Experience::LearnHow() {
    if (Deployment && !Deployment->PrivacyPolicyUrl.empty())
        world().platform().OpenURL(Deployment->PrivacyPolicyUrl);
}

void Experience::Describe(engine::TypeBuilder<Experience>& b) {
    REELCRAFT_FIELD(b, panel);
    REELCRAFT_FIELD(b, Deployment);
    b.Operation("experience", &Experience::experience);
    b.Operation("I_Agree", &Experience::I_Agree);
    b.Operation("Not_Agree", &Experience::Not_Agree);
    b.Operation("LearnHow", &Experience::LearnHow);
}
