#pragma once
// The look of a level's world: sky (gradient, cloud cover), ambient light, fog, exposure, the sun's
// colour, strength and angle, and the picture of the ground. Placed once in a scene (level files use
// a theme prefab, e.g. "Theme Desert"); it sets the render settings when it wakes, lights the sun
// and dresses the ground when the scene starts, and puts the sky and fog back when it goes.
#include "engine/core/Component.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

class SceneTheme : public Component {
public:
    Color skyTop{0.25f, 0.45f, 0.85f, 1};
    Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
    Color skyGround{0.35f, 0.33f, 0.30f, 1};
    float cloudCover = 0.4f; // 0 clear, 1 overcast
    Color cloudColor{1, 1, 1, 1};
    Color ambient{0.35f, 0.38f, 0.45f, 1};
    bool fog = true;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogStart = 120, fogEnd = 700;
    float exposure = 1;
    // The scene's directional light, when lightSun is on.
    bool lightSun = true;
    Color sunColor{1, 0.96f, 0.88f, 1};
    float sunIntensity = 1.15f;
    Vec3 sunAngles{45, -35, 0}; // degrees: height above the horizon, then heading
    // The object whose renderer gets the ground picture (empty: none).
    std::string ground;
    ResourceRef<Texture2D> groundTexture;
    Color groundTint = Color::White();
    float groundTileSize = 6; // metres one repeat of the picture covers
    ResourceRef<Texture2D> groundDetail;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Register(TypeBuilder<SceneTheme>& t);

private:
    void DressGround();
};

} // namespace engine
