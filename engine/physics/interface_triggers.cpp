#include "engine/physics/interface_triggers.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"

namespace engine::detail {

bool OnInterface(const Collider& collider) {
    return collider.isTrigger && collider.object().GetComponent<RectTransform>() != nullptr;
}

void InterfaceTriggers::Add(ColliderProxy& proxy) {
    if (std::find(proxies_.begin(), proxies_.end(), &proxy) != proxies_.end()) return;
    proxies_.push_back(&proxy);
    rects_.resize(proxies_.size());
    order_.push_back(proxies_.size() - 1);
}

void InterfaceTriggers::Remove(ColliderProxy& proxy) {
    const auto found = std::find(proxies_.begin(), proxies_.end(), &proxy);
    if (found == proxies_.end()) return;
    const size_t index = static_cast<size_t>(found - proxies_.begin());
    proxies_.erase(found);
    rects_.resize(proxies_.size());
    order_.erase(std::find(order_.begin(), order_.end(), index));
    for (size_t& i : order_)
        if (i > index) --i;
}

void InterfaceTriggers::MeasureAndSort() {
    for (size_t i = 0; i < proxies_.size(); ++i) {
        const RectTransform* rect = proxies_[i]->collider->object().GetComponent<RectTransform>();
        rects_[i] = rect ? rect->screenRect() : Rect{};
    }
    // Insertion sort: the order of the last step is nearly right, as things move a little.
    for (size_t i = 1; i < order_.size(); ++i) {
        const size_t moving = order_[i];
        size_t j = i;
        for (; j > 0 && rects_[order_[j - 1]].xMin() > rects_[moving].xMin(); --j)
            order_[j] = order_[j - 1];
        order_[j] = moving;
    }
}

// Rectangles that only share an edge do not overlap; an empty one meets nothing.
bool InterfaceTriggers::Overlap(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
    return a.Overlaps(b);
}

}  // namespace engine::detail
