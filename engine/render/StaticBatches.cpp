/*
 * Merges opaque parts that share a look and a square of ground into meshes baked in world space,
 * to save draw calls. While watching, Offer records what each owner draws; the next NextFrame has
 * Build merge it, and from then on Offer takes merged parts out of the list and Finish adds the
 * merged meshes. A member that moves, changes or goes missing breaks the batches, and they are
 * built again without it. Each view has to make all its Offer calls before its Finish.
 */
#include "engine/render/StaticBatches.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace engine {

// Mesh and matrix are left out, as they may differ within a batch. A new DrawItem field that
// alters the picture has to join the tuple, or parts that differ in it would merge.
bool SameLook(const DrawItem& a, const DrawItem& b) {
    auto look = [](const DrawItem& i) {
        return std::make_tuple(i.texture, i.detail, i.normalMap, i.tiling.x, i.tiling.y, i.detailTiling.x,
                               i.detailTiling.y, i.smoothness, i.emission.r, i.emission.g, i.emission.b,
                               i.color.r, i.color.g, i.color.b, i.color.a, i.castShadows, i.receiveShadows,
                               i.terrain);
    };
    return look(a) == look(b);
}

namespace {

bool SamePlace(const DrawItem& a, const DrawItem& b) {
    // A bitwise test: even 0 turning into -0 counts as a move.
    return a.mesh == b.mesh && std::memcmp(a.model.m, b.model.m, sizeof a.model.m) == 0;
}

bool SameParts(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SamePlace(a[i], b[i]) || !SameLook(a[i], b[i])) return false;
    return true;
}

bool Mergeable(const DrawItem& item) {
    // A part at alpha 0.5 stays out: blended surfaces need drawing by distance, and a merged mesh
    // fixes the order of its triangles.
    return item.mesh && !item.mesh->indices.empty() && !item.terrain && item.color.a >= 0.999f;
}

// Appends a part's triangles to `out` in world space.
void AppendBaked(Mesh& out, const DrawItem& part) {
    const Mat4& m = part.model;
    auto a = [&](int r, int c) { return m.at(r, c); };
    // Upper 3x3 cofactors: the inverse transpose up to a scale, normalised away below.
    float c[3][3] = {{a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
                      a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)},
                     {a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
                      a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)},
                     {a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
                      a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)}};
    // Taken before the vertices go in: with 24 already there, a part's index 3 becomes 27.
    auto base = uint32_t(out.vertices.size());
    for (const Vertex& v : part.mesh->vertices) {
        // With a scale of (2, 1, 1) the cofactors are diagonal (1, 2, 2), so a normal along (1, 1,
        // 0) turns to (1, 2, 0), still at right angles to the stretched surface.
        Vec3 n{c[0][0] * v.normal.x + c[0][1] * v.normal.y + c[0][2] * v.normal.z,
               c[1][0] * v.normal.x + c[1][1] * v.normal.y + c[1][2] * v.normal.z,
               c[2][0] * v.normal.x + c[2][1] * v.normal.y + c[2][2] * v.normal.z};
        float len = n.Magnitude();
        out.vertices.push_back({m.MultiplyPoint3x4(v.position), len > 0 ? n / len : n, v.uv});
    }
    for (uint32_t i : part.mesh->indices)
        out.indices.push_back(base + i);
}

std::pair<int, int> SquareOf(const DrawItem& part) {
    Vec3 centre, extents;
    WorldBounds(*part.mesh, part.model, centre, extents);
    // Rounds down rather than towards zero: a quarter square below zero is square -1, where a
    // plain cast would give 0 and make the squares around the origin one double-width square.
    return {int(std::floor(centre.x / StaticBatches::kSquareSize)),
            int(std::floor(centre.z / StaticBatches::kSquareSize))};
}

} // namespace

void StaticBatches::Reset() {
    phase_ = Phase::Watch;
    Drop();
    current_.clear();
    currentIndex_.clear();
    // Owners are known by address alone, and a renderer of the next scene may get an old address.
    moving_.clear();
    builds_ = 0;
}

// Leaves moving_ as it is, so that owners found moving stay out of the next build.
void StaticBatches::Drop() {
    batches_.clear();
    members_.clear();
    claimed_.clear();
    broken_ = false;
}

// Has to run once a frame, before the first Offer. After a break in frame 10, frame 11 drops the
// batches and is watched, and frame 12 starts with Build. The recorded parts are cleared last
// because Build reads them.
void StaticBatches::NextFrame() {
    switch (phase_) {
    case Phase::Watch:
        if (!current_.empty()) {
            Build();
            phase_ = Phase::Ready;
        }
        break;
    case Phase::Ready:
        if (broken_) {
            Drop();
            phase_ = Phase::Watch;
        }
        break;
    }
    current_.clear();
    currentIndex_.clear();
}

