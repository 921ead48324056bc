#include "engine/register_engine.h"

#include "engine/animation/register_animation.h"
#include "engine/render/register_render.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterAnimationTypes();
    RegisterRenderTypes();
}

}  // namespace engine
