#include "engine/render/camera.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/render_service.h"
#include "engine/runtime/world.h"

namespace engine {

void Camera::OnCreate() {
    world().Service<RenderService>().Add(*this);
}

Camera* Camera::Main(World& world) {
    return world.Service<RenderService>().MainCamera();
}

int Camera::pixelWidth() const {
    return world().platform().screenWidth;
}

int Camera::pixelHeight() const {
    return world().platform().screenHeight;
}

float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::HalfHeightAt(float distance) const {
    if (orthographic) return orthographicSize;
    return distance * Tan(fieldOfView * 0.5f * kDeg2Rad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Transform& t = transform();
    const Vector3 local = t.rotation().Inverse() * (position - t.position());
    // A point in the camera's own plane has no projection; keep it finite.
    float depthAlong = local.z;
    if (!orthographic && Abs(depthAlong) < 1e-6f) depthAlong = depthAlong < 0 ? -1e-6f : 1e-6f;
    const float halfHeight = HalfHeightAt(orthographic ? 1.0f : depthAlong);
    const float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Vector3 v = WorldToViewportPoint(position);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const float halfHeight = HalfHeightAt(position.z);
    const float halfWidth = halfHeight * aspect();
    const Vector3 local{(position.x * 2 - 1) * halfWidth, (position.y * 2 - 1) * halfHeight,
                        position.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    return ViewportToWorldPoint(
        {w > 0 ? position.x / w : 0, h > 0 ? position.y / h : 0, position.z});
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    const Vector3 origin = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform().forward());
    const Vector3 along =
        ViewportToWorldPoint({position.x, position.y, 1}) - transform().position();
    return Ray(origin, along);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    const float w = static_cast<float>(pixelWidth());
    const float h = static_cast<float>(pixelHeight());
    return ViewportPointToRay({w > 0 ? position.x / w : 0, h > 0 ? position.y / h : 0, 0});
}

void Camera::Describe(TypeBuilder<Camera>& b) {
    REELCRAFT_FIELD(b, fieldOfView);
    REELCRAFT_FIELD(b, nearClipPlane);
    REELCRAFT_FIELD(b, farClipPlane);
    REELCRAFT_FIELD(b, backgroundColor);
    REELCRAFT_FIELD(b, orthographic);
    REELCRAFT_FIELD(b, orthographicSize);
    REELCRAFT_FIELD(b, depth);
}

}  // namespace engine
