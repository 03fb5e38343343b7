/*
 * Builds the meshes of one terrain chunk at doubling sample steps and chooses among them by
 * distance. BuildTerrainChunk makes each level from the same Samples lists that LevelError
 * measures, so an error belongs to exactly the surface that is drawn. PickTerrainLevel later needs
 * just those errors, not the grid. Cells are split along the same diagonal in LevelMesh and
 * CellHeight; changing one without the other would make the errors wrong.
 */
#include "engine/terrain/TerrainLod.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Sample indices from a0 to a1 every `step`, a1 always among them.
std::vector<int> Samples(int a0, int a1, int step) {
    // Samples(0, 10, 4) gives 0, 4, 8, 10: the last cell may be narrower, but the chunk still
    // reaches its neighbour's edge.
    std::vector<int> out;
    for (int a = a0; a < a1; a += step)
        out.push_back(a);
    out.push_back(a1);
    return out;
}

// The height of the coarse cell (ia..ib, ja..jb) at sample (i, j), on the cell's two triangles
// (split along the diagonal from (ib, ja) to (ia, jb), as the fine cells are).
float CellHeight(const HeightGrid& g, int ia, int ib, int ja, int jb, int i, int j) {
    // The cell must be at least one sample wide each way, or this divides by zero. On the
    // diagonal, where u + v is 1, both formulas below agree.
    float u = float(i - ia) / float(ib - ia), v = float(j - ja) / float(jb - ja);
    float h00 = g.Height(ia, ja), h10 = g.Height(ib, ja), h01 = g.Height(ia, jb), h11 = g.Height(ib, jb);
    if (u + v <= 1) return h00 + u * (h10 - h00) + v * (h01 - h00);
    return h11 + (1 - u) * (h01 - h11) + (1 - v) * (h10 - h11);
}

// The normal comes from the full grid at every level, so shading changes little when the level
// does. The half-sample offset puts sample i on the centre of texel i in a splat with one texel
// per sample.
Vertex SampleVertex(const HeightGrid& g, int i, int j, float drop) {
    Vec3 p = g.Point(i, j);
    p.y -= drop;
    return {p, g.Normal(i, j), {(float(i) + 0.5f) / float(g.columns), (float(j) + 0.5f) / float(g.rows)}};
}

// A strip from the samples `edge` (indices into the mesh) down by `depth`.
void AddSkirt(const HeightGrid& g, Mesh& mesh, const std::vector<std::pair<int, int>>& samples,
              const std::vector<uint32_t>& edge, float depth) {
    // Taken before the push, as the lowered copies start here. `samples` and `edge` must list the
    // same points in the same order, since copy k is joined to edge[k]; reusing the edge's own
    // vertices leaves no gap at the top.
    auto first = uint32_t(mesh.vertices.size());
    for (auto [i, j] : samples)
        mesh.vertices.push_back(SampleVertex(g, i, j, depth));
    for (size_t k = 0; k + 1 < edge.size(); ++k) {
        uint32_t a = edge[k], b = edge[k + 1], a2 = first + uint32_t(k), b2 = a2 + 1;
        for (uint32_t v : {a, b, a2, b, b2, a2})
            mesh.indices.push_back(v);
    }
}

std::shared_ptr<Mesh> LevelMesh(const HeightGrid& g, const std::vector<int>& is, const std::vector<int>& js,
                                const TerrainLodOptions& o) {
    auto mesh = std::make_shared<Mesh>();
    const auto w = uint32_t(is.size());
    for (int j : js)
        for (int i : is)
            mesh->vertices.push_back(SampleVertex(g, i, j, 0));
    // Vertices lie row by row, w to a row. Skirt vertices are appended after them, so these
    // indices stay valid.
    auto at = [&](size_t a, size_t b) { return uint32_t(b) * w + uint32_t(a); };
    for (size_t b = 0; b + 1 < js.size(); ++b)
        for (size_t a = 0; a + 1 < is.size(); ++a)
            for (uint32_t k :
                 {at(a, b), at(a, b + 1), at(a + 1, b), at(a + 1, b), at(a, b + 1), at(a + 1, b + 1)})
                mesh->indices.push_back(k);
    auto edge = [&](bool alongI, size_t fixed) {
        std::vector<std::pair<int, int>> samples;
        std::vector<uint32_t> indices;
        size_t n = alongI ? is.size() : js.size();
        for (size_t k = 0; k < n; ++k) {
            samples.emplace_back(alongI ? is[k] : is[fixed], alongI ? js[fixed] : js[k]);
            indices.push_back(alongI ? at(k, fixed) : at(fixed, k));
        }
        AddSkirt(g, *mesh, samples, indices, o.skirtDepth);
    };
    // South is the first row of samples (lowest j) and west the first column (lowest i).
    if (o.skirtSouth) edge(true, 0);
    if (o.skirtNorth) edge(true, js.size() - 1);
    if (o.skirtWest) edge(false, 0);
    if (o.skirtEast) edge(false, is.size() - 1);
    mesh->Changed();
    return mesh;
}
} // namespace

float LevelError(const HeightGrid& g, int i0, int j0, int i1, int j1, int step) {
    if (step <= 1) return 0;
    std::vector<int> is = Samples(i0, i1, step), js = Samples(j0, j1, step);
    float most = 0;
    // Visits every sample of the chunk, whatever the step. Samples on a border between cells are
    // measured twice, which does not alter a maximum.
    for (size_t b = 0; b + 1 < js.size(); ++b)
        for (size_t a = 0; a + 1 < is.size(); ++a)
            for (int j = js[b]; j <= js[b + 1]; ++j)
                for (int i = is[a]; i <= is[a + 1]; ++i)
                    most = std::max(most, std::fabs(g.Height(i, j) -
                                                    CellHeight(g, is[a], is[a + 1], js[b], js[b + 1], i, j)));
    return most;
}

TerrainChunk BuildTerrainChunk(const HeightGrid& g, int i0, int j0, int i1, int j1,
                               const TerrainLodOptions& o) {
    TerrainChunk chunk;
    // At least level 0 is built, even when o.levels is 0 or less. A chunk 4 samples across gets
    // steps 1, 2 and 4; at step 8 the previous step already spans it, so the loop ends.
    for (int k = 0, step = 1; k < std::max(o.levels, 1); ++k, step *= 2) {
        // A level no coarser than the one before it is left out.
        if (k > 0 && step / 2 >= std::max(i1 - i0, j1 - j0)) break;
        chunk.levels.push_back(LevelMesh(g, Samples(i0, i1, step), Samples(j0, j1, step), o));
        chunk.errors.push_back(LevelError(g, i0, j0, i1, j1, step));
    }
    return chunk;
}

int PickTerrainLevel(const TerrainChunk& chunk, float distance, float pixelsPerMetre, float maxPixels) {
    // Pixels that one metre covers at this distance; the lower limit avoids dividing by zero when
    // the eye is at the chunk.
    float scale = pixelsPerMetre / std::max(distance, 0.01f);
    int level = 0;
    // Stops at the first level that is too rough, even if a coarser one happens to have a smaller
    // error. With scale 10, maxPixels 2 and errors 0, 0.05, 0.15, 0.4, level 3 would show 4
    // pixels, so level 2 is picked.
    for (int k = 1; k < int(chunk.errors.size()) && chunk.errors[size_t(k)] * scale <= maxPixels; ++k)
        level = k;
    return level;
}

} // namespace engine
