/*
 * Builds the transforms that take a point from object to world, camera and clip space. They act on
 * column vectors, so in a product the rightmost matrix applies first. Each builder starts from the
 * identity that a default Matrix4 holds and writes over the cells it needs, which leaves the
 * bottom row at 0, 0, 0, 1 except in Perspective.
 */
#include "frontend/matrix4.h"

namespace frontend {

using engine::Quaternion;
using engine::Vector3;

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
            r.at(row, column) = sum;
        }
    }
    return r;
}

Matrix4 Matrix4::Translation(Vector3 t) {
    Matrix4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// Scales first, then rotates, then moves: each column is a turned axis times its scale. With scale
// (2, 1, 1), no rotation and t (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
Matrix4 Matrix4::TranslationRotationScale(Vector3 t, Quaternion q, Vector3 s) {
    const Vector3 axes[3] = {q * Vector3::Right() * s.x, q * Vector3::Up() * s.y,
                             q * Vector3::Forward() * s.z};
    Matrix4 r;
    for (int column = 0; column < 3; ++column) {
        r.at(0, column) = axes[column].x;
        r.at(1, column) = axes[column].y;
        r.at(2, column) = axes[column].z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion q) {
    // The inverse of a rigid transform: the camera's axes become the rows.
    const Vector3 axes[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
    Matrix4 r;
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = axes[row].x;
        r.at(row, 1) = axes[row].y;
        r.at(row, 2) = axes[row].z;
        // Moves the camera to the origin: for an unrotated camera at (0, 0, -10) this cell of the
        // z row is 10, so the world origin has view depth 10.
        r.at(row, 3) = -engine::Dot(axes[row], position);
    }
    return r;
}

Matrix4 Matrix4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane,
                             float farPlane) {
    const float f = 1.0f / engine::Tan(fieldOfViewDegrees * 0.5f * engine::kDeg2Rad);
    Matrix4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Clip w is the view depth itself (+Z forward), not its negation as in GL's own convention.
    r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    // With near 1 and far 3 the z row holds 2 and -3: depth 1 gives -1 / 1 = -1 and depth 3 gives
    // 3 / 3 = 1. The two planes must differ.
    r.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r.at(3, 2) = 1.0f;
    r.at(3, 3) = 0.0f;
    return r;
}

Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    Matrix4 r;
    r.at(0, 0) = 1.0f / (halfHeight * aspect);
    r.at(1, 1) = 1.0f / halfHeight;
    r.at(2, 2) = 2.0f / (farPlane - nearPlane);
    // Clip w stays 1, so depth maps linearly: near 1 and far 3 give z - 2, which takes 1 to -1 and
    // 3 to 1.
    r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

// Leaves out the bottom row and the divide by w, so it suits translation, rotation and scale but
// not Perspective.
Vector3 Matrix4::TransformPoint(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Matrix3 Matrix4::NormalMatrix() const {
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
    const float c10 = -(b * i - c * h), c11 = a * i - c * g, c12 = -(a * h - b * g);
    const float c20 = b * f - c * e, c21 = -(a * f - c * d), c22 = a * e - b * d;
    const float det = a * c00 + b * c01 + c * c02;
    Matrix3 r;
    if (engine::Abs(det) < 1e-12f) return r;  // a flattened object: any normal will do
    const float inv = 1.0f / det;
    // The inverse transpose is the cofactor matrix over the determinant.
    const float cof[3][3] = {{c00, c01, c02}, {c10, c11, c12}, {c20, c21, c22}};
    // Stretching x by 2 gives det 2 and a diagonal of 0.5, 1, 1, so transformed normals are not
    // unit length in general.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            r.m[static_cast<size_t>(column * 3 + row)] = cof[row][column] * inv;
    return r;
}

}  // namespace frontend
