/*
 * Defines small value types for vectors, colours and rotations, with free functions and scalar
 * helpers over plain floats. Binary operators return new values and compound assignments change
 * the left side in place, so callers share no state. Short bodies are inline here, while longer
 * ones are just declared. The helpers build on one another: the scalar Lerp goes through Clamp01,
 * and the angle helpers go through Repeat, which confines a value to one period.
 */
#pragma once
// Vectors, quaternions and the angle helpers used across the engine.
// Left-handed coordinates: x right, y up, z forward; angles in degrees.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Compares components exactly, so values that differ by rounding are unequal.
    constexpr bool operator==(const Vec3&) const = default;
    // An index other than 0 or 1 yields z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing, so
    // callers must allow for a result that is not unit length.
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
};

inline constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}
inline constexpr float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters: Cross(Up(), Forward()) is Right(), and swapping the arguments negates it.
inline constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline constexpr Vec3 Scale(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(const Vec3& a, const Vec3& b) {
    return (a - b).Magnitude();
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}
// Unsigned angle between two directions, degrees.
float Angle(const Vec3& from, const Vec3& to);
// Signed angle about an axis, degrees.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

// Defaults to opaque white, unlike the vectors, which default to zero.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A rotation with w stored last, the identity by default. Products are not renormalized, so
// rounding builds up over a long chain until Normalized is called.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, const Vec3& axis);
    // Euler(x, y, z): z about z, then x about x, then y about y, all about fixed axes.
    static Quat Euler(float x, float y, float z);
    static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
    // Rotation whose forward is `forward` and whose up leans toward `up`.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
    static Quat FromToRotation(const Vec3& from, const Vec3& to);
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

    // Euler angles read back in [-0.0057, 359.9943).
    Vec3 EulerAngles() const;
    // This is the conjugate, which equals the inverse only at unit length; normalize first
    // otherwise.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    Vec3 operator*(const Vec3& v) const;
    Quat operator*(const Quat& q) const;
};

float QuatAngle(const Quat& a, const Quat& b);

// Scalar helpers with the game's conventions.
namespace mathf {
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Lets t run past the ends: LerpUnclamped(0, 10, 1.5) is 15, where Lerp gives 10.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Equal ends give 0 instead of dividing by zero. Reversed ends work too: InverseLerp(10, 0, 2.5)
// is 0.75.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// repeat(v, L) = clamp(v - floor(v / L) * L, 0, L)
inline float Repeat(float v, float length) {
    // Using floor rather than truncation brings negatives into range: Repeat(-30, 360) is 330. The
    // clamp catches rounding that lands just outside. length must not be zero.
    return Clamp(v - std::floor(v / length) * length, 0.0f, length);
}
// Rises to length and falls back over a period of twice length: PingPong(4, 3) stays 4 within the
// period of 6, then gives 3 - |4 - 3| = 2.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The result is not wrapped: LerpAngle(350, 10, 0.5) is 360.
float LerpAngle(float a, float b, float t);
// The shorter signed turn, in (-180, 180]: from 350 to 10 is 20, from 10 to 350 is -20.
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, so 1000 and 1000.0005 match while 0
    // and 1e-10 do not. The tiny floor is needed for two zeros, which would otherwise fail the
    // strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-38f * 8);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
} // namespace mathf

} // namespace engine
