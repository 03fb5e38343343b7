#pragma once
// Collects the UI's quads and triangles for one frame (or one graphic), merging neighbours that
// share a picture.
#include "engine/render/RenderDevice.h"

namespace engine {

class UiBuilder {
public:
    explicit UiBuilder(UiBatch& batch) : batch_(batch) {}
    // Corners counter-clockwise from the bottom left, in screen pixels.
    void Quad(const Texture2D* texture, const Vec2 p[4], const Vec2 uv[4], const Color& color);
    void Triangle(const Texture2D* texture, const Vec2 p[3], const Vec2 uv[3], const Color& color);
    // The same with a colour per corner (blended across the shape: soft edges, gradients).
    void Quad(const Texture2D* texture, const Vec2 p[4], const Vec2 uv[4], const Color colors[4]);
    void Triangle(const Texture2D* texture, const Vec2 p[3], const Vec2 uv[3], const Color colors[3]);
    // Adds geometry collected earlier (by another builder), merging as if drawn here.
    void Append(const UiBatch& part);
    UiBatch& batch() { return batch_; }

private:
    UiCommand& CommandFor(const Texture2D* texture);
    UiBatch& batch_;
};

} // namespace engine
