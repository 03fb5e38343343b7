/*
 * Turns a list of points into a road's drawn meshes and colliders. Sections lays a smooth curve
 * through the points and gives a frame of axes at each step; BuildMeshes sweeps a cross-section
 * along those frames as bands of quads, with BendQuads choosing where the kerb picture goes.
 * Rebuild hands the results to components on this object and its named children, creating what is
 * not there yet, and then warns of bends that fold. The bands rely on one entry per section, in
 * the same order.
 */
#include "game/track/Road.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

// Also widens the edge that WarnOfFolds tests when the road has barriers.
constexpr float kBarrierThickness = 0.3f;
// The stretch of the road picture across that holds no marking, for the slab's sides and underside.
constexpr Vec2 kPlainPart{0.08f, 0.3f};
constexpr float kKerbStripeLength = 6;   // metres of kerb per repeat of its picture
constexpr float kMostTurnPerSection = 6; // degrees of heading between two cross-sections
constexpr float kKerbRunOn = 6;          // metres of kerb before and after a bend

// Centripetal Catmull-Rom between p1 and p2 (Barry and Goldman's pyramid), at t in 0..1.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    // Knots are spaced by the square root of the distance, which keeps the curve from looping
    // where short and long gaps meet. The small floor keeps two equal points from causing a
    // division by zero.
    auto knot = [](float k, const Vec3& a, const Vec3& b) {
        return k + std::max(std::sqrt(engine::Distance(a, b)), 1e-3f);
    };
    float t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
    // Maps t onto the middle knot span. Gaps of 4, 16 and 4 m put the knots at 0, 2, 6 and 8, so t
    // = 0.5 becomes u = 4. At t = 0 the result is exactly p1.
    float u = t1 + (t2 - t1) * t;
    auto mix = [](const Vec3& a, const Vec3& b, float ta, float tb, float x) {
        return a * ((tb - x) / (tb - ta)) + b * ((x - ta) / (tb - ta));
    };
    // Three rounds of blending take four points to three, then two, then one, each blend weighted
    // by where u lies between its two knots.
    Vec3 a1 = mix(p0, p1, t0, t1, u), a2 = mix(p1, p2, t1, t2, u), a3 = mix(p2, p3, t2, t3, u);
    Vec3 b1 = mix(a1, a2, t0, t2, u), b2 = mix(a2, a3, t1, t3, u);
    return mix(b1, b2, t1, t2, u);
}