void StaticBatches::Offer(const void* owner, std::vector<DrawItem>& parts) {
    if (phase_ != Phase::Ready) {
        // With several cameras an owner is offered once per view; only the first offer of the
        // frame is recorded.
        if (currentIndex_.try_emplace(owner, current_.size()).second) current_.emplace_back(owner, parts);
        return;
    }
    auto it = members_.find(owner);
    if (it == members_.end()) return;
    Member& m = it->second;
    if (!SameParts(m.parts, parts)) {
        // Moved or restyled: drawn on its own from now on (every one that moved this frame, so
        // the batches are built again once for all of them).
        moving_.insert(owner);
        broken_ = true;
        return;
    }
    // Parts now stay in the list; those taken out earlier in this view come back in Finish.
    if (broken_) return;
    // Runs back to front so that erasing leaves the lower indices valid: with parts 0 and 2
    // batched, 2 goes first and 0 has not shifted.
    for (size_t i = parts.size(); i-- > 0;)
        if (m.batchOf[i] >= 0) {
            ++batches_[size_t(m.batchOf[i])].seen;
            parts.erase(parts.begin() + std::ptrdiff_t(i));
        }
    claimed_.push_back(owner);
}

void StaticBatches::Finish(const Frustum& frustum, std::vector<DrawItem>& items) {
    if (phase_ != Phase::Ready) return;
    if (!broken_)
        for (const Batch& b : batches_) {
            // Both sides count parts, not owners: an owner with two parts in the batch adds two.
            if (b.seen == b.members.size()) continue;
            // A member went (disabled or destroyed): the ones not offered move out of the batches.
            std::set<const void*> present(claimed_.begin(), claimed_.end());
            for (auto& [owner, part] : b.members)
                if (!present.count(owner)) moving_.insert(owner);
            broken_ = true;
        }
    auto visible = [&](const DrawItem& item) {
        Vec3 centre, extents;
        WorldBounds(*item.mesh, item.model, centre, extents);
        return frustum.Intersects(centre, extents);
    };
    if (broken_) {
        // This view draws what the batches took out one by one; they are built again shortly.
        for (const void* owner : claimed_) {
            const Member& m = members_.at(owner);
            for (size_t i = 0; i < m.parts.size(); ++i)
                if (m.batchOf[i] >= 0 && visible(m.parts[i])) items.push_back(m.parts[i]);
        }
    } else {
        for (const Batch& b : batches_)
            if (visible(b.look)) items.push_back(b.look);
    }
    // Counts start afresh for each view, as the next camera offers the renderers again.
    for (Batch& b : batches_)
        b.seen = 0;
    claimed_.clear();
}

void StaticBatches::Build() {
    ++builds_;
    std::vector<Batch> previous = std::move(batches_);
    Drop();
    // The parts of owners that have not moved, grouped by look in the order they came.
    struct Group {
        DrawItem look;
        std::set<const Mesh*> meshes;
        std::map<std::pair<int, int>, std::vector<std::pair<const void*, size_t>>> squares;
    };
    std::vector<Group> groups;
    for (auto& [owner, parts] : current_) {
        if (moving_.count(owner)) continue;
        for (size_t i = 0; i < parts.size(); ++i) {
            const DrawItem& part = parts[i];
            if (!Mergeable(part)) continue;
            auto g = std::find_if(groups.begin(), groups.end(),
                                  [&part](const Group& gr) { return SameLook(gr.look, part); });
            if (g == groups.end()) g = groups.insert(groups.end(), Group{part, {}, {}});
            g->meshes.insert(part.mesh);
            g->squares[SquareOf(part)].emplace_back(owner, i);
        }
    }
    auto partOf = [&](const std::pair<const void*, size_t>& member) -> const DrawItem& {
        return current_[currentIndex_.at(member.first)].second[member.second];
    };
    // Five meshes over three squares merge, as three merged meshes replace at least five draws;
    // five meshes over five squares gain nothing and stay as they are.
    for (const Group& g : groups) {
        // One mesh repeated is drawn instanced in one call wherever it stands.
        if (g.squares.size() >= g.meshes.size()) continue;
        for (auto& [square, members] : g.squares) {
            if (members.size() < 2) continue;
            size_t k = batches_.size();
            if (k == meshes_.size()) meshes_.push_back(std::make_shared<Mesh>());
            Batch b;
            b.mesh = meshes_[k];
            b.members = members;
            bool same = k < previous.size() && previous[k].members.size() == members.size() &&
                        SameLook(previous[k].look, g.look);
            for (size_t j = 0; same && j < members.size(); ++j)
                same = previous[k].members[j] == members[j] &&
                       SamePlace(previous[k].sources[j], partOf(members[j]));
            for (auto& member : members)
                b.sources.push_back(partOf(member));
            if (!same) {
                b.mesh->vertices.clear();
                b.mesh->indices.clear();
                for (const DrawItem& part : b.sources)
                    AppendBaked(*b.mesh, part);
                b.mesh->Changed();
            }
            // The group's first part supplies the look. Its matrix gives way to the identity
            // because the merged vertices are already in world space.
            b.look = g.look;
            b.look.mesh = b.mesh.get();
            b.look.model = Mat4::Identity();
            for (auto& [owner, index] : members) {
                Member& m = members_[owner];
                // An owner can have parts in several batches: the first copies its whole list and
                // marks every part -1, unbatched; each batch then fills in its own parts.
                if (m.parts.empty()) {
                    m.parts = current_[currentIndex_.at(owner)].second;
                    m.batchOf.assign(m.parts.size(), -1);
                }
                m.batchOf[index] = int(k);
            }
            batches_.push_back(std::move(b));
        }
    }
    // Meshes no batch uses any more hold nothing.
    for (size_t k = batches_.size(); k < meshes_.size(); ++k)
        if (!meshes_[k]->indices.empty()) {
            meshes_[k]->vertices.clear();
            meshes_[k]->indices.clear();
            meshes_[k]->Changed();
        }
}

} // namespace engine
