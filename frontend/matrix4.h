#pragma once
// Column-major 4x4 matrices as GL takes them, built for the engine's left-handed world
// (+X right, +Y up, +Z forward): the camera looks along +Z, and the projection maps the view
// depth range [near, far] onto GL's clip range [-1, 1].
#include <array>

#include "engine/math/math.h"

namespace frontend {

struct Matrix3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};  // column-major
};

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major

    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(engine::Vector3 t);
    static Matrix4 TranslationRotationScale(engine::Vector3 t, engine::Quaternion r,
                                            engine::Vector3 s);
    // World to camera space for a camera at `position` turned by `rotation` (scale ignored).
    static Matrix4 View(engine::Vector3 position, engine::Quaternion rotation);
    // Vertical field of view in degrees.
    static Matrix4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane,
                               float farPlane);
    // halfHeight in world units at any depth.
    static Matrix4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    engine::Vector3 TransformPoint(engine::Vector3 p) const;
    // The inverse transpose of the upper 3x3, for normals under non-uniform scale.
    Matrix3 NormalMatrix() const;
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

}  // namespace frontend
