#pragma once
// The track map in a corner of the HUD: the ring chain's path seen from above (north up), each ring
// as a dot (passed rings faint, the next one larger in the next-ring yellow) and the car as an
// arrow pointing where it drives. The map fits the rings (and the car) into its rectangle with
// the same scale on both axes. In a destruction mission every ring still standing is a target
// and no path is drawn. Without a ring chain (free drive) the map's `frame` is hidden.
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace game {

class LevelManager;

class Minimap : public engine::Graphic {
public:
    engine::Ref<engine::Object> frame;
    engine::Color pathColor{1, 1, 1, 0.55f};
    engine::Color ringColor{0.35f, 0.65f, 1, 1};
    engine::Color passedColor{1, 1, 1, 0.3f};
    engine::Color nextRingColor{1, 0.93f, 0.0f, 1};
    engine::Color carColor{1, 0.35f, 0.2f, 1};
    float lineWidth = 4;
    float ringSize = 9;
    float carSize = 16;
    float padding = 14;

    Minimap() { raycastTarget = false; }
    void Start() override;
    void Populate(engine::UiBuilder& builder, float groupAlpha, float canvasScale) override;
    // Where a world position lands on the map, in the map's local units (for tests).
    engine::Vec2 MapPoint(const engine::Vec3& world) const;
    // The index of the highlighted ring, -1 when none is (a destruction mission or the chain done).
    int NextRing() const;

    static void Register(engine::TypeBuilder<Minimap>& t);

private:
    struct Fit {
        engine::Vec2 centre, worldCentre;
        float scale = 1;
    };
    Fit ComputeFit() const;
    bool RingStanding(int i) const;
    engine::Ref<LevelManager> level_;
};

} // namespace game
