#pragma once
// What every 3D pass needs to know about this frame: the main camera's matrices and the scene's
// light, ambient and fog, read from the engine once per drawn frame.
#include "engine/math/math.h"
#include "frontend/matrix4.h"

namespace engine {
class World;
}

namespace frontend {

enum class FogKind { None = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct SceneFrame {
    bool hasCamera = false;
    Matrix4 viewProjection;
    engine::Vector3 cameraPosition;
    engine::Vector3 cameraRight{1, 0, 0};
    engine::Vector3 cameraUp{0, 1, 0};
    engine::Vector3 cameraForward{0, 0, 1};
    bool orthographic = false;
    float fieldOfView = 60;
    float orthographicSize = 5;
    int screenWidth = 1;
    int screenHeight = 1;

    engine::Color skyColor;
    engine::Color ambient;
    engine::Vector3 lightDirection{0, -1, 0};  // where the light travels
    engine::Color lightColor = engine::Color::Black();

    FogKind fog = FogKind::None;
    engine::Color fogColor;
    float fogStart = 0;
    float fogEnd = 300;
    float fogDensity = 0.01f;

    // World size of one screen pixel at view depth `depth`.
    float PixelSizeAt(float depth) const;
};

SceneFrame ReadSceneFrame(engine::World& world, int screenWidth, int screenHeight);

}  // namespace frontend
