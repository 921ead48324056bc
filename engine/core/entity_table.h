#pragma once
// The slots Refs resolve through: index -> entity, with a generation per slot so that a Ref to a
// destroyed entity never names a later one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class EntityTable {
public:
    EntityId Add(Entity& entity);
    void MarkDestroyed(EntityId id);  // reads empty from now on
    void Release(EntityId id);        // the slot may be reused
    Entity* Lookup(EntityId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return (s.generation == id.generation && s.alive) ? s.entity : nullptr;
    }
    size_t liveCount() const { return live_; }

private:
    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 0;
        bool alive = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace engine
