/*
 * Registers the engine's types on every call and the demo and game types once, under a once_flag,
 * checking for errors only after the last one.
 */
#include "app/type_registration.h"

#include <mutex>

#include "demo/register_demo.h"
#include "engine/register_engine.h"
#include "game/register_game.h"

namespace app {

void EnsureTypesRegistered() {
    engine::EnsureEngineTypesRegistered();
    static std::once_flag once;
    std::call_once(once, [] {
        engine::demo::RegisterDemoTypes();
        RegisterGameTypes();
        engine::StopOnRegistrationErrors();
    });
}

}  // namespace app
