/*
 * Implements the longer vector, quaternion and angle routines. No state is kept between calls;
 * SmoothDamp leaves its velocity with the caller. Rotations come from an axis and angle, from
 * Euler angles or from directions, and a quaternion product applies its right-hand factor first.
 * EulerAngles and LookRotation work through a double-precision matrix. RotateTowards turns a step
 * in degrees into a Slerp fraction by way of QuatAngle, and the mathf angle helpers use Repeat to
 * find the shorter way round.
 */
#include "engine/core/Math.h"

namespace engine {

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN, so it is clamped.
    float d = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * kRad2Deg;
}

// The side of axis on which the cross product falls picks the sign: forward to right about up
// gives +90, right to forward gives -90.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    Vec3 c = Cross(from, to);
    return Dot(axis, c) < 0 ? -a : a;
}

// Dividing by the squared length lets normal have other lengths than 1: v (1, 2, 3) with normal
// (0, 2, 0) gives (1, 0, 3). A near-zero normal leaves v unchanged.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float sq = normal.SqrMagnitude();
    if (sq < 1e-12f) return v;
    return v - normal * (Dot(v, normal) / sq);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float m = d.Magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float ex, float ey, float ez) {
    Quat qx = AngleAxis(ex, {1, 0, 0});
    Quat qy = AngleAxis(ey, {0, 1, 0});
    Quat qz = AngleAxis(ez, {0, 0, 1});
    return qy * qx * qz;
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 u{x, y, z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

namespace {
// Rotation matrix from a quaternion, rows m[r][c], in double precision.
void ToMatrix(const Quat& q, double m[3][3]) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    double n = x * x + y * y + z * z + w * w;
    // Scaling by 2 / n cancels the quaternion's length, so it need not be unit; a zero quaternion
    // yields the identity matrix.
    double s = n > 0 ? 2.0 / n : 0.0;
    m[0][0] = 1 - s * (y * y + z * z);
    m[0][1] = s * (x * y - z * w);
    m[0][2] = s * (x * z + y * w);
    m[1][0] = s * (x * y + z * w);
    m[1][1] = 1 - s * (x * x + z * z);
    m[1][2] = s * (y * z - x * w);
    m[2][0] = s * (x * z - y * w);
    m[2][1] = s * (y * z + x * w);
    m[2][2] = 1 - s * (x * x + y * y);
}

// Expects a rotation matrix. The branches keep the divisor s well away from zero: a half turn
// about x has diagonal (1, -1, -1), so the trace is -1, the second branch gives s = 4, and x = 1
// with w = 0.
Quat FromMatrix(const double m[3][3]) {
    double tr = m[0][0] + m[1][1] + m[2][2];
    double x, y, z, w;
    if (tr > 0) {
        double s = std::sqrt(tr + 1.0) * 2;
        w = 0.25 * s;
        x = (m[2][1] - m[1][2]) / s;
        y = (m[0][2] - m[2][0]) / s;
        z = (m[1][0] - m[0][1]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2;
        w = (m[2][1] - m[1][2]) / s;
        x = 0.25 * s;
        y = (m[0][1] + m[1][0]) / s;
        z = (m[0][2] + m[2][0]) / s;
    } else if (m[1][1] > m[2][2]) {
        double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2;
        w = (m[0][2] - m[2][0]) / s;
        x = (m[0][1] + m[1][0]) / s;
        y = 0.25 * s;
        z = (m[1][2] + m[2][1]) / s;
    } else {
        double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2;
        w = (m[1][0] - m[0][1]) / s;
        x = (m[0][2] + m[2][0]) / s;
        y = (m[1][2] + m[2][1]) / s;
        z = 0.25 * s;
    }
    return Quat{float(x), float(y), float(z), float(w)}.Normalized();
}

// Adds or removes one turn, so -10 becomes 350, while a tiny negative such as -0.001 stays put
// instead of jumping to almost 360. One turn is enough because asin and atan2 stay within -180 to
// 180 degrees.
float WrapReadBack(double degrees) {
    constexpr double kLow = -0.0057296;
    constexpr double kHigh = 359.99427;
    if (degrees < kLow) degrees += 360.0;
    if (degrees > kHigh) degrees -= 360.0;
    return float(degrees);
}
} // namespace

Vec3 Quat::EulerAngles() const {
    double m[3][3];
    ToMatrix(*this, m);
    constexpr double r2d = 180.0 / 3.14159265358979323846;
    double sx = std::clamp(-m[1][2], -1.0, 1.0);
    double ex, ey, ez;
    if (std::fabs(sx) < 0.999999) {
        ex = std::asin(sx);
        ey = std::atan2(m[0][2], m[2][2]);
        ez = std::atan2(m[1][0], m[1][1]);
    } else {
        // Looking straight up or down: y and z share one axis; put it all in y.
        ex = sx > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
        // Euler(90, 30, 10) reads back as (90, 20, 0): the same rotation in different numbers.
        ey = std::atan2(-m[2][0], m[0][0]);
        ez = 0;
    }
    return {WrapReadBack(ex * r2d), WrapReadBack(ey * r2d), WrapReadBack(ez * r2d)};
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Dot(a, b);
    if (d >= 1.0f - 1e-7f) return Identity();
    // Opposite directions have no usable cross product, so a perpendicular axis is picked; the
    // second choice covers a lying along x.
    if (d <= -1.0f + 1e-7f) {
        Vec3 axis = Cross({1, 0, 0}, a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Cross({0, 1, 0}, a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Cross(a, b);
    // Adding 1 to the cosine and normalizing gives the half-angle form without trigonometry: at 90
    // degrees w becomes 0.7071, the cosine of 45.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    if (forward.SqrMagnitude() < 1e-12f) return Identity();
    Vec3 z = forward.Normalized();
    Vec3 xAxis = Cross(up, z);
    if (xAxis.SqrMagnitude() < 1e-12f) return FromToRotation({0, 0, 1}, z);
    Vec3 xn = xAxis.Normalized();
    Vec3 y = Cross(z, xn);
    double m[3][3] = {{xn.x, y.x, z.x}, {xn.y, y.y, z.y}, {xn.z, y.z, z.z}};
    return FromMatrix(m);
}

Quat Quat::Slerp(const Quat& a, const Quat& b0, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1.0f) return b0;
    Quat b = b0;
    double cosom = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
    // q and -q are the same rotation, so flipping b takes the shorter arc.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    double s0, s1;
    // sinom goes to zero as the rotations meet, so nearly equal ones are blended linearly.
    if (1.0 - cosom > 1e-6) {
        double omega = std::acos(cosom), sinom = std::sin(omega);
        s0 = std::sin((1.0 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    } else {
        s0 = 1.0 - t;
        s1 = t;
    }
    return Quat{float(s0 * a.x + s1 * b.x), float(s0 * a.y + s1 * b.y), float(s0 * a.z + s1 * b.z),
                float(s0 * a.w + s1 * b.w)}
        .Normalized();
}

// The absolute value treats q and -q as equal. Angles under about 0.16 degrees read as 0, which
// lets RotateTowards finish exactly on its target.
float QuatAngle(const Quat& a, const Quat& b) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = std::min(d, 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = QuatAngle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

namespace mathf {
float LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * Clamp01(t);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Aims at current + d rather than target, so the step crosses the 0/360 seam the short way: 350
// towards 10 by 5 has d = 20 and returns 355.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}

// Follows target like a critically damped spring; pass the same velocity variable on successive
// calls. From 0 to 10 with smoothTime 0.5, deltaTime 0.1 and no velocity: omega = 4, e is about
// 0.67, the result about 0.62 and the new velocity about 10.7.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step went past the target; out is then pinned to it and velocity becomes zero.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0 ? (out - original) / deltaTime : 0.0f;
    }
    return out;
}
} // namespace mathf

} // namespace engine
