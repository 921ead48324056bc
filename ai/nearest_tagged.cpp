/*
 * Picks a tagged object by distance and turns another object towards a target; nothing is
 * remembered between calls except the buffer the caller lends.
 */
#include "ai/nearest_tagged.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/runtime/world.h"

engine::Object* NearestTagged(engine::World& world, engine::Vector3 from,
                              const std::vector<std::string>& tags, float startDistance,
                              std::vector<engine::Object*>& scratch) {
    engine::Object* found = nullptr;
    for (const std::string& tag : tags) {
        float best = startDistance;
        scratch.clear();
        world.FindAllWithTag(tag, scratch);
        for (engine::Object* candidate : scratch) {
            const float distance = engine::Distance(from, candidate->transform().position());
            // The strict comparison ignores an object exactly at startDistance and lets the first
            // of two equally near ones win.
            if (distance < best) {
                found = candidate;
                best = distance;
            }
        }
    }
    return found;
}

void TurnTowards(engine::Object& object, const engine::Object& target, float fraction) {
    engine::Transform& t = object.transform();
    const engine::Quaternion look =
        engine::Quaternion::LookRotation(target.transform().position() - t.position());
    // A fraction of 0 keeps the present rotation and 1 looks straight at the target.
    t.SetRotation(engine::Lerp(t.rotation(), look, fraction));
}
