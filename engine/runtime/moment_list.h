#pragma once
// The world's list of the components that receive one moment (update, physics step, late
// update), in creation order. Each entry carries whether its component is in play, kept by the
// world as the lifecycle moves, so a frame reads only the components it calls.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class MomentList {
public:
    struct Entry {
        Component* component;
        uint32_t serial;  // the component's creation serial: entries are sorted by it
        bool inPlay;
        bool gone;  // destroyed; removed at the next Compact
    };

    // Serials must grow from one Add to the next.
    void Add(Component& component, uint32_t serial) {
        entries_.push_back({&component, serial, false, false});
    }
    void SetInPlay(uint32_t serial, bool inPlay) {
        if (Entry* e = Find(serial)) e->inPlay = inPlay && !e->gone;
    }
    void Forget(uint32_t serial) {
        if (Entry* e = Find(serial); e && !e->gone) {
            e->inPlay = false;
            e->gone = true;
            ++holes_;
        }
    }
    // Gone entries are never followed, so they may outlive their components: the list is
    // compacted once they are a quarter of it, which keeps a destruction's cost flat.
    void Compact();

    size_t size() const { return entries_.size(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }

    // Sends a moment to each component in play. The list may grow or change its flags meanwhile:
    // a component taken out of play by an earlier one is skipped, one added is reached.
    template <class Moment>
    void SendToEach(Moment moment) const {
        constexpr size_t kAhead = 8;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (i + kAhead < entries_.size() && entries_[i + kAhead].inPlay)
                __builtin_prefetch(entries_[i + kAhead].component);
            if (!entries_[i].inPlay) continue;
            moment(*entries_[i].component);
        }
    }

private:
    std::vector<Entry> entries_;
    size_t holes_ = 0;

    Entry* Find(uint32_t serial);
};

}  // namespace engine
