#pragma once
// A polyline drawn through positionCount points. The point buffer is kept when the count drops,
// so a line redrawn every frame with up to capacity() points never allocates.
#include <span>
#include <vector>

#include "engine/core/type_builder_fwd.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<LineRenderer>& b);

    static constexpr int kInitialCapacity = 64;

    LineRenderer() { points_.resize(kInitialCapacity); }

    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return count_; }
    // Points beyond the old count start at (0, 0, 0).
    void SetPositionCount(int count);
    // An index outside [0, positionCount) is an error and changes nothing.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Sets the count to the number of points given.
    void SetPositions(std::span<const Vector3> positions);
    std::span<const Vector3> positions() const {
        return {points_.data(), static_cast<size_t>(count_)};
    }
    int capacity() const { return static_cast<int>(points_.size()); }

private:
    std::vector<Vector3> points_;
    int count_ = 0;
};

}  // namespace engine
