#include "angler/register_angler.h"

#include "angler/exit_demo.h"
#include "angler/hand_ik.h"
#include "engine/core/registry.h"

void RegisterAnglerTypes() {
    using namespace Reelcraft::Example;
    engine::Registry& r = engine::TypeRegistry();
    r.RegisterComponent<HandIK>("HandIK");
    r.RegisterComponent<ExitDemo>("ExitDemo");
}
