/*
 * Builds and applies 4x4 matrices for column vectors, addressed as at(row, column), with
 * translation in the last column; in a * b, b acts first. The builders set only the entries that
 * differ from identity, so they depend on a default Mat4 being identity. Projections map depth to
 * -1..1 with +z forward, and Frustum takes its planes from such a matrix to test boxes.
 */
#include "engine/render/Matrix.h"

#include <cmath>

namespace engine {

Mat4 Mat4::Translation(const Vec3& t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scaling(const Vec3& s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::Rotation(const Quat& q) {
    Mat4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - z * w);
    r.at(0, 2) = 2 * (x * z + y * w);
    r.at(1, 0) = 2 * (x * y + z * w);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - x * w);
    r.at(2, 0) = 2 * (x * z - y * w);
    r.at(2, 1) = 2 * (y * z + x * w);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

// Equals Translation * Rotation * Scaling without the two products: scaling first means
// multiplying each rotation column by its axis scale.
Mat4 Mat4::TRS(const Vec3& t, const Quat& q, const Vec3& s) {
    Mat4 r = Rotation(q);
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// fovY is the full vertical angle in degrees. Row 3 copies z into w for the divide: z = n gives -n
// / n = -1 and z = f gives f / f = 1. n and f must differ.
Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
}

Mat4 Mat4::Orthographic(float l, float r_, float b, float t, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 2 / (r_ - l);
    r.at(1, 1) = 2 / (t - b);
    r.at(2, 2) = 2 / (f - n);
    r.at(0, 3) = -(r_ + l) / (r_ - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

// Undoes a pose without general inversion. This works because a pose has no scale; the inverse
// rotation also turns -position into the new translation.
Mat4 Mat4::InversePose(const Vec3& position, const Quat& rotation) {
    Mat4 r = Rotation(rotation.Inverse());
    Vec3 t = rotation.Inverse() * (-position);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(const Vec3& p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // With w of 0 there is no divide, and the raw values are returned.
    return w != 0 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

Vec3 Mat4::MultiplyPoint3x4(const Vec3& p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::MultiplyVector(const Vec3& v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.at(row, c) = at(c, row);
    return r;
}

Mat4 Mat4::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            a[r][c] = c < 4 ? at(r, c) : (c - 4 == r ? 1.0 : 0.0);
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // Without a usable pivot the matrix counts as singular and the caller gets identity, not
        // an error. The limit is absolute, so a scale of 1e-13 on one axis already ends here.
        if (std::fabs(a[pivot][c]) < 1e-12) return Identity();
        for (int k = 0; k < 8; ++k)
            std::swap(a[c][k], a[pivot][k]);
        double inv = 1.0 / a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            double f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.at(r, c) = float(a[r][c + 4]);
    return out;
}

// A clip-space point is inside when x, y and z lie in -w..w, so each plane is row 3 plus or minus
// row i, positive inside. Planes are not normalised.
Frustum Frustum::FromMatrix(const Mat4& m) {
    Frustum f;
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            float sign = s == 0 ? 1.0f : -1.0f;
            float* p = f.planes[i * 2 + s];
            for (int c = 0; c < 4; ++c)
                p[c] = m.at(3, c) + sign * m.at(i, c);
        }
    return f;
}

// Absolute values give the axis-aligned box around the turned one: a quarter turn about z makes
// extents (2, 1, 1) into (1, 2, 1). outExtents must not alias e, which is read again after each
// row is written.
void TransformBox(const Mat4& m, const Vec3& c, const Vec3& e, Vec3& outCentre, Vec3& outExtents) {
    outCentre = m.MultiplyPoint3x4(c);
    for (int r = 0; r < 3; ++r)
        outExtents[r] =
            std::fabs(m.at(r, 0)) * e.x + std::fabs(m.at(r, 1)) * e.y + std::fabs(m.at(r, 2)) * e.z;
}

bool Frustum::Intersects(const Vec3& c, const Vec3& e) const {
    for (auto& p : planes) {
        float d = p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3];
        // The box's reach along the plane normal, in the same unnormalised scale as d. For plane
        // (1, 0, 0, 1), centre x -3 and extent 1.5, d + r = -2 + 1.5 is negative, so the box is
        // fully outside. A box just past a frustum corner may still pass.
        float r = std::fabs(p[0]) * e.x + std::fabs(p[1]) * e.y + std::fabs(p[2]) * e.z;
        if (d + r < 0) return false;
    }
    return true;
}

} // namespace engine
