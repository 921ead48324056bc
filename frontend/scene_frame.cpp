#include "frontend/scene_frame.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/world.h"

namespace frontend {
namespace {

using engine::Vector3;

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
    const float halfHeight = orthographic
                                 ? orthographicSize
                                 : depth * engine::Tan(fieldOfView * 0.5f * engine::kDeg2Rad);
    return 2.0f * halfHeight / static_cast<float>(screenHeight > 0 ? screenHeight : 1);
}

SceneFrame ReadSceneFrame(engine::World& world, int screenWidth, int screenHeight) {
    SceneFrame frame;
    frame.screenWidth = screenWidth > 0 ? screenWidth : 1;
    frame.screenHeight = screenHeight > 0 ? screenHeight : 1;

    const engine::RenderSettingsValues& look = engine::RenderSettings::Of(world);
    frame.skyColor = look.skyColor;
    frame.ambient = look.ambientLight;
    if (look.fog) {
        frame.fog = ToFogKind(look.fogMode);
        frame.fogColor = look.fogColor;
        frame.fogStart = look.fogStartDistance;
        frame.fogEnd = look.fogEndDistance;
        frame.fogDensity = look.fogDensity;
    }

    if (const engine::Light* sun = FindSun(world)) {
        frame.lightDirection = sun->transform().forward().Normalized();
        frame.lightColor = sun->color * sun->intensity;
    }

    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) return frame;
    const engine::Transform& t = camera->transform();
    const Vector3 position = t.position();
    const engine::Quaternion rotation = t.rotation();
    const float aspect =
        static_cast<float>(frame.screenWidth) / static_cast<float>(frame.screenHeight);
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
