#pragma once
// A camera: what the windowed player draws from, and the screen mapping game code uses.
// Screen points are in pixels of the platform's screen, (0, 0) at the bottom left, z the
// distance in front of the camera along its forward axis; viewport points run 0 to 1 across the
// camera's own `rect`, the part of the screen it draws into.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "engine/render/ray.h"

namespace engine {

class World;

class Camera : public Component {
public:
    static void Describe(TypeBuilder<Camera>& b);

    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, metres
    float depth = 0;             // drawing order: lower first
    // Normalised x, y, width, height of the screen area drawn into; (0, 0) is the bottom left.
    Rect rect{0, 0, 1, 1};

    // The first camera, in creation order, that is active and enabled and whose object is
    // tagged "MainCamera"; null when there is none.
    static Camera* Main(World& world);
    // The active, enabled cameras in drawing order: by depth, lower first, then creation order.
    static void AllInDrawOrder(World& world, std::vector<Camera*>& out);

    // `rect` clamped to the screen, in pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

    void OnCreate() override;

private:
    Vector2 ScreenSize() const;
    Vector3 ScreenToViewport(Vector3 position) const;
    float HalfHeightAt(float distance) const;  // of the view, at that distance
};

}  // namespace engine
