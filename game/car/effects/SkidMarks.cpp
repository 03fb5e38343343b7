/*
 * Draws the car's skid marks as one mesh of quads in world space. Each frame Lay looks at every
 * wheel and, while it slides on hard ground, joins its last edge to a new one as a segment; the
 * segments of all wheels share one queue in order of birth. Rebuild then drops the expired ones
 * and writes the whole mesh anew, with each mark's remaining opacity stored as a texture
 * coordinate. Start must have made the mesh before Update does anything.
 */
#include "game/car/effects/SkidMarks.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/car/effects/GroundSurface.h"
#include "game/car/effects/TyreSmoke.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/Wheel.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec3;

namespace {
constexpr int kFadeSteps = 32;

// Across: soft edges; along: the mark's opacity (u = how much of it is left), so one picture fades
// every quad on its own.
std::shared_ptr<engine::Texture2D> FadePicture() {
    // A weak pointer lets all cars share one picture while any of them holds it, without keeping
    // it alive afterwards.
    static std::weak_ptr<engine::Texture2D> shared;
    if (auto p = shared.lock()) return p;
    constexpr int h = 8;
    std::vector<uint8_t> px(size_t(kFadeSteps) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < kFadeSteps; ++x) {
            // Zero at the strip's sides and one in the middle. Of the eight rows the outermost
            // gets an edge of 0.275, the next 0.825, and the inner four are full.
            float across = 1 - std::fabs((float(y) + 0.5f) / h * 2 - 1);
            float edge = std::min(1.0f, across * 2.2f);
            float left = float(x) / float(kFadeSteps - 1);
            px[(size_t(y) * kFadeSteps + size_t(x)) * 4 + 3] = uint8_t(std::lround(255 * left * edge));
        }
    auto p = std::make_shared<engine::Texture2D>(kFadeSteps, h, std::move(px));
    p->name = "skid-fade";
    shared = p;
    return p;
}

// Keeps u off the picture's outer texels, so the repeat never wraps in the other end.
float FadeU(float left) {
    // With 32 columns, 0 to 1 is squeezed into 0.03125 to 0.96875.
    float margin = 1.0f / kFadeSteps;
    return margin + std::clamp(left, 0.0f, 1.0f) * (1 - 2 * margin);
}
} // namespace

void SkidMarks::Register(engine::TypeBuilder<SkidMarks>& t) {
    t.field("slipThreshold", &SkidMarks::slipThreshold)
        .field("width", &SkidMarks::width)
        .field("minLength", &SkidMarks::minLength)
        .field("fadeTime", &SkidMarks::fadeTime)
        .field("maxSegments", &SkidMarks::maxSegments)
        .field("color", &SkidMarks::color)
        .op("LogSegments", &SkidMarks::LogSegments);
}

void SkidMarks::LogSegments() {
    engine::Log::Infof("skid marks: {} quads on \"{}\"", segments_.size(), object().name);
}

void SkidMarks::Awake() {
    car_ = GetComponentInParent<vehiclekit::Vehicle>();
}

void SkidMarks::Start() {
    // The vertices are world positions, so the mesh gets an object of its own; on the car, the
    // marks would move along with it.
    engine::Object* o = engine::CreateObject(object().name + " Skid Marks");
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->castShadows = false;
    engine::Material& m = r->material();
    m.color = color;
    m.texture = FadePicture();
    m.smoothness = 0.05f;
    mesh_ = std::make_shared<engine::Mesh>();
    r->SetMesh(mesh_);
    marks_ = o;
}

void SkidMarks::OnDestroy() {
    if (marks_) engine::Destroy(marks_.get());
}

engine::MeshRenderer* SkidMarks::renderer() const {
    return marks_ ? marks_->GetComponent<engine::MeshRenderer>() : nullptr;
}

