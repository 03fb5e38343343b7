#pragma once
// A road laid along a smooth curve through its control points: one continuous mesh (the driving
// surface with its sides and underside, UVs across and along for the road picture and its
// markings), kerbs at both edges, optional barriers outside the kerbs, and one triangle-mesh
// collider matching the surface and kerbs, made of the road's `surface`. Control points are in the
// road object's own space; the curve passes through each of them (a centripetal Catmull-Rom
// spline, which never loops or overshoots between close points). `banking` tilts the road about
// its length at each control point (degrees, positive raises the right edge), eased between them.
// With `kerbBendRadius` set, the kerb picture is drawn only where the road bends tighter than that
// radius (and a few metres either side), and the edge strip elsewhere shows `edgeTexture` (a verge,
// a berm, a snow bank): the strip's shape, and so its collider, is the same all along.
// The mesh is built when the road starts, on the object's MeshRenderer and MeshCollider (added
// when the scene gives none); kerbs, plain edges and barriers go on children "Kerbs", "Edges" and
// "Barriers".
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Resources.h"
#include "engine/physics/Surface.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
class Texture2D;
struct CollisionMesh;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// One cross-section of the road, in the road object's space.
struct RoadSection {
    engine::Vec3 centre, forward, right, up; // right and up tilted by the banking
    float distance = 0;                      // along the curve from its start, metres
};

// The meshes of a road, in the road object's space.
struct RoadMeshes {
    std::shared_ptr<engine::Mesh> surface, kerbs, edges, barriers;
    std::shared_ptr<engine::CollisionMesh> collider, barrierCollider;
};

class Road : public engine::Component {
public:
    std::vector<engine::Vec3> points;
    std::vector<float> banking; // degrees per control point; missing ones are 0
    bool closed = false;        // the last point joins the first
    float width = 12;           // metres of driving surface between the kerbs
    float thickness = 0.5f;     // depth of the slab below the surface
    float sideSlope = 90;       // degrees of its sides from the ground: 90 walls, lower an embankment
    float spacing = 2;          // metres between cross-sections (closer in tight bends)
    float textureLength = 12;   // metres of road per repeat of the picture
    float kerbWidth = 0.9f;     // 0: no kerbs
    float kerbHeight = 0.08f;   // the outer edge of a kerb stands this much above the road
    float barrierHeight = 0;    // 0: no barriers
    engine::Surface surface = engine::Surface::Asphalt;
    engine::ResourceRef<engine::Texture2D> kerbTexture;
    float kerbBendRadius = 0; // 0: kerbs all along; else only in bends tighter than this (metres)
    engine::ResourceRef<engine::Texture2D> edgeTexture; // the edge strip outside the bends
    engine::Color barrierColor{0.75f, 0.77f, 0.8f, 1};

    // The sampled curve with its frames (at least two sections for two or more points).
    std::vector<RoadSection> Sections() const;
    RoadMeshes BuildMeshes() const;
    // Builds the meshes and hands them to the renderers and colliders (again after a change).
    void Rebuild();

    void Awake() override;
    static void Register(engine::TypeBuilder<Road>& t);

private:
    engine::Object& Child(const std::string& name);
    std::vector<bool> BendQuads(const std::vector<RoadSection>& sections) const;
    void DrawStrip(const std::string& name, const engine::ResourceRef<engine::Texture2D>& texture,
                   const std::shared_ptr<engine::Mesh>& mesh);
    void WarnOfFolds() const;
};

} // namespace game
