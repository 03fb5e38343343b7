#pragma once
// What the ground under a wheel is made of, as the tyre effects need it: hard ground (asphalt,
// concrete, wood, metal: smoke and skid marks), grass (bits fly only when a tyre slides), loose
// ground (dirt, sand, gravel: dust even when rolling) or snow (a white spray). Told by the picture
// on the ground's renderer; ground drawn by no renderer of its own (a terrain) by the surface its
// collider gives at the point (the ground layer there). A road or pad laid on loose ground as
// a thin box without a collider of its own is what the tyre touches there.
namespace engine {
class Collider;
struct Vec3;
} // namespace engine

namespace game {

enum class GroundSurface { Hard, Grass, Loose, Snow };

GroundSurface SurfaceOf(const engine::Collider* ground);
// The surface at a contact point on `ground`, roads and pads lying on it included.
GroundSurface SurfaceAt(const engine::Vec3& point, const engine::Collider* ground);

} // namespace game
