/*
 * Loads at most one ghost run per component and poses its car every frame after that. LateUpdate
 * waits until a RunRecorder exists, makes its single attempt through TryLoad, and then samples the
 * playback at the recorder's run time. If the attempt shows nothing, later frames return at once,
 * so a setting changed afterwards has no effect on this component.
 */
#include "game/replay/GhostCar.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/car/spawn/VehicleMenu.h"
#include "game/common/StoredKeys.h"
#include "game/mission/LevelManager.h"
#include "game/replay/RunFile.h"
#include "game/replay/RunRecorder.h"

#include <fmt/format.h>

#include <filesystem>

namespace game {

void GhostCar::Register(engine::TypeBuilder<GhostCar>& t) {
    t.field("alpha", &GhostCar::alpha);
}

GhostCar* GhostCar::Find() {
    return engine::FindObjectOfType<GhostCar>();
}

std::string GhostCar::ChosenFile(int level) {
    if (level <= 0 || ReadPref(keys::Ghosts) == 0) return "";
    return ReadPref(keys::GhostRun) == kGhostDeveloper ? DeveloperRunPath(level) : BestRunPath(level);
}

void GhostCar::OnDestroy() {
    looks_.Destroy();
}

void GhostCar::LateUpdate() {
    if (tried_ && !shown()) return; // no run to show: nothing more to look for
    auto* recorder = RunRecorder::Find();
    if (!recorder) return;
    if (!tried_) TryLoad(*recorder);
    if (!shown()) return;
    time_ = recorder->runTime();
    looks_.Pose(playback_.SampleAt(time_));
}

// Once the player's car is there: a career run (not stunt mode) with a run file of its level.
void GhostCar::TryLoad(const RunRecorder& recorder) {
    // Set before the checks, so a failed one also uses up the attempt and the file is not read
    // again every frame.
    tried_ = true;
    if (!engine::FindObjectOfType<LevelManager>() || ReadPref(keys::IsStuntMode) != 0) return;
    const int level = LevelManager::LevelNumber();
    const std::string path = ChosenFile(level);
    // With an error code, a file system failure counts as a missing file instead of throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return;
    RunFileRead read = ReadRunFile(path, level);
    if (!read) {
        engine::Log::Error("ghost: not shown: " + read.error);
        return;
    }
    if (read.run.samples.size() < 2) return;
    // Must come before CarTemplate, which reads the car's name and index from the playback's
    // header.
    playback_ = RunPlayback(std::move(read.run));
    file_ = path;
    const engine::Object* templ = CarTemplate();
    // Without a template the ghost takes the looks of the recorder's own car, so a run of a car
    // not in the menu still shows.
    looks_ = CarLooks::Copy(templ ? *templ : recorder.object(), "Ghost Car", alpha);
    looks_.Pose(playback_.SampleAt(0));
    engine::Log::Info(fmt::format("ghost: racing runs/{} ({:.2f} s, {})",
                                  std::filesystem::path(path).filename().string(), playback_.header().runTime,
                                  playback_.header().car));
}

// The car the run was driven with: the spawner's template of that name, else of that garage place.
const engine::Object* GhostCar::CarTemplate() const {
    auto* menu = engine::FindObjectOfType<VehicleMenu>();
    if (!menu) return nullptr;
    const RunHeader& h = playback_.header();
    for (const auto& v : menu->vehicles)
        if (v && v->name == h.car) return v.get();
    // The index comes from the file, so it is checked against the list: with five vehicles only 0
    // to 4 pass. The slot itself may be null, which the caller handles like no template.
    if (h.carIndex >= 0 && h.carIndex < int(menu->vehicles.size()))
        return menu->vehicles[size_t(h.carIndex)].get();
    return nullptr;
}

} // namespace game
