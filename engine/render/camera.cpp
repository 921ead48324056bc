/*
 * Maps points between world, viewport and screen space for a camera, and looks cameras up in the
 * world's RenderService, to which a camera adds itself on creation. The mappings share pixelRect
 * for the area drawn into, and HalfHeightAt with aspect for the size of the view at a distance.
 * Screen conversions go through viewport space, so the projection itself is written only in
 * WorldToViewportPoint and its inverse, ViewportToWorldPoint. Nothing is cached here: a changed
 * field, transform or screen size counts from the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>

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

void Camera::AllInDrawOrder(World& world, std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : world.Service<RenderService>().cameras())
        if (c && c->isActiveAndEnabled()) out.push_back(c);
    // The sort must be stable: cameras of equal depth keep the order they have in the service's
    // list.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Vector2 Camera::ScreenSize() const {
    return {static_cast<float>(world().platform().screenWidth),
            static_cast<float>(world().platform().screenHeight)};
}

Rect Camera::pixelRect() const {
    const float x0 = Clamp01(rect.xMin()), x1 = Clamp01(rect.xMax());
    const float y0 = Clamp01(rect.yMin()), y1 = Clamp01(rect.yMax());
    const Vector2 screen = ScreenSize();
    // Max keeps the far edge from falling before the near one. A rect wholly off the screen
    // shrinks to nothing: x from 1.5 to 2 clamps to 1 and 1, width 0.
    return Rect::MinMax(x0 * screen.x, y0 * screen.y, Max(x0, x1) * screen.x,
                        Max(y0, y1) * screen.y);
}

int Camera::pixelWidth() const {
    // Rounds to the nearest pixel: 426.67 gives 427, where a bare cast would give 426.
    return static_cast<int>(pixelRect().width + 0.5f);
}

int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height + 0.5f);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A rect without height has no ratio; 1 stands in so that the division never sees a zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::HalfHeightAt(float distance) const {
    if (orthographic) return orthographicSize;
    // Half the vertical angle spans half the height: 60 degrees at distance 10 gives 10 * tan(30)
    // = 5.77.
    return distance * Tan(fieldOfView * 0.5f * kDeg2Rad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Transform& t = transform();
    // Undoing position and rotation gives the point in the camera's own axes, with z the distance
    // ahead. The transform's scale plays no part.
    const Vector3 local = t.rotation().Inverse() * (position - t.position());
    // A point in the camera's own plane has no projection; keep it finite.
    float depthAlong = local.z;
    if (!orthographic && Abs(depthAlong) < 1e-6f) depthAlong = depthAlong < 0 ? -1e-6f : 1e-6f;
    // Behind a perspective camera the half sizes turn negative, so x and y come out mirrored;
    // callers can tell by the negative z, which is returned unchanged.
    const float halfHeight = HalfHeightAt(orthographic ? 1.0f : depthAlong);
    const float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Vector3 v = WorldToViewportPoint(position);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const float halfHeight = HalfHeightAt(position.z);
    const float halfWidth = halfHeight * aspect();
    // Turns 0 to 1 into -1 to 1 around the centre: viewport x 0.75 becomes 0.5, half of halfWidth
    // to the right.
    const Vector3 local{(position.x * 2 - 1) * halfWidth, (position.y * 2 - 1) * halfHeight,
                        position.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewport(Vector3 position) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (position.x - r.x) / r.width : 0,
            r.height > 0 ? (position.y - r.y) / r.height : 0, position.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewport(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    const Vector3 origin = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform().forward());
    // Perspective rays fan out from the camera's position, so any positive depth would give this
    // direction; 1 is enough. Orthographic rays all run along forward and differ only in origin.
    const Vector3 along =
        ViewportToWorldPoint({position.x, position.y, 1}) - transform().position();
    return Ray(origin, along);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewport(position));
}

void Camera::Describe(TypeBuilder<Camera>& b) {
    REELCRAFT_FIELD(b, fieldOfView);
    REELCRAFT_FIELD(b, nearClipPlane);
    REELCRAFT_FIELD(b, farClipPlane);
    REELCRAFT_FIELD(b, backgroundColor);
    REELCRAFT_FIELD(b, orthographic);
    REELCRAFT_FIELD(b, orthographicSize);
    REELCRAFT_FIELD(b, depth);
    REELCRAFT_FIELD(b, rect);
}

}  // namespace engine
