/*
 * Keeps the set of interface triggers and prepares them for the overlap sweep in ForEachOverlap.
 * Three lists run parallel by index, while `order_` holds indices into them, so adding and
 * removing must keep all four in step. MeasureAndSort must run before each sweep.
 */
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
    transforms_.emplace_back(proxy.collider->object().GetComponent<RectTransform>());
    rects_.resize(proxies_.size());
    order_.push_back(proxies_.size() - 1);
}

void InterfaceTriggers::Remove(ColliderProxy& proxy) {
    const auto found = std::find(proxies_.begin(), proxies_.end(), &proxy);
    if (found == proxies_.end()) return;
    const size_t index = static_cast<size_t>(found - proxies_.begin());
    proxies_.erase(found);
    transforms_.erase(transforms_.begin() + static_cast<std::ptrdiff_t>(index));
    rects_.resize(proxies_.size());
    order_.erase(std::find(order_.begin(), order_.end(), index));
    // Indices above the removed one move down with the lists: removing 1 from the order {2, 0, 1}
    // leaves {1, 0}.
    for (size_t& i : order_)
        if (i > index) --i;
}

void InterfaceTriggers::MeasureAndSort() {
    float xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    for (size_t i = 0; i < proxies_.size(); ++i) {
        const RectTransform* rect = transforms_[i].Get();
        // A trigger whose rect transform is gone gets an empty rectangle, which overlaps nothing.
        rects_[i] = rect ? rect->screenRect() : Rect{};
        const Vector2 centre = rects_[i].center();
        if (i == 0 || centre.x < xLow) xLow = centre.x;
        if (i == 0 || centre.x > xHigh) xHigh = centre.x;
        if (i == 0 || centre.y < yLow) yLow = centre.y;
        if (i == 0 || centre.y > yHigh) yHigh = centre.y;
    }
    // Centres spread 600 across and 40 down give a sweep along x; ties also choose x. Low() reads
    // this flag, so it must be set before sorting.
    alongX_ = xHigh - xLow >= yHigh - yLow;
    // Insertion sort: the order of the last step is nearly right, as things move a little.
    for (size_t i = 1; i < order_.size(); ++i) {
        const size_t moving = order_[i];
        size_t j = i;
        for (; j > 0 && Low(order_[j - 1]) > Low(moving); --j) order_[j] = order_[j - 1];
        order_[j] = moving;
    }
}

}  // namespace engine::detail
