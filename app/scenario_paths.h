#pragma once
// Paths into a running scene, as scenario files write them:
//   "Canvas/Dialogs/Pause"                    the object itself
//   "Canvas/Dialogs/Pause.active"             its own active flag (also .position, .rotation,
//   .scale) "Rod#FishingRod._lineStatus._currentLoad" a component field, then nested fields or
//   indices
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario_json.h"

namespace engine {
class World;
class Object;
class Component;
}  // namespace engine

namespace app {

enum class PathTarget { Object, Active, Position, Rotation, Scale, Field };

struct ScenarioPath {
    std::string text;        // as written, for messages
    std::string objectPath;  // names from the scene root joined by "/"
    PathTarget target = PathTarget::Object;
    std::string component;            // PathTarget::Field only
    std::vector<std::string> fields;  // the registered field, then nested names or indices

    // Checks the shape only; whether the object exists is known when the step runs.
    static bool Parse(std::string_view text, ScenarioPath& out, std::string& error);
};

// The live object at `objectPath`, or null with a reason naming the first missing name.
engine::Object* ResolveObject(engine::World& world, std::string_view objectPath,
                              std::string& error);
// The named component of the object at the path, or null with a reason.
engine::Component* ResolveComponent(engine::World& world, const ScenarioPath& path,
                                    std::string& error);

bool ReadPath(engine::World& world, const ScenarioPath& path, Json& out, std::string& error);
bool WritePath(engine::World& world, const ScenarioPath& path, const Json& value,
               std::string& error);

}  // namespace app
