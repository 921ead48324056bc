/*
 * Finds entries by binary search on their serials, which relies on Add having received them in
 * ascending order, and erases destroyed entries in batches.
 */
#include "engine/runtime/moment_list.h"

#include <algorithm>

namespace engine {

MomentList::Entry* MomentList::Find(uint32_t serial) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const Entry& e, uint32_t s) { return e.serial < s; });
    return it != entries_.end() && it->serial == serial ? &*it : nullptr;
}

void MomentList::Compact() {
    // Multiplying avoids the rounding of a division: 1 hole in 8 gives 4, below 8, and stays; 2
    // give 8 and are erased.
    if (holes_ == 0 || holes_ * 4 < entries_.size()) return;
    holes_ = 0;
    // remove_if keeps the remaining entries in order, which Find depends on.
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.gone; }),
        entries_.end());
}

}  // namespace engine