// Eases from 0 to 1 with no slope at either end, so the banking does not kink at a control point;
// 0.25 gives about 0.16.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Appends the triangle a, b, c facing along `normal`.
void Triangle(std::vector<uint32_t>& indices, const std::vector<engine::Vertex>& v, uint32_t a, uint32_t b,
              uint32_t c, const Vec3& normal) {
    // Callers may pass corners in either order, since the winding is settled here from the normal;
    // only its direction matters, not its length.
    Vec3 face = engine::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The renderer's front faces wind clockwise seen from the front.
    if (engine::Dot(face, normal) > 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// A band of quads between two edges that run along the road: edge a and edge b at every section,
// with u 0 on edge a and 1 on edge b, and v the distance along the road over `vLength`.
struct Band {
    // All three lists run parallel to the sections, one entry each.
    std::vector<Vec3> a, b, normal;
};

// `quads` (one per pair of sections, empty: all) picks the quads drawn.
void AddBand(engine::Mesh& mesh, const Band& band, const std::vector<RoadSection>& sections, float vLength,
             Vec2 across = {0, 1}, const std::vector<bool>& quads = {}) {
    // Indices start after what the mesh already holds, so several bands can share a mesh. Each
    // band adds its own vertices, which keeps the normals separate and the edges between bands
    // sharp.
    const auto base = uint32_t(mesh.vertices.size());
    for (size_t i = 0; i < sections.size(); ++i) {
        float v = sections[i].distance / vLength;
        mesh.vertices.push_back({band.a[i], band.normal[i], Vec2{across.x, v}});
        mesh.vertices.push_back({band.b[i], band.normal[i], Vec2{across.y, v}});
    }
    // Each section has two vertices, a then b. With base 0 and i = 1, the quad uses 2 and 3 from
    // this section and 4 and 5 from the next.
    for (uint32_t i = 0; i + 1 < uint32_t(sections.size()); ++i) {
        // Skipped quads only leave out triangles; their vertices stay, so the index arithmetic is
        // the same for every quad.
        if (!quads.empty() && !quads[i]) continue;
        uint32_t a0 = base + 2 * i, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
        Vec3 n = band.normal[i] + band.normal[i + 1];
        Triangle(mesh.indices, mesh.vertices, a0, b0, b1, n);
        Triangle(mesh.indices, mesh.vertices, a0, b1, a1, n);
    }
}

// A closed outline (a cross-section) filled as a fan, facing along `normal`.
void AddCap(engine::Mesh& mesh, const std::vector<Vec3>& outline, const Vec3& normal) {
    // The cap has its own vertices because its normal points along the road, unlike those of the
    // bands that meet it. Six outline points give four triangles.
    const auto base = uint32_t(mesh.vertices.size());
    for (const Vec3& p : outline)
        mesh.vertices.push_back({p, normal, Vec2{0, 0}});
    for (uint32_t i = 1; i + 1 < uint32_t(outline.size()); ++i)
        Triangle(mesh.indices, mesh.vertices, base, base + i, base + i + 1, normal);
}

void AppendTriangles(engine::CollisionMesh& out, const engine::Mesh& mesh) {
    // Shifts the indices past the positions already present, so meshes can be joined one after
    // another.
    const auto base = uint32_t(out.positions.size());
    for (const auto& v : mesh.vertices)
        out.positions.push_back(v.position);
    for (uint32_t i : mesh.indices)
        out.indices.push_back(base + i);
}

} // namespace

// Returns nothing for fewer than two points, and BuildMeshes then hands back empty meshes.
std::vector<RoadSection> Road::Sections() const {
    std::vector<RoadSection> sections;
    const int n = int(points.size());
    if (n < 2) return sections;
    const int segments = closed ? n : n - 1;
    // The curve needs a neighbour beyond each end. A closed road wraps round, where adding n turns
    // -1 into the last index; an open one gets a point mirrored through its end, so points at 0
    // and 10 imply one at -10.
    auto point = [&](int i) {
        if (closed) return points[size_t((i % n + n) % n)];
        if (i < 0) return points[0] * 2.0f - points[1];
        if (i >= n) return points[size_t(n - 1)] * 2.0f - points[size_t(n - 2)];
        return points[size_t(i)];
    };
    // Wraps so that a closed road's last segment blends back to the first point's banking. Points
    // without an entry are level.
    auto bankAt = [&](int i) {
        size_t k = size_t(i % n);
        return k < banking.size() ? banking[k] : 0.0f;
    };
    // Positions first, closer together where the curve turns.
    std::vector<Vec3> at;
    std::vector<float> bank;
    for (int s = 0; s < segments; ++s) {
        Vec3 p0 = point(s - 1), p1 = point(s), p2 = point(s + 1), p3 = point(s + 2);
        float turn = engine::Angle(p2 - p0, p3 - p1);
        // Uses the finer of two divisions, by length and by turn. A 10 m segment with a spacing of
        // 4 needs 3 steps, but if it turns 45 degrees at no more than 6 each it gets 8. The floor
        // on spacing bounds the number of steps.
        int steps = std::max({1, int(std::ceil(engine::Distance(p1, p2) / std::max(spacing, 0.25f))),
                              int(std::ceil(turn / kMostTurnPerSection))});
        // Stops short of the segment's end, which the next segment adds as its start; otherwise a
        // section would appear twice and have no length.
        for (int k = 0; k < steps; ++k) {
            float t = float(k) / float(steps);
            at.push_back(CatmullRom(p0, p1, p2, p3, t));
            bank.push_back(engine::mathf::Lerp(bankAt(s), bankAt(s + 1), Smooth(t)));
        }
    }
    // A closed road repeats its first position as a separate last section, so the final quad
    // closes the loop while the distance, and with it the picture, runs on.
    at.push_back(closed ? at.front() : points.back());
    bank.push_back(closed ? bank.front() : bankAt(n - 1));

    const size_t count = at.size();
    float distance = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) distance += engine::Distance(at[i], at[i - 1]);
        // The direction comes from the neighbours on both sides. In a closed road the first and
        // last positions are the same, so each looks past its twin, and both get the same
        // direction with no crease at the join. An open end uses its one neighbour.
        Vec3 before = i > 0 ? at[i - 1] : closed ? at[count - 2] : at[i];
        Vec3 after = i + 1 < count ? at[i + 1] : closed ? at[1] : at[i];
        RoadSection s;
        s.centre = at[i];
        s.distance = distance;
        s.forward = (after - before).Normalized();
        Vec3 right = engine::Cross(Vec3::Up(), s.forward);
        // On a vertical stretch the cross product vanishes, so a fixed right axis stands in for
        // it.
        right = right.SqrMagnitude() > 1e-6f ? right.Normalized() : Vec3::Right();
        Vec3 up = engine::Cross(s.forward, right);
        float b = bank[i] * engine::kDeg2Rad;
        // Positive banking raises the right side: at 30 degrees, the right edge of a road 10 m
        // wide lies 2.5 m above the centre.
        s.right = right * std::cos(b) + up * std::sin(b);
        s.up = engine::Cross(s.forward, s.right).Normalized();
        sections.push_back(s);
    }
    return sections;
}

