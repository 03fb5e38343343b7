/*
 * Makes the physics component types known under fixed string names in a single call, with the
 * surface names registered before them and the collision mesh loader after.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Surface.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterSurfaceNames();
    RegisterType<Rigidbody>("Rigidbody");
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<CapsuleCollider>("CapsuleCollider");
    RegisterType<MeshCollider>("MeshCollider");
    RegisterCollisionMeshLoader();
}

} // namespace engine
