#pragma once
// What every 3D pass needs to know about one camera's view this frame: the camera's matrices and
// viewport and the scene's light, ambient and fog, read from the engine once per drawn camera.
#include "engine/math/math.h"
#include "frontend/matrix4.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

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
    // The camera's viewport in window pixels from the bottom left; screenWidth and screenHeight
    // are its size (the whole window for a camera with the default rect).
    int viewportX = 0;
    int viewportY = 0;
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

// The view of `camera` (none: no camera, only the scene's look) in a window of that size.
SceneFrame ReadSceneFrame(engine::World& world, const engine::Camera* camera, int windowWidth,
                          int windowHeight);
// The main camera's view.
SceneFrame ReadSceneFrame(engine::World& world, int windowWidth, int windowHeight);

}  // namespace frontend