// Gives one flag per quad between neighbouring sections. A radius of 0 or less marks them all,
// which puts the kerb picture along the whole road.
std::vector<bool> Road::BendQuads(const std::vector<RoadSection>& sections) const {
    const size_t n = sections.size();
    std::vector<bool> quads(n > 0 ? n - 1 : 0, kerbBendRadius <= 0);
    if (kerbBendRadius <= 0 || n < 3) return quads;
    // A section is in a bend when the heading turns faster than the radius allows.
    std::vector<float> bendAt; // distances along the road of the sections in a bend
    for (size_t i = 1; i + 1 < n; ++i) {
        // Arc length divided by turn is the bend's radius. A turn of 12 degrees over 8 m is a
        // radius of about 38 m, so it counts when kerbBendRadius is 50. Nearly straight stretches
        // are left out first.
        float turn = engine::Angle(sections[i - 1].forward, sections[i + 1].forward) * engine::kDeg2Rad;
        float arc = sections[i + 1].distance - sections[i - 1].distance;
        if (turn > 1e-4f && arc < turn * kerbBendRadius) bendAt.push_back(sections[i].distance);
    }
    // Both the bend distances and the windows only increase, so one index moving forward serves
    // all quads without searching again.
    size_t next = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        float from = sections[i].distance - kKerbRunOn, to = sections[i + 1].distance + kKerbRunOn;
        while (next < bendAt.size() && bendAt[next] < from)
            ++next;
        quads[i] = next < bendAt.size() && bendAt[next] <= to;
    }
    return quads;
}

