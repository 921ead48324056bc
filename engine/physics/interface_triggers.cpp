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
}

void InterfaceTriggers::Remove(ColliderProxy& proxy) {
    const auto found = std::find(proxies_.begin(), proxies_.end(), &proxy);
    if (found == proxies_.end()) return;
    proxies_.erase(found);
    rects_.resize(proxies_.size());
}

void InterfaceTriggers::MeasureRects() {
    for (size_t i = 0; i < proxies_.size(); ++i) {
        const RectTransform* rect = proxies_[i]->collider->object().GetComponent<RectTransform>();
        rects_[i] = rect ? rect->screenRect() : Rect{};
    }
}

// Rectangles that only share an edge do not overlap; an empty one meets nothing.
bool InterfaceTriggers::Overlap(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
    return a.Overlaps(b);
}

}  // namespace engine::detail
