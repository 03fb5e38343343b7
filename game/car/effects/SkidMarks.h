#pragma once
// On every car: dark marks laid on hard ground where a tyre slides (the slip TyreSmoke uses), as one
// strip per wheel of quads along the contact points. Marks fade out over `fadeTime` seconds; at most
// `maxSegments` quads are kept for the car, the oldest go first. All marks of a car are one mesh in
// the world (a renderer on an object of its own at the scene root, drawn in one call).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <deque>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine
namespace vehiclekit {
class Vehicle;
}

namespace game {

class SkidMarks : public engine::Component {
public:
    float slipThreshold = 4; // m/s of slip before a tyre marks the ground
    float width = 0.3f;      // m
    float minLength = 0.25f; // m between the ends of a quad
    float fadeTime = 20;     // s until a mark is gone
    int maxSegments = 320;
    engine::Color color{0.03f, 0.03f, 0.035f, 0.9f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int segmentCount() const { return int(segments_.size()); }
    // Logs how many quads the car's marks have now ("skid marks: ...").
    void LogSegments();
    engine::MeshRenderer* renderer() const;

    static void Register(engine::TypeBuilder<SkidMarks>& t);

private:
    struct Edge {
        engine::Vec3 left, right, normal;
        float strength = 1; // 0..1: how hard the tyre slid
    };
    struct Segment {
        Edge from, to;
        double born = 0;
    };
    struct Track {
        bool laying = false;
        Edge last;
    };
    Edge EdgeAt(const engine::Vec3& point, const engine::Vec3& normal, const engine::Vec3& along,
                float strength) const;
    void Lay(size_t wheel, double now);
    void Rebuild(double now);

    engine::Ref<vehiclekit::Vehicle> car_;
    engine::Ref<engine::Object> marks_;
    std::shared_ptr<engine::Mesh> mesh_;
    std::deque<Segment> segments_;
    std::vector<Track> tracks_;
};

} // namespace game