// Every mesh in the result exists, though it may be empty, so callers need no null checks.
RoadMeshes Road::BuildMeshes() const {
    RoadMeshes out;
    out.surface = std::make_shared<engine::Mesh>();
    out.kerbs = std::make_shared<engine::Mesh>();
    out.edges = std::make_shared<engine::Mesh>();
    out.barriers = std::make_shared<engine::Mesh>();
    out.collider = std::make_shared<engine::CollisionMesh>();
    out.barrierCollider = std::make_shared<engine::CollisionMesh>();
    const auto sections = Sections();
    if (sections.size() < 2) return out;

    // The kerb slopes up from the road's edge to `outer`, gaining `rise` on the way; without a
    // kerb both extras are 0 and the two edges coincide.
    const float half = width * 0.5f, outer = half + std::max(kerbWidth, 0.0f);
    const float rise = kerbWidth > 0 ? kerbHeight : 0.0f;
    Band top, leftKerb, rightKerb, leftSide, rightSide, bottom;
    Band wallIn[2], wallTop[2], wallOut[2];
    for (const RoadSection& s : sections) {
        Vec3 leftEdge = s.centre - s.right * half, rightEdge = s.centre + s.right * half;
        Vec3 leftOuter = s.centre - s.right * outer + s.up * rise;
        Vec3 rightOuter = s.centre + s.right * outer + s.up * rise;
        // The drop starts at the raised outer edge, so adding the rise puts the underside exactly
        // `thickness` below the road surface.
        Vec3 down = s.up * -(thickness + rise);
        // Sloped sides spread out as they go down, so a car off the road can drive back up them.
        const float depth = thickness + rise;
        // A depth of 1 m at 45 degrees spreads the foot 1 m outwards. Near 90 degrees the side is
        // vertical, and the floor of 5 degrees limits the spread to about 11 times the depth.
        const float spread =
            sideSlope < 89.9f ? depth / std::tan(std::max(sideSlope, 5.0f) * engine::kDeg2Rad) : 0;
        Vec3 leftFoot = leftOuter + down - s.right * spread, rightFoot = rightOuter + down + s.right * spread;
        // Swapping depth and spread gives a direction at right angles to the sloped side; with no
        // spread it is plain sideways.
        Vec3 rightNormal = (s.right * depth + s.up * spread).Normalized();
        Vec3 leftNormal = (s.right * -depth + s.up * spread).Normalized();
        top.a.push_back(leftEdge), top.b.push_back(rightEdge), top.normal.push_back(s.up);
        leftKerb.a.push_back(leftOuter), leftKerb.b.push_back(leftEdge), leftKerb.normal.push_back(s.up);
        rightKerb.a.push_back(rightEdge), rightKerb.b.push_back(rightOuter), rightKerb.normal.push_back(s.up);
        leftSide.a.push_back(leftFoot), leftSide.b.push_back(leftOuter);
        leftSide.normal.push_back(leftNormal);
        rightSide.a.push_back(rightOuter), rightSide.b.push_back(rightFoot);
        rightSide.normal.push_back(rightNormal);
        bottom.a.push_back(rightFoot), bottom.b.push_back(leftFoot), bottom.normal.push_back(-s.up);
        for (int side = 0; side < 2; ++side) {
            float sign = side == 0 ? -1.0f : 1.0f;
            Vec3 inFoot = s.centre + s.right * (sign * outer),
                 outFoot = s.centre + s.right * (sign * (outer + kBarrierThickness));
            // The wall begins 0.2 m below the kerb's outer edge, so no gap shows beneath it.
            Vec3 lift = s.up * (rise + barrierHeight), sink = s.up * (rise - 0.2f);
            // Inner face, top and outer face follow one another round the wall; its underside is
            // not built.
            wallIn[side].a.push_back(inFoot + sink), wallIn[side].b.push_back(inFoot + lift);
            wallIn[side].normal.push_back(s.right * -sign);
            wallTop[side].a.push_back(inFoot + lift), wallTop[side].b.push_back(outFoot + lift);
            wallTop[side].normal.push_back(s.up);
            wallOut[side].a.push_back(outFoot + lift), wallOut[side].b.push_back(outFoot + sink);
            wallOut[side].normal.push_back(s.right * sign);
        }
    }
    AddBand(*out.surface, top, sections, textureLength);
    for (const Band* b : {&leftSide, &rightSide, &bottom})
        AddBand(*out.surface, *b, sections, textureLength, kPlainPart);
    // A closed road has no open ends to fill. The outline runs across the top from left to right
    // and back along the underside, and the first cap faces backwards.
    if (!closed)
        for (size_t end : {size_t(0), sections.size() - 1}) {
            size_t i = end;
            std::vector<Vec3> outline{leftKerb.a[i],  top.a[i],    top.b[i],
                                      rightKerb.b[i], bottom.a[i], bottom.b[i]};
            AddCap(*out.surface, outline, sections[i].forward * (end == 0 ? -1.0f : 1.0f));
        }
    // The collider has the whole strip; the kerb picture only the bends, the edge picture the rest.
    engine::Mesh strip;
    if (kerbWidth > 0) {
        const std::vector<bool> bends = BendQuads(sections);
        // The exact opposite of the bend flags, so each kerb quad is drawn once, with either the
        // kerb or the edge picture.
        std::vector<bool> plain(bends.size());
        std::transform(bends.begin(), bends.end(), plain.begin(), [](bool b) { return !b; });
        for (const Band* b : {&leftKerb, &rightKerb}) {
            AddBand(strip, *b, sections, kKerbStripeLength);
            AddBand(*out.kerbs, *b, sections, kKerbStripeLength, {0, 1}, bends);
            AddBand(*out.edges, *b, sections, kKerbStripeLength, {0, 1}, plain);
        }
    }
    if (barrierHeight > 0)
        for (int side = 0; side < 2; ++side)
            for (const Band* b : {&wallIn[side], &wallTop[side], &wallOut[side]})
                AddBand(*out.barriers, *b, sections, kKerbStripeLength);
    for (auto* m : {out.surface.get(), out.kerbs.get(), out.edges.get(), out.barriers.get()})
        m->Changed();
    // Kerbs are solid along the whole road whichever picture they carry. Barriers have a collider
    // of their own because Rebuild gives it a different surface.
    AppendTriangles(*out.collider, *out.surface);
    AppendTriangles(*out.collider, strip);
    AppendTriangles(*out.barrierCollider, *out.barriers);
    return out;
}

// Looks for the child by name first, so repeated rebuilds reuse it instead of piling up copies.
engine::Object& Road::Child(const std::string& name) {
    if (engine::Object* found = object().FindChild(name)) return *found;
    engine::Object* child = engine::CreateObject(name, &object());
    return *child;
}

