#pragma once
// The frame's rendering: every enabled camera in depth order draws the enabled mesh renderers it can
// see, lit by the scene's directional light; then the overlays (the UI) are drawn over the screen.
// The device does the drawing: OpenGL in a window or off screen, or the null device headless.
#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/StaticBatches.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderDevice> device);
    ~RenderSystem() override;

    static RenderSystem* Current();
    RenderDevice& device() { return *device_; }

    void Render() override;
    void SceneUnloading(Scene& scene) override;
    void SceneActivated(Scene& scene) override;
    // Draws one camera now (Camera::Render).
    void RenderCamera(Camera& camera);

    // Something drawn over the screen after the cameras, in the order added (the UI).
    using Overlay = std::function<void(RenderDevice& device, int width, int height)>;
    void AddOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }
    // Runs after the frame is drawn and before it is shown (screenshots of the whole screen).
    std::function<void(RenderDevice&)> onFrameDrawn;
    // Shows the drawn frame (swaps the window's buffers); empty headless.
    std::function<void()> present;
    // False: for a device that makes no pictures the cameras hand over their views (their clears)
    // without draw lists, and the device's draw counters stay at zero. Headless runs set it unless
    // something reads the counters (a script's `print gpu`).
    bool countDraws = true;

    // Components that bring their own meshes (terrain chunks) add their visible items to every
    // camera's list after the mesh renderers'; removed with the same owner. They see the view's
    // frustum, the eye and the pixels a metre covers one metre away (for their level of detail).
    struct SourceView {
        Frustum frustum;
        Vec3 eye;
        float pixelsPerMetre = 1;
        // How far on screen (pixels) a coarser level of detail may stray from the full shape.
        float detailErrorPixels = 1.5f;
    };
    using DrawSource = std::function<void(const SourceView& view, std::vector<DrawItem>& items)>;
    static void AddDrawSource(const void* owner, DrawSource source);
    static void RemoveDrawSource(const void* owner);

    // The draw list of the last camera drawn (benchmarks and tests).
    const std::vector<DrawItem>& lastItems() const { return items_; }
    const StaticBatches& staticBatches() const { return statics_; }
    // Builds a camera's view and draw list without drawing.
    void Collect(Camera& camera, ViewInfo& view, std::vector<DrawItem>& items) const;

private:
    std::unique_ptr<RenderDevice> device_;
    std::vector<Overlay> overlays_;
    std::vector<DrawItem> items_;
    std::vector<ParticleBatch> particles_;
    std::vector<Camera*> cameras_;
    // Static props merged by material and square of ground (learnt over the scene's first frames).
    mutable StaticBatches statics_;
};

// Frame settings of the current quality level with the render settings applied.
FrameSettings CurrentFrameSettings();
LightInfo CurrentLight();

} // namespace engine
