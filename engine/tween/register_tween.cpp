/*
 * Gives the type registry the names of the tween enumerations. The lists are positional, so a
 * name's place must equal its enum value.
 */
#include "engine/tween/register_tween.h"

#include "engine/core/registry.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

void RegisterTweenTypes() {
    Registry& registry = TypeRegistry();
    // Runs from Unset at 0 to InOutBounce at 31; a name left out would shift all those after it.
    registry.RegisterEnum<Ease>(
        {"Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
         "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
         "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
         "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
         "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
         "OutBounce",  "InOutBounce"});
    registry.RegisterEnum<LoopType>({"Restart", "Yoyo", "Incremental"});
    registry.RegisterEnum<ShakeRandomness>({"Full", "Harmonic"});
}

}  // namespace engine
