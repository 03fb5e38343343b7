#pragma once
// A perspective camera. Cameras draw in order of `depth` (lowest first) to the screen, or to their
// target texture when one is set. The camera on the object tagged "MainCamera" is the main one.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Matrix.h"
#include "engine/render/RenderDevice.h"

#include <array>
#include <memory>

namespace engine {

class RenderTexture;

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    ClearMode clearFlags = ClearMode::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    std::array<float, 4> rect{0, 0, 1, 1}; // x, y, width, height as fractions of the output
    std::shared_ptr<RenderTexture> targetTexture;

    void OnEnable() override;
    void OnDisable() override;

    // Draws this camera once, now, into its target (or the screen).
    void Render();

    // The enabled camera on the object tagged "MainCamera", or null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras() { return list().items(); }

    // Output size in pixels: the target's, or the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    // Screen points are pixels from the bottom left; z of the result is the distance along the view.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    static void Register(TypeBuilder<Camera>& t);

private:
    static EnabledList<Camera>& list();
};

} // namespace engine
