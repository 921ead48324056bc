#pragma once
// Registers the small components and state behaviours the engine demo scenes use (physics_demo,
// ui_demo). Call once at start-up with the other engine types, before a demo scene loads.
namespace engine::demo {
void RegisterDemoTypes();
}
