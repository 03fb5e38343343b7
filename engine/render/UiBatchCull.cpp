/*
 * Shrinks a UI batch to fewer triangles and fewer draws. CullInvisibleUi packs the surviving
 * triangles without gaps, MarkPlainVertices can then tag the vertices of untextured commands, and
 * JoinUiRuns merges commands whose index ranges touch. Pass plainJoinsAny only when the marking
 * returned true.
 */
#include "engine/render/UiBatchCull.h"

#include <algorithm>

namespace engine {

namespace {
bool Invisible(const UiBatch& batch, const uint32_t* corner) {
    for (int k = 0; k < 3; ++k) {
        uint32_t v = corner[k];
        // An index past the vertices keeps its triangle, since nothing shows it to be transparent.
        if (v >= batch.vertices.size() || batch.vertices[v].color.a > 0) return false;
    }
    return true;
}
} // namespace

void CullInvisibleUi(const UiBatch& batch, std::vector<uint32_t>& indices, std::vector<UiCommand>& commands) {
    indices.clear();
    commands.clear();
    for (const UiCommand& c : batch.commands) {
        UiCommand kept = c;
        kept.first = uint32_t(indices.size());
        size_t end = std::min<size_t>(size_t(c.first) + c.count, batch.indices.size());
        // Indices short of a full triangle are left out: a count of 7 reads two triangles.
        for (size_t i = c.first; i + 3 <= end; i += 3)
            if (!Invisible(batch, &batch.indices[i]))
                indices.insert(indices.end(), &batch.indices[i], &batch.indices[i] + 3);
        kept.count = uint32_t(indices.size()) - kept.first;
        commands.push_back(kept);
    }
}

namespace {
bool SameClip(const UiCommand& a, const UiCommand& b) {
    if (a.clip != b.clip) return false;
    return !a.clip || (a.clipX == b.clipX && a.clipY == b.clipY && a.clipW == b.clipW && a.clipH == b.clipH);
}
} // namespace

bool MarkPlainVertices(const std::vector<uint32_t>& indices, const std::vector<UiCommand>& commands,
                       std::vector<UiVertex>& vertices) {
    // Per vertex: 1 used by plain colour, 2 by a picture.
    std::vector<uint8_t> use(vertices.size(), 0);
    for (const UiCommand& c : commands)
        for (uint32_t i = c.first; i < c.first + c.count && i < indices.size(); ++i)
            if (indices[i] < use.size()) use[indices[i]] |= c.texture ? 2 : 1;
    // 3 means both uses: marking such a vertex would spoil the picture's coordinates, so nothing
    // is written before this check.
    if (std::find(use.begin(), use.end(), uint8_t(3)) != use.end()) return false;
    for (size_t v = 0; v < vertices.size(); ++v)
        if (use[v] == 1) vertices[v].uv = {kPlainUv, kPlainUv};
    return true;
}

void JoinUiRuns(std::vector<UiCommand>& commands, bool plainJoinsAny) {
    size_t kept = 0;
    for (const UiCommand& c : commands) {
        if (c.count == 0) continue;
        if (kept > 0) {
            UiCommand& last = commands[kept - 1];
            bool pictures = last.texture == c.texture || (plainJoinsAny && (!last.texture || !c.texture));
            if (pictures && SameClip(last, c) && last.first + last.count == c.first) {
                last.count += c.count;
                // A plain run takes its neighbour's picture, so plain, A, B becomes A, B: the
                // joined run no longer matches B.
                if (!last.texture) last.texture = c.texture;
                continue;
            }
        }
        // kept never passes the entry being read, so unread commands are not overwritten.
        commands[kept++] = c;
    }
    commands.resize(kept);
}

} // namespace engine
