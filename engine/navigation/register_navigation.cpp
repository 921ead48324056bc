/*
 * Adds the navigation components to the type registry under the names that scene files give as a
 * component's "type", for example "NavigationSurface" in a scene's JSON.
 */
#include "engine/navigation/register_navigation.h"

#include "engine/core/registry.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_area.h"
#include "engine/navigation/navigation_surface.h"

namespace engine {

void RegisterNavigationTypes() {
    Registry& registry = TypeRegistry();
    registry.RegisterComponent<NavigationSurface>("NavigationSurface");
    registry.RegisterComponent<NavigationArea>("NavigationArea");
    registry.RegisterComponent<NavigationAgent>("NavigationAgent");
}

}  // namespace engine
