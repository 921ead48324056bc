/*
 * Runs the registration function of each engine module and then ends the process if the registry
 * collected errors. EnsureEngineTypesRegistered ties the two steps together under one once_flag,
 * so threads that arrive during the first call wait until both are done.
 */
#include "engine/register_engine.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/ads/register_ads.h"
#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/core/registry.h"
#include "engine/navigation/register_navigation.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/tween/register_tween.h"
#include "engine/ui/register_ui.h"

namespace engine {

void EnsureEngineTypesRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterEngineTypes();
        // Comes after all the modules have registered, so a single run reports the refusals of
        // every module instead of stopping at the first.
        StopOnRegistrationErrors();
    });
}

void RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
    RegisterRenderTypes();
    RegisterTweenTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterAdsTypes();
    RegisterNavigationTypes();
}

void StopOnRegistrationErrors() {
    const std::vector<std::string>& errors = TypeRegistry().errors();
    if (errors.empty()) return;
    // Straight to stderr: a test's log capture may be hiding the logged lines.
    for (const std::string& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "type registration failed; stopping\n");
    std::exit(1);
}

}  // namespace engine
