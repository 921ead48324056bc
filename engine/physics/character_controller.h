#pragma once
// A capsule moved by game code: Move sweeps it through the world and slides it along what it
// meets. It has no gravity of its own and stays upright whatever its object's rotation. Other
// bodies and triggers see it as a kinematic collider.
#include <cstdint>
#include <vector>

#include "engine/core/type_builder_fwd.h"
#include "engine/physics/collider.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (flags & flag) != CollisionFlags::None;
}

class CharacterController : public Collider {
public:
    static void Describe(TypeBuilder<CharacterController>& b);

    CharacterController() { touching_.reserve(8); }

    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;  // degrees; steeper surfaces are walls
    float stepOffset = 0.3f;   // ledges up to this height are stepped onto
    float skinWidth = 0.08f;   // the gap the sweep keeps from surfaces

    // Moves by `displacement` (world metres) and reports which sides touched something. The
    // colliders it runs into are reported to this object's components as OnCollisionEnter,
    // once per contact: again only after a frame of moves without touching them.
    CollisionFlags Move(Vector3 displacement);

    bool isGrounded() const { return grounded_; }
    // The displacement of the last move divided by that frame's time.
    Vector3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The displacement the last Move asked for, before anything stopped it (pushing uses it).
    Vector3 lastMove() const { return lastMove_; }

    void DescribeShape(ShapeDesc& out) const override;

private:
    struct Touch {
        uint32_t order;
        int64_t frame;
    };
    bool grounded_ = false;
    Vector3 velocity_;
    Vector3 lastMove_;
    CollisionFlags flags_ = CollisionFlags::None;
    std::vector<Touch> touching_;
    int64_t moveFrame_ = -1;
    int64_t previousMoveFrame_ = -1;
};

}  // namespace engine
