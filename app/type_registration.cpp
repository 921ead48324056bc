#include "app/type_registration.h"

#include <mutex>

#include "demo/register_demo.h"
#include "engine/register_engine.h"
#include "game/register_game.h"

namespace app {

void EnsureTypesRegistered() {
    // Registering again would reset types that live worlds already point at.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::RegisterEngineTypes();
        engine::demo::RegisterDemoTypes();
        RegisterGameTypes();
    });
}

}  // namespace app
