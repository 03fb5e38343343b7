/*
 * Gathers coloured, textured shapes into one batch of vertices, indices and draw commands. Each
 * shape gets its command from CommandFor, appends its vertices and indices, and raises that
 * command's count by the indices added. A command therefore covers one unbroken run of indices,
 * and shapes stay in the order of the calls.
 */
#include "engine/ui/UiBuilder.h"

namespace engine {

// Only the last command may be reused, since joining an earlier one would change the drawing
// order: textures A, A, B, A give three commands. The reference points into a vector and holds
// only until the next command is added.
UiCommand& UiBuilder::CommandFor(const Texture2D* texture) {
    auto& cmds = batch_.commands;
    if (cmds.empty() || cmds.back().texture != texture) {
        UiCommand c;
        c.texture = texture;
        c.first = uint32_t(batch_.indices.size());
        cmds.push_back(c);
    }
    return cmds.back();
}

// `part` must be another batch, because a vector cannot insert its own range into itself.
void UiBuilder::Append(const UiBatch& part) {
    auto base = uint32_t(batch_.vertices.size());
    batch_.vertices.insert(batch_.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (const UiCommand& pc : part.commands) {
        UiCommand& c = CommandFor(pc.texture);
        // Indices in a part count from its own first vertex: with 100 vertices already here, its
        // index 2 becomes 102.
        for (uint32_t i = pc.first; i < pc.first + pc.count; ++i)
            batch_.indices.push_back(part.indices[i] + base);
        c.count += pc.count;
    }
}

void UiBuilder::Quad(const Texture2D* texture, const Vec2 p[4], const Vec2 uv[4], const Color& color) {
    const Color colors[4] = {color, color, color, color};
    Quad(texture, p, uv, colors);
}

void UiBuilder::Triangle(const Texture2D* texture, const Vec2 p[3], const Vec2 uv[3], const Color& color) {
    const Color colors[3] = {color, color, color};
    Triangle(texture, p, uv, colors);
}

void UiBuilder::Quad(const Texture2D* texture, const Vec2 p[4], const Vec2 uv[4], const Color colors[4]) {
    // One visible corner is enough to draw, as a soft edge fades to alpha 0. Returning before
    // CommandFor keeps an invisible shape from splitting a run of one texture.
    if (colors[0].a <= 0 && colors[1].a <= 0 && colors[2].a <= 0 && colors[3].a <= 0) return;
    UiCommand& c = CommandFor(texture);
    auto base = uint32_t(batch_.vertices.size());
    for (int i = 0; i < 4; ++i)
        batch_.vertices.push_back({p[i], uv[i], colors[i]});
    // Two triangles share the diagonal from corner 0 to corner 2.
    batch_.indices.insert(batch_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    c.count += 6;
}

void UiBuilder::Triangle(const Texture2D* texture, const Vec2 p[3], const Vec2 uv[3], const Color colors[3]) {
    if (colors[0].a <= 0 && colors[1].a <= 0 && colors[2].a <= 0) return;
    UiCommand& c = CommandFor(texture);
    auto base = uint32_t(batch_.vertices.size());
    for (int i = 0; i < 3; ++i)
        batch_.vertices.push_back({p[i], uv[i], colors[i]});
    batch_.indices.insert(batch_.indices.end(), {base, base + 1, base + 2});
    c.count += 3;
}

} // namespace engine
