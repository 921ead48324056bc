#include "engine/core/entity_table.h"

namespace engine {
namespace {
// Generations are unique across the whole process, so a Ref kept from an earlier world (or an
// earlier object in the same slot) never names a later object.
uint32_t NextGeneration() {
    static uint32_t counter = 0;
    return ++counter;
}
}  // namespace

EntityId EntityTable::Add(Entity& entity) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.entity = &entity;
    s.generation = NextGeneration();
    s.alive = true;
    entity.id_ = EntityId{index, s.generation};
    ++live_;
    return entity.id_;
}

void EntityTable::MarkDestroyed(EntityId id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    if (slots_[id.index].alive) --live_;
    slots_[id.index].alive = false;
}

void EntityTable::Release(EntityId id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    if (slots_[id.index].alive) --live_;
    slots_[id.index] = Slot{};
    free_.push_back(id.index);
}

}  // namespace engine
