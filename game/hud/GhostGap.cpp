/*
 * Walks the recorder's list of run events with a cursor and, for each ring the ghost also has a
 * time for, shows the difference between the two times. Update hides an expired label first, then
 * handles new events, so a fresh gap is not hidden in the frame it appears.
 */
#include "game/hud/GhostGap.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/replay/GhostCar.h"
#include "game/replay/RunRecorder.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

void GhostGap::Register(engine::TypeBuilder<GhostGap>& t) {
    t.field("gapText", &GhostGap::gapText).field("holdSeconds", &GhostGap::holdSeconds);
}

std::string GhostGap::GapText(float gap) {
    // Rounding before the sign is chosen makes -0.004 read "+0.00" instead of "-0.00".
    const float hundredths = std::round(gap * 100.0f) / 100.0f;
    return fmt::format("{}{:.2f}", hundredths < 0 ? "-" : "+", std::fabs(hundredths));
}

void GhostGap::Start() {
    if (gapText) gapText->object().SetActive(false);
}

void GhostGap::Show(float gap) {
    gap_ = gap;
    if (!gapText) return;
    gapText->text = GapText(gap);
    // The colour follows the written sign, so the two cannot disagree after rounding.
    gapText->color = GapText(gap)[0] == '-' ? kAheadColor : kBehindColor;
    gapText->object().SetActive(true);
    shownUntil_ = engine::Time::time() + holdSeconds;
}

// The scene has one ghost: while the one found last is live and active, a search of the whole
// scene (every frame) would find it again.
GhostCar* GhostGap::Ghost() {
    GhostCar* ghost = ghost_.get();
    if (ghost && !ghost->destroyed() && ghost->object().activeInHierarchy() &&
        !ghost->object().root()->destroyed())
        return ghost;
    ghost = GhostCar::Find();
    ghost_ = ghost;
    return ghost;
}

void GhostGap::Update() {
    if (gapText && shownUntil_ >= 0 && engine::Time::time() >= shownUntil_) {
        gapText->object().SetActive(false);
        shownUntil_ = -1;
    }
    auto* ghost = Ghost();
    if (!ghost || !ghost->shown()) return;
    auto* recorder = RunRecorder::Find();
    if (!recorder) return;
    const auto& events = recorder->run().events;
    // The cursor stays put while no ghost is shown, so events from that time are handled later. If
    // several rings are waiting, the last one's gap stays on the label.
    for (; eventsSeen_ < events.size(); ++eventsSeen_) {
        const RunEvent& e = events[eventsSeen_];
        if (e.kind != RunEventKind::Ring || e.value < 1) continue; // ring 0: the start, passed together
        const float ghostTime = ghost->playback().RingTime(e.value);
        if (ghostTime >= 0) Show(e.time - ghostTime);
    }
}

} // namespace game
