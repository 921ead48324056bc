#pragma once
// Triggers on interface objects. Such an object is drawn where its rect transform places it, not
// at its transform's position, so its trigger stands for its screen rectangle: these triggers
// stay out of the simulation's pairing and meet only each other, by their rectangles as they
// are at each physics step.
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/physics/physics_proxies.h"

namespace engine {
class RectTransform;
}

namespace engine::detail {

// A trigger collider whose object has a rect transform.
bool OnInterface(const Collider& collider);

class InterfaceTriggers {
public:
    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    bool empty() const { return proxies_.empty(); }

    // Calls pair(a, b) once for each two triggers whose screen rectangles overlap, in no set
    // order (the contact tracker sorts its pairs). Sweeps the rectangles along the axis they
    // spread most on, kept sorted from step to step, so a bar of zones, or a column of bars,
    // costs little more than its count.
    template <class F>
    void ForEachOverlap(F&& pair) {
        MeasureAndSort();
        for (size_t i = 0; i < order_.size(); ++i) {
            const Rect& a = rects_[order_[i]];
            const float aEnd = alongX_ ? a.xMax() : a.yMax();
            for (size_t j = i + 1; j < order_.size(); ++j) {
                const Rect& b = rects_[order_[j]];
                if ((alongX_ ? b.xMin() : b.yMin()) >= aEnd) break;
                if (Overlap(a, b)) pair(*proxies_[order_[i]], *proxies_[order_[j]]);
            }
        }
    }

private:
    std::vector<ColliderProxy*> proxies_;
    std::vector<Ref<RectTransform>> transforms_;  // by proxy
    std::vector<Rect> rects_;                     // by proxy, refreshed each step
    std::vector<size_t> order_;                   // proxies by their rectangle's low edge
    bool alongX_ = true;

    void MeasureAndSort();
    float Low(size_t proxy) const { return alongX_ ? rects_[proxy].xMin() : rects_[proxy].yMin(); }
    // Rectangles that only share an edge do not overlap; an empty one meets nothing.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.Overlaps(b);
    }
};

}  // namespace engine::detail
