/*
 * Appends JSON lines about the player's car to a file, spaced by unscaled time. AfterFrame puts
 * each line together from the scene as it stands, adding the ring and road parts just when the
 * scene has a LevelManager or a driving line with points. RoadAhead remembers its place on the
 * line between calls, so its answer depends on the calls before it.
 */
#include "devtools/PlayTrace.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Tags.h"
#include "game/mission/LevelManager.h"
#include "game/track/DrivingLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>

namespace app {

namespace {
std::string Number(float v) {
    // Rounds to three decimals: 12.34567 becomes 12346 thousandths, then 12.346.
    return engine::FloatToText(std::round(v * 1000.0f) / 1000.0f);
}

std::string Point(const engine::Vec3& p) {
    return "[" + Number(p.x) + "," + Number(p.y) + "," + Number(p.z) + "]";
}

// Compass degrees of the car's nose on the ground plane: 0 along +z, 90 along +x.
float HeadingDegrees(const engine::Object& car) {
    engine::Vec3 f = car.transform().forward();
    float deg = std::atan2(f.x, f.z) * 180.0f / std::numbers::pi_v<float>;
    // atan2 gives -180 to 180, so a nose along -x comes out as -90 and is turned into 270.
    if (deg < 0) deg += 360.0f;
    return deg >= 359.9995f ? 0.0f : deg; // 360 would round back to 0 anyway
}

float SpeedOf(const engine::Object& car) {
    auto* body = car.GetComponent<engine::Rigidbody>();
    return body ? body->velocity().Magnitude() : 0.0f;
}
} // namespace

engine::Vec3 PlayTrace::RoadAhead(const game::DrivingLine& line, const engine::Vec3& car) {
    // The nearest point a little way on from the last one (the line may pass near itself); from
    // the car, kRoadAhead metres along the line from there on.
    const auto& points = line.points;
    if (lineIndex_ >= points.size()) lineIndex_ = 0;
    size_t nearest = lineIndex_;
    // The window is 12 points, the last known one included: from index 40 it tests 40 to 51. The
    // strict comparison keeps the earlier point on a tie.
    for (size_t i = lineIndex_; i < std::min(points.size(), lineIndex_ + 12); ++i)
        if ((points[i] - car).Magnitude() < (points[nearest] - car).Magnitude()) nearest = i;
    lineIndex_ = nearest;
    size_t target = nearest, next = nearest + 1;
    // A repeated point would make a segment of no length and a dot product of 0, and a car already
    // past the point would be sent back to it.
    while (next < points.size() && (points[next] - points[target]).Magnitude() < 0.01f)
        ++next; // a ring's point may stand twice
    if (next < points.size() && engine::Dot(car - points[target], points[next] - points[target]) > 0)
        target = next; // already past the nearest point
    engine::Vec3 from = car;
    float left = kRoadAhead;
    for (; target < points.size(); ++target) {
        engine::Vec3 step = points[target] - from;
        float d = step.Magnitude();
        // With 14 m to go, a first point 5 m away leaves 9 m; if the next segment is 20 m long,
        // the result lies 9/20 along it. What is left stays above zero, so d is never zero in the
        // division.
        if (d >= left) return from + step * (left / d);
        left -= d;
        from = points[target];
    }
    // The line ends before the distance is used up. This needs at least one point, which
    // AfterFrame checks before calling.
    return points.back();
}

PlayTrace::PlayTrace(const std::string& path) : out_(path, std::ios::trunc) {
    ok_ = bool(out_);
    if (!ok_) error_ = "--trace " + path + ": cannot write the file (" + std::strerror(errno) + ")";
}

void PlayTrace::AfterFrame(engine::Engine& engine) {
    const double now = engine.time().unscaledTime;
    if (now < next_) return;
    engine::Object* car = engine.FindWithTag(game::tags::Car);
    if (!car) return;
    // Set only once a car is found, so frames without one don't use up the interval and the first
    // frame with a car writes at once.
    next_ = now + kInterval;
    std::ostringstream line;
    line << "{\"t\":" << Number(float(now)) << ",\"scene\":\"" << engine.activeScene().name()
         << "\",\"car\":" << Point(car->transform().position())
         << ",\"heading\":" << Number(HeadingDegrees(*car)) << ",\"speed\":" << Number(SpeedOf(*car));
    if (auto* level = engine.FindObjectOfType<game::LevelManager>()) {
        // The count of collected rings doubles as the index of the next one. With all 8 of 8
        // collected, index 8 is out of range and "next" is written as null.
        const int next = level->collectedRings, count = int(level->ringPosition.size());
        line << ",\"ring\":" << next << ",\"rings\":" << count << ",\"next\":"
             << (next >= 0 && next < count ? Point(level->ringPosition[size_t(next)]) : "null")
             << ",\"won\":" << (level->won() ? "true" : "false")
             << ",\"lost\":" << (level->gameover ? "true" : "false");
    }
    if (auto* drivingLine = engine.FindObjectOfType<game::DrivingLine>();
        drivingLine && !drivingLine->points.empty())
        line << ",\"road\":" << Point(RoadAhead(*drivingLine, car->transform().position()));
    line << "}\n";
    out_ << line.str() << std::flush;
}

} // namespace app
