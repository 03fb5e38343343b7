#pragma once
// A picture for UI images: a rectangle (in pixels, from the bottom left) of a texture.
// Sprite resources are pictures under assets/resources/ or assets/textures/ (".png").
#include "engine/core/Math.h"
#include "engine/ui/UiMath.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
};

} // namespace engine
