#include "engine/render/UiBatchCull.h"

#include <algorithm>

namespace engine {

namespace {
bool Invisible(const UiBatch& batch, const uint32_t* corner) {
    for (int k = 0; k < 3; ++k) {
        uint32_t v = corner[k];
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
        for (size_t i = c.first; i + 3 <= end; i += 3)
            if (!Invisible(batch, &batch.indices[i]))
                indices.insert(indices.end(), &batch.indices[i], &batch.indices[i] + 3);
        kept.count = uint32_t(indices.size()) - kept.first;
        commands.push_back(kept);
    }
}

namespace {
bool SameState(const UiCommand& a, const UiCommand& b) {
    if (a.texture != b.texture || a.clip != b.clip) return false;
    return !a.clip || (a.clipX == b.clipX && a.clipY == b.clipY && a.clipW == b.clipW && a.clipH == b.clipH);
}
} // namespace

void JoinUiRuns(std::vector<UiCommand>& commands) {
    size_t kept = 0;
    for (const UiCommand& c : commands) {
        if (c.count == 0) continue;
        if (kept > 0) {
            UiCommand& last = commands[kept - 1];
            if (SameState(last, c) && last.first + last.count == c.first) {
                last.count += c.count;
                continue;
            }
        }
        commands[kept++] = c;
    }
    commands.resize(kept);
}

} // namespace engine
