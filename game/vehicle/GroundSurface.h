#pragma once
// What the ground under a wheel is made of, as the tyre effects need it: hard ground (asphalt,
// concrete, wood, metal: smoke and skid marks), loose ground (grass, dirt, sand, gravel: dust) or
// snow (a white spray). Told by the picture on the ground's renderer; ground without a picture is
// hard.
namespace engine {
class Collider;
}

namespace game {

enum class GroundSurface { Hard, Loose, Snow };

GroundSurface SurfaceOf(const engine::Collider* ground);

} // namespace game
