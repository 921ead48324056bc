#include "engine/register_engine.h"

#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/tween/register_tween.h"
#include "engine/ui/register_ui.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
    RegisterRenderTypes();
    RegisterTweenTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
}

}  // namespace engine
