#pragma once
// 4x4 matrices for the renderer, column-major as OpenGL reads them (m[column * 4 + row]).
// View space looks along +z (left-handed, like the world); clip space is OpenGL's (-1..1 depth).
#include "engine/core/Math.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(const Vec3& t);
    static Mat4 Scaling(const Vec3& s);
    static Mat4 Rotation(const Quat& q);
    // Translation * rotation * scale.
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
    // Perspective projection, vertical field of view in degrees, looking along +z.
    static Mat4 Perspective(float fovY, float aspect, float nearZ, float farZ);
    // Orthographic projection of the box [l, r] x [b, t] x [n, f], looking along +z.
    static Mat4 Orthographic(float l, float r, float b, float t, float n, float f);
    // The inverse of a rotation-and-translation pose (a camera's view matrix).
    static Mat4 InversePose(const Vec3& position, const Quat& rotation);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(const Vec3& p) const;    // with perspective divide
    Vec3 MultiplyPoint3x4(const Vec3& p) const; // affine part only
    Vec3 MultiplyVector(const Vec3& v) const;
    Mat4 Inverse() const;
    Mat4 Transposed() const;
};

// A box (centre, half extents) under a matrix, as the world box that holds it (centre moved,
// extents through the matrix's magnitudes).
void TransformBox(const Mat4& m, const Vec3& centre, const Vec3& extents, Vec3& outCentre, Vec3& outExtents);

// Six planes (a, b, c, d) with a*x + b*y + c*z + d >= 0 inside, from a view-projection matrix.
struct Frustum {
    float planes[6][4];
    static Frustum FromMatrix(const Mat4& viewProj);
    // Whether an axis-aligned box (centre, half extents) touches the frustum.
    bool Intersects(const Vec3& centre, const Vec3& extents) const;
};

} // namespace engine