void Road::DrawStrip(const std::string& name, const engine::ResourceRef<engine::Texture2D>& texture,
                     const std::shared_ptr<engine::Mesh>& mesh) {
    engine::Object* child = object().FindChild(name);
    // An empty strip creates no child, but an existing one still receives the empty mesh, so quads
    // drawn by an earlier build disappear.
    if (mesh->indices.empty() && !child) return;
    engine::Object& strip = child ? *child : Child(name);
    auto* r = strip.GetComponent<engine::MeshRenderer>();
    if (!r) r = strip.AddComponent<engine::MeshRenderer>();
    r->material().texture = texture.asset;
    r->SetMesh(mesh);
}

// Can run repeatedly: each component is looked up before one is added, and then gets the new mesh.
void Road::Rebuild() {
    RoadMeshes meshes = BuildMeshes();
    engine::Object& self = object();
    auto* renderer = self.GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = self.AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(meshes.surface);
    auto* collider = self.GetComponent<engine::MeshCollider>();
    if (!collider) collider = self.AddComponent<engine::MeshCollider>();
    collider->surface = surface;
    collider->SetMesh(meshes.collider);

    if (kerbWidth > 0) {
        DrawStrip("Kerbs", kerbTexture, meshes.kerbs);
        // Without an edge texture the straight parts carry the kerb picture too.
        DrawStrip("Edges", edgeTexture ? edgeTexture : kerbTexture, meshes.edges);
    }
    if (barrierHeight > 0) {
        engine::Object& barriers = Child("Barriers");
        auto* r = barriers.GetComponent<engine::MeshRenderer>();
        if (!r) r = barriers.AddComponent<engine::MeshRenderer>();
        r->material().color = barrierColor;
        r->material().smoothness = 0.5f;
        r->SetMesh(meshes.barriers);
        auto* c = barriers.GetComponent<engine::MeshCollider>();
        if (!c) c = barriers.AddComponent<engine::MeshCollider>();
        c->surface = engine::Surface::Metal;
        c->SetMesh(meshes.barrierCollider);
    }
    WarnOfFolds();
}

void Road::WarnOfFolds() const {
    // A bend tighter than the road is wide folds its inner edge back on itself.
    const auto sections = Sections();
    // The outermost edge folds first, so the test includes the kerb and, where there is one, the
    // barrier.
    const float outer =
        width * 0.5f + std::max(kerbWidth, 0.0f) + (barrierHeight > 0 ? kBarrierThickness : 0.0f);
    for (size_t i = 0; i + 1 < sections.size(); ++i)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 a = sections[i].centre + sections[i].right * (side * outer);
            Vec3 b = sections[i + 1].centre + sections[i + 1].right * (side * outer);
            // On a sound bend the edge moves forward with the road. With the edge 6 m out on a
            // bend of radius 4 m, the inner side runs backwards and the product is negative. Both
            // sides are tried, as a road may bend either way.
            if (engine::Dot(b - a, sections[i].forward) <= 0) {
                engine::Log::Warningf("Road \"{}\": the bend at {:.0f} m is tighter than the road is wide",
                                      object().Path(), sections[i].distance);
                // Ends at the first fold, so each rebuild logs at most one warning.
                return;
            }
        }
}

void Road::Awake() {
    Rebuild();
}

void Road::Register(engine::TypeBuilder<Road>& t) {
    t.field("points", &Road::points)
        .field("banking", &Road::banking)
        .field("closed", &Road::closed)
        .field("width", &Road::width)
        .field("thickness", &Road::thickness)
        .field("sideSlope", &Road::sideSlope)
        .field("spacing", &Road::spacing)
        .field("textureLength", &Road::textureLength)
        .field("kerbWidth", &Road::kerbWidth)
        .field("kerbHeight", &Road::kerbHeight)
        .field("barrierHeight", &Road::barrierHeight)
        .field("surface", &Road::surface)
        .field("kerbTexture", &Road::kerbTexture)
        .field("kerbBendRadius", &Road::kerbBendRadius)
        .field("edgeTexture", &Road::edgeTexture)
        .field("barrierColor", &Road::barrierColor);
    // The meshes follow the fields only when Rebuild runs, which Awake does at the start; as an
    // operation it can be run again after fields change.
    t.op("Rebuild", &Road::Rebuild);
}

} // namespace game
