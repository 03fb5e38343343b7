#pragma once
// Registers the physics component types and the collision mesh loader.
namespace engine {
void RegisterPhysicsTypes();
}
