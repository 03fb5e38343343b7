#pragma once
// Static props merged into shared meshes: opaque parts that share a material (pictures, tiling,
// colour, smoothness, emission, shadows) and stand in the same square of ground become one mesh,
// baked in world space, so a level's many different textured props cost one draw call per material
// and square instead of one per model. Squares cull on their own, so batches off screen are not drawn.
//
// Batches are built from the first frame a scene draws. A part that later moves, changes look, or
// goes (disabled, destroyed) is drawn on its own from then on: the batches are dropped at once and
// built again without it a frame later. Looks that instancing
// already draws in no more calls (one mesh repeated) are left to it.
#include "engine/render/Matrix.h"
#include "engine/render/RenderDevice.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Mesh;

class StaticBatches {
public:
    static constexpr float kSquareSize = 128; // metres of world x and z

    // A new scene: everything is watched afresh.
    void Reset();
    // Once a frame before its views: what the last frame's views offered decides the batches.
    void NextFrame();
    // One owner's parts (items before culling) for the view being collected. The parts its batches
    // draw are taken out of `parts`; the caller culls and draws the rest.
    void Offer(const void* owner, std::vector<DrawItem>& parts);
    // After every owner was offered: adds the batches the view sees (or, when one broke, the parts
    // taken out for it) to `items`.
    void Finish(const Frustum& frustum, std::vector<DrawItem>& items);

    size_t batchCount() const { return batches_.size(); }
    int builds() const { return builds_; } // times the batches were built since the scene began

private:
    enum class Phase { Watch, Ready };
    struct Batch {
        DrawItem look;
        std::shared_ptr<Mesh> mesh;
        std::vector<std::pair<const void*, size_t>> members; // owner, part index
        std::vector<DrawItem> sources;                       // the members' parts, as baked
        size_t seen = 0;
    };
    struct Member {
        std::vector<DrawItem> parts;
        std::vector<int> batchOf; // per part: its batch, or -1
    };

    void Build();
    void Drop();

    Phase phase_ = Phase::Watch;
    bool broken_ = false;
    int builds_ = 0;
    // What this frame's views offered, in the order offered.
    std::vector<std::pair<const void*, std::vector<DrawItem>>> current_;
    std::unordered_map<const void*, size_t> currentIndex_;
    std::unordered_map<const void*, Member> members_;
    std::unordered_set<const void*> moving_;
    std::vector<const void*> claimed_; // owners whose parts a batch took in this view
    std::vector<Batch> batches_;
    std::vector<std::shared_ptr<Mesh>> meshes_; // kept across builds: the device keeps their buffers
};

// Whether two draw items look the same apart from their mesh and placement.
bool SameLook(const DrawItem& a, const DrawItem& b);

} // namespace engine
