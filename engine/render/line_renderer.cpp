/*
 * Keeps a line's points in a buffer whose size is the capacity, while count_ says how many are in
 * use. SetPositionCount alone changes either one, and keeps count_ within the buffer; SetPositions
 * calls it before copying, and reading "positions" from JSON goes through SetPositions.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    count = std::max(count, 0);
    // Grows to at least double: from 64, a count of 65 gives 128 and a count of 200 gives 200.
    if (count > capacity()) points_.resize(std::max<size_t>(count, points_.size() * 2));
    // Points between the old and new count may hold values from before a shrink, so they are
    // cleared. When the count drops the range is empty.
    std::fill(points_.begin() + count_, points_.begin() + std::max(count_, count), Vector3{});
    count_ = count;
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= count_) {
        LogError("LineRenderer on '" + object().Path() + "': position index " +
                 std::to_string(index) + " is out of range (" + std::to_string(count_) +
                 " points)");
        return;
    }
    points_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < count_ ? points_[index] : Vector3{};
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    SetPositionCount(static_cast<int>(positions.size()));
    std::copy(positions.begin(), positions.end(), points_.begin());
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& b) {
    b.Base<Renderer>();
    REELCRAFT_FIELD(b, startColor);
    REELCRAFT_FIELD(b, endColor);
    REELCRAFT_FIELD(b, startWidth);
    REELCRAFT_FIELD(b, endWidth);
    REELCRAFT_FIELD(b, widthMultiplier);
    REELCRAFT_FIELD(b, useWorldSpace);
    REELCRAFT_FIELD(b, loop);
    b.FieldWith(
        "positions",
        [](LineRenderer& l, const Json& v, FieldContext& c, std::string& e) {
            std::vector<Vector3> points;
            if (!ReadValue(v, points, c, e)) return false;
            // Reached only after the whole array was read, so a failed read leaves the line as it
            // was.
            l.SetPositions(points);
            return true;
        },
        [](const LineRenderer& l) {
            return WriteValue(std::vector<Vector3>(l.positions().begin(), l.positions().end()));
        });
}

}  // namespace engine
