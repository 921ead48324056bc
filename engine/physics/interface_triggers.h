#pragma once
// Triggers on interface objects. Such an object is drawn where its rect transform places it, not
// at its transform's position, so its trigger stands for its screen rectangle: these triggers
// stay out of the simulation's pairing and meet only each other, by their rectangles as they
// are at each physics step.
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics_proxies.h"

namespace engine::detail {

// A trigger collider whose object has a rect transform.
bool OnInterface(const Collider& collider);

class InterfaceTriggers {
public:
    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    bool empty() const { return proxies_.empty(); }

    // Calls pair(a, b) once for each two triggers whose screen rectangles overlap.
    template <class F>
    void ForEachOverlap(F&& pair) {
        MeasureRects();
        for (size_t i = 0; i < proxies_.size(); ++i)
            for (size_t j = i + 1; j < proxies_.size(); ++j)
                if (Overlap(rects_[i], rects_[j])) pair(*proxies_[i], *proxies_[j]);
    }

private:
    std::vector<ColliderProxy*> proxies_;
    std::vector<Rect> rects_;  // by proxy, refreshed each step

    void MeasureRects();
    static bool Overlap(const Rect& a, const Rect& b);
};

}  // namespace engine::detail
