/*
 * Enters the angler's component types and the camera-mode enum in the shared type registry, each
 * under a text name.
 */
#include "angler/register_angler.h"

#include "angler/character_movement.h"
#include "angler/exit_demo.h"
#include "angler/fpp_camera_system.h"
#include "angler/hand_ik.h"
#include "angler/interaction_handler.h"
#include "angler/interaction_system.h"
#include "angler/item_info.h"
#include "angler/tpp_camera.h"
#include "engine/core/registry.h"

// The enum's names are given in value order, TPP for 0 and FPP for 1, so a new mode needs its name
// at the matching place and a higher EnumCount. It is registered ahead of CharacterMovement, which
// has a field of that type.
void RegisterAnglerTypes() {
    using namespace Reelcraft::Example;
    engine::Registry& r = engine::TypeRegistry();
    // ---- walk and cameras ----
    r.RegisterEnum<CharacterMovement::WitchCamera>({"TPP", "FPP"});
    r.RegisterComponent<CharacterMovement>("CharacterMovement");
    r.RegisterComponent<TPPCamera>("TPPCamera");
    r.RegisterComponent<FPPCameraSystem>("FPPCameraSystem");
    // ---- hands on the rod ----
    r.RegisterComponent<HandIK>("HandIK");
    // ---- interaction and quitting ----
    r.RegisterComponent<InteractionSystem>("InteractionSystem");
    r.RegisterComponent<InteractionHandler>("InteractionHandler");
    r.RegisterComponent<ItemInfo>("ItemInfo");
    r.RegisterComponent<ExitDemo>("ExitDemo");
}