// `along` need not be unit length, since the cross product is normalized before it is scaled to
// half the width.
SkidMarks::Edge SkidMarks::EdgeAt(const Vec3& point, const Vec3& normal, const Vec3& along,
                                  float strength) const {
    Vec3 side = Cross(normal, along).Normalized() * (width * 0.5f);
    Vec3 lifted = point + normal * 0.02f; // just over the ground, so it never fights it for depth
    return {lifted - side, lifted + side, normal, strength};
}

void SkidMarks::Lay(size_t i, double now) {
    const vehiclekit::Wheel& w = *car_->wheels()[i];
    Track& track = tracks_[i];
    float slip = TyreSmoke::Slip(w, *car_);
    bool marks =
        w.grounded && slip >= slipThreshold && SurfaceAt(w.contactPoint, w.ground) == GroundSurface::Hard;
    if (!marks) {
        // Ends the strip, so the next slide starts with a fresh edge instead of a quad bridging
        // the gap.
        track.laying = false;
        return;
    }
    // Half strength at the threshold, full from twice the threshold on.
    float strength = std::clamp((slip - slipThreshold) / (slipThreshold * 2) + 0.5f, 0.0f, 1.0f);
    // The first edge has no earlier point to take a direction from, so it is set square to the
    // car's heading; later edges use the actual path.
    Vec3 heading = ProjectOnPlane(car_->transform().forward(), w.contactNormal).Normalized();
    if (!track.laying) {
        track.last = EdgeAt(w.contactPoint, w.contactNormal, heading, strength);
        track.laying = true;
        return;
    }
    Vec3 lastMiddle = (track.last.left + track.last.right) * 0.5f;
    // Raised by the same amount as the stored edge, so that the step doesn't include the lift.
    Vec3 lifted = w.contactPoint + w.contactNormal * 0.02f;
    Vec3 step = lifted - lastMiddle;
    // The last edge stays where it is, so short steps add up over frames until they reach
    // minLength.
    if (step.Magnitude() < minLength) return;
    Edge next = EdgeAt(w.contactPoint, w.contactNormal, step, strength);
    segments_.push_back({track.last, next, now});
    // The next quad starts on this same edge, which keeps the strip without gaps.
    track.last = next;
    // The oldest quad goes first, whichever wheel laid it. A limit of zero or less leaves none.
    while (int(segments_.size()) > std::max(maxSegments, 0))
        segments_.pop_front();
}

void SkidMarks::Rebuild(double now) {
    // Segments are queued in time order, so the first one still young enough ends the search.
    while (!segments_.empty() && now - segments_.front().born >= fadeTime)
        segments_.pop_front();
    engine::Mesh& m = *mesh_;
    m.vertices.clear();
    m.indices.clear();
    for (const Segment& s : segments_) {
        // Falls from 1 to 0 over fadeTime; halfway through, an edge of strength 0.5 is drawn at
        // about a quarter opacity.
        float left = 1 - float(now - s.born) / std::max(fadeTime, 0.01f);
        auto vertex = [&](const Vec3& p, const Edge& e, float v) {
            m.vertices.push_back({p, e.normal, {FadeU(left * e.strength), v}});
        };
        auto first = uint32_t(m.vertices.size());
        vertex(s.from.left, s.from, 0);
        vertex(s.from.right, s.from, 1);
        vertex(s.to.left, s.to, 0);
        vertex(s.to.right, s.to, 1);
        for (uint32_t k : {0u, 2u, 1u, 1u, 2u, 3u})
            m.indices.push_back(first + k);
    }
    m.Changed();
}

void SkidMarks::Update() {
    if (!car_ || !mesh_) return;
    double now = engine::Time::time();
    tracks_.resize(car_->wheels().size());
    for (size_t i = 0; i < tracks_.size(); ++i)
        Lay(i, now);
    // The second test clears quads still in the mesh when Lay's limit, rather than age, has
    // emptied the queue.
    if (!segments_.empty() || !mesh_->indices.empty()) Rebuild(now);
}

} // namespace game
