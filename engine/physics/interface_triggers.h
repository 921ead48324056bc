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

    // Calls pair(a, b) once for each two triggers whose screen rectangles overlap, in no set
    // order (the contact tracker sorts its pairs). Sweeps the rectangles by their left edges,
    // kept sorted from step to step, so a bar of zones costs little more than its count.
    template <class F>
    void ForEachOverlap(F&& pair) {
        MeasureAndSort();
        for (size_t i = 0; i < order_.size(); ++i) {
            const Rect& a = rects_[order_[i]];
            for (size_t j = i + 1; j < order_.size(); ++j) {
                const Rect& b = rects_[order_[j]];
                if (b.xMin() >= a.xMax()) break;
                if (Overlap(a, b)) pair(*proxies_[order_[i]], *proxies_[order_[j]]);
            }
        }
    }

private:
    std::vector<ColliderProxy*> proxies_;
    std::vector<Rect> rects_;     // by proxy, refreshed each step
    std::vector<size_t> order_;   // proxies by the left edge of their rectangle

    void MeasureAndSort();
    static bool Overlap(const Rect& a, const Rect& b);
};

}  // namespace engine::detail
