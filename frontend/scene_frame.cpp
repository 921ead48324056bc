/*
 * Gathers the scene's look and one camera's view into a plain value that the drawing passes read.
 * ReadSceneFrame fills it in stages: window size, sky, ambient and fog, sun, then the camera. It
 * returns early without a camera or with an empty viewport; hasCamera is then false, but the look
 * is still filled in. A pass that needs the matrices has to check hasCamera first.
 */
#include "frontend/scene_frame.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/world.h"

namespace frontend {
namespace {

using engine::Vector3;

// Takes the first match in the world's walking order, or null. The early return skips the work for
// later objects but does not end the walk.
const engine::Light* FindSun(engine::World& world) {
    const engine::Light* sun = nullptr;
    world.ForEachActive([&](engine::Object& object) {
        if (sun) return;
        if (const auto* light = object.GetComponent<engine::Light>()) {
            if (light->enabled() && light->type == engine::LightType::Directional) sun = light;
        }
    });
    return sun;
}

FogKind ToFogKind(engine::FogMode mode) {
    switch (mode) {
        case engine::FogMode::Linear:
            return FogKind::Linear;
        case engine::FogMode::Exponential:
            return FogKind::Exponential;
        case engine::FogMode::ExponentialSquared:
            return FogKind::ExponentialSquared;
    }
    return FogKind::None;
}

}  // namespace

float SceneFrame::PixelSizeAt(float depth) const {
    // In perspective the visible height grows with depth: 60 degrees at depth 10 gives a half
    // height of about 5.77, so 600 pixels are about 0.019 units each. An orthographic view ignores
    // depth.
    const float halfHeight = orthographic
                                 ? orthographicSize
                                 : depth * engine::Tan(fieldOfView * 0.5f * engine::kDeg2Rad);
    return 2.0f * halfHeight / static_cast<float>(screenHeight > 0 ? screenHeight : 1);
}

SceneFrame ReadSceneFrame(engine::World& world, int windowWidth, int windowHeight) {
    return ReadSceneFrame(world, engine::Camera::Main(world), windowWidth, windowHeight);
}

SceneFrame ReadSceneFrame(engine::World& world, const engine::Camera* camera, int windowWidth,
                          int windowHeight) {
    SceneFrame frame;
    // At least 1, so the aspect ratio below never divides by zero.
    frame.screenWidth = windowWidth > 0 ? windowWidth : 1;
    frame.screenHeight = windowHeight > 0 ? windowHeight : 1;

    const engine::RenderSettingsValues& look = engine::RenderSettings::Of(world);
    frame.skyColor = look.skyColor;
    // A sky material replaces the plain sky colour; its texture is seen from afar, as its mean.
    if (const engine::Material* sky = look.skybox.get()) {
        frame.skyColor = sky->color;
        if (sky->mainTexture) frame.skyColor = frame.skyColor * sky->mainTexture->Average();
    }
    frame.ambient = look.ambientLight;
    if (look.fog) {
        frame.fog = ToFogKind(look.fogMode);
        frame.fogColor = look.fogColor;
        frame.fogStart = look.fogStartDistance;
        frame.fogEnd = look.fogEndDistance;
        frame.fogDensity = look.fogDensity;
    }

    // Without a sun the defaults stay: black light, travelling straight down.
    if (const engine::Light* sun = FindSun(world)) {
        frame.lightDirection = sun->transform().forward().Normalized();
        frame.lightColor = sun->color * sun->intensity;
    }

    if (!camera) return frame;
    // The camera's rect within this window (the engine's mapping uses the platform's screen,
    // which the player keeps at the window's size).
    const engine::Rect r = camera->rect;
    // Rounds edges rather than sizes, so cameras side by side share a border. In an 801-pixel
    // window, rects 0 to 0.5 and 0.5 to 1 become 0 to 401 and 401 to 801, with no gap or overlap.
    // Parts outside the window are clamped off.
    const auto edge = [](float v, int size) {
        return static_cast<int>(engine::Clamp01(v) * static_cast<float>(size) + 0.5f);
    };
    const int x0 = edge(r.xMin(), frame.screenWidth), x1 = edge(r.xMax(), frame.screenWidth);
    const int y0 = edge(r.yMin(), frame.screenHeight), y1 = edge(r.yMax(), frame.screenHeight);
    if (x1 <= x0 || y1 <= y0) return frame;  // nothing of the window to draw into
    frame.viewportX = x0;
    frame.viewportY = y0;
    // From here the screen size means the viewport's size. The edges above need the window's size
    // and the aspect below the viewport's, so this order matters.
    frame.screenWidth = x1 - x0;
    frame.screenHeight = y1 - y0;
    const engine::Transform& t = camera->transform();
    const Vector3 position = t.position();
    const engine::Quaternion rotation = t.rotation();
    const float aspect =
        static_cast<float>(frame.screenWidth) / static_cast<float>(frame.screenHeight);
    // A perspective projection needs a near plane above zero, and the far plane must lie beyond it
    // or the depth range collapses. Near 0.3 with far 0.1 becomes 0.3 to 1000.3.
    const float nearPlane = camera->nearClipPlane > 0 ? camera->nearClipPlane : 0.01f;
    const float farPlane =
        camera->farClipPlane > nearPlane ? camera->farClipPlane : nearPlane + 1000.0f;
    const Matrix4 projection =
        camera->orthographic
            ? Matrix4::Orthographic(camera->orthographicSize, aspect, nearPlane, farPlane)
            : Matrix4::Perspective(camera->fieldOfView, aspect, nearPlane, farPlane);
    frame.hasCamera = true;
    frame.viewProjection = projection * Matrix4::View(position, rotation);
    frame.cameraPosition = position;
    frame.cameraRight = rotation * Vector3::Right();
    frame.cameraUp = rotation * Vector3::Up();
    frame.cameraForward = rotation * Vector3::Forward();
    frame.orthographic = camera->orthographic;
    frame.fieldOfView = camera->fieldOfView;
    frame.orthographicSize = camera->orthographicSize;
    return frame;
}

}  // namespace frontend
