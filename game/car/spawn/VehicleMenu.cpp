/*
 * Spawns the player's car, fills the driving panel from it each frame and brings in chasing cars.
 * Start raises activateCar and the first Update spawns the chosen car; SpawnVehicle then stores
 * the references to its parts that the Show methods read. Those methods skip a part the car does
 * not have. A chasing car is placed by SpawnChase, which relies on ChaseStart and ClearGround to
 * find a free spot behind the player. Directions are taken from WorldUp, so spawning follows
 * gravity rather than the y axis.
 */
#include "game/car/spawn/VehicleMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/car/spawn/ChosenCar.h"
#include "game/car/stunts/StuntDetect.h"
#include "game/common/StoredKeys.h"
#include "vehiclekit/AirFlipControl.h"
#include "vehiclekit/CVTransmission.h"
#include "vehiclekit/DrivingAssist.h"
#include "vehiclekit/FollowAI.h"
#include "vehiclekit/Gearbox.h"
#include "vehiclekit/KeyboardInput.h"
#include "vehiclekit/SteeringPresetSetter.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleEngine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace game {

using namespace ::engine;

namespace {
constexpr float kMph = 2.23694f;
constexpr float kStuntHold = 2;     // s an emptied stunt text stays up
constexpr float kChaseCoolDown = 1; // s between chasing cars
// Where a chasing car may start: this far behind the player's car and this far to either side,
// nearest first; the footprint (half width, half length) that must be clear ground there.
constexpr float kChaseBehind[] = {10, 14, 18, 24};
// For each distance the sides are tried in this order: 10 m straight behind, then 4 m to either
// side of that, and only then 14 m.
constexpr float kChaseAside[] = {0, 4, -4};
constexpr float kChaseHalfWidth = 1.3f, kChaseHalfLength = 2.6f;
constexpr float kChaseProbeHeight = 6; // m above the player's car the ground probes start
constexpr float kChaseProbeDepth = 20; // m they reach down
constexpr float kChaseStep = 0.35f;    // m of height difference that is a prop, not the ground
// A cosine of 0.85 allows slopes up to about 32 degrees; the height check in ClearGround is
// stricter along the car.
constexpr float kChaseFlat = 0.85f;    // least cosine between the ground's normal and up
constexpr float kChaseLift = 0.6f;     // m above the ground the car is dropped from

Vec3 WorldUp() {
    Vec3 g = Physics::gravity();
    // Zero gravity has no direction to normalise, hence the fixed fallback.
    return g.SqrMagnitude() > 0 ? (-g).Normalized() : Vec3::Up();
}

std::string GearName(int index) {
    if (index == 0) return "R";
    if (index == 1) return "N";
    // Index 0 is reverse and 1 neutral, so index 2 is shown as gear "1".
    return std::to_string(index - 1);
}

std::string PresetName(int preset) {
    if (preset == 0) return "Normal Steering";
    if (preset == 1) return "Skid Steering";
    // Any preset other than 0 and 1 reads as crab steering.
    return "Crab Steering";
}
} // namespace

void VehicleMenu::Start() {
    needleRotation = 0;
    audio_ = GetComponent<AudioSource>();
    activateCar = true;
    if (chaseButton) chaseButton->SetActive(chaseCars);
    // The stored switch only turns both flags on; with another value the template's own settings
    // stand.
    if (ReadPref(keys::IsStuntMode) == 1) assist = stuntMode = true;
}

void VehicleMenu::Update() {
    // Read before the spawn below, so that the first car's transmission already follows the
    // toggle.
    autoShift = autoShiftToggle->isOn;
    // Held at exactly 0 when it runs out, because SpawnChase compares it with 0.
    chaseCarSpawnTime = std::max(0.0f, chaseCarSpawnTime - Time::deltaTime());
    bool running = Engine::Current().time().timeScale > 0; // not under the pause panel
    if (chaseCars && running && newVehicle && InputBindings::WentDown(Action::Chase)) SpawnChaseVehicle();
    // Comes before the spawn, so a new car first appears on the panel one frame later.
    if (vp) {
        ShowSpeed();
        ShowGear();
        ShowEngine();
        ShowStunts();
        ShowPreset();
    }
    if (activateCar) {
        SpawnVehicle(ChosenCar(int(vehicles.size())));
        activateCar = false;
    }
}

void VehicleMenu::ShowSpeed() {
    float mph = vp->speed() * kMph;
    std::string whole = FormatFloat(mph, "0");
    speedText->text = whole + " MPH";
    carSpeed = mph;
    int parsed = 0;
    // The needle takes its value from the printed text, so dial and number agree; carSpeed keeps
    // the unrounded speed.
    ParseInt(whole, parsed);
    needleRotation = float(parsed);
    Transform& t = needle->transform();
    Vec3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, -needleRotation});
}

void VehicleMenu::ShowGear() {
    if (!trans) return;
    if (auto* g = gearbox.get())
        gearText->text = "Gear: " + GearName(g->currentGear);
    else if (auto* cvt = varTrans.get())
        gearText->text = "Ratio: " + FormatFloat(cvt->currentRatio, "0.00");
}

void VehicleMenu::ShowEngine() {
    auto* e = engine.get();
    if (!e) return;
    // The meter shows the same targetPitch that CarSound gives the engine loop.
    rpmMeter->SetValue(e->targetPitch);
    // An engine without boost has maxBoost 0; the check avoids the division and leaves the meter
    // alone.
    if (e->maxBoost > 0) boostMeter->fillAmount = e->boostReserve / e->maxBoost;
}

void VehicleMenu::ShowStunts() {
    auto* s = stunter.get();
    if (!stuntMode || !s) return;
    if (s->stuntString.empty()) {
        // The count-down runs only while the detector reports nothing, and each new text sets it
        // back to 2 s. The last stunt can therefore be read for 2 s after it ended, and max makes
        // the comparison with 0 exact.
        stuntEndTime = std::max(0.0f, stuntEndTime - Time::deltaTime());
        if (stuntEndTime == 0) stuntText->text.clear();
    } else {
        stuntEndTime = kStuntHold;
        stuntText->text = s->stuntString;
    }
    scoreText->text = "Score: " + FormatFloat(s->score, "n0");
}

void VehicleMenu::ShowPreset() {
    if (auto* p = propertySetter.get()) propertySetterText->text = PresetName(p->preset);
}

Quat VehicleMenu::SpawnRotation() const {
    return Quat::LookRotation(spawnRot, WorldUp());
}

void VehicleMenu::SpawnVehicle(int index) {
    // Also catches the empty list, for which ChosenCar returns the stored index unchecked.
    if (index < 0 || index >= int(vehicles.size())) return;
    const Object& templ = *vehicles[size_t(index)];
    Object* car = Instantiate(templ, spawnPoint, SpawnRotation());
    newVehicle = car;
    car->AddComponent("RunRecorder"); // records the run (game/replay), where the game registers it
    // Must be set before SetUpTransmission, which writes to vp.
    vp = car->GetComponent<vehiclekit::Vehicle>();
    SetUpTransmission(*car);
    // The assist component is switched on or off to match the flag, whatever the template says.
    if (auto* help = car->GetComponentInChildren<vehiclekit::DrivingAssist>(true)) help->SetEnabled(assist);
    SetUpStunts(*car);
    engine = car->GetComponentInChildren<vehiclekit::VehicleEngine>(true);
    propertySetter = car->GetComponentInChildren<vehiclekit::SteeringPresetSetter>(true);
    stuntText->object().SetActive(stuntMode);
    scoreText->object().SetActive(stuntMode);
}

void VehicleMenu::SetUpTransmission(Object& car) {
    trans = car.GetComponentInChildren<vehiclekit::Transmission>(true);
    auto* t = trans.get();
    if (!t) return;
    t->automatic = autoShift;
    vp->brakeIsReverse = autoShift;
    // At most one of the two casts is expected to fit; the null one tells ShowGear whether to
    // print a gear or a ratio.
    gearbox = dynamic_cast<vehiclekit::Gearbox*>(t);
    varTrans = dynamic_cast<vehiclekit::CVTransmission*>(t);
    // With a CVTransmission the brake therefore reverses whichever way the toggle stands; with a
    // Gearbox only under automatic shifting.
    if (varTrans && !autoShift) vp->brakeIsReverse = true;
}

void VehicleMenu::SetUpStunts(Object& car) {
    auto* flip = car.GetComponentInChildren<vehiclekit::AirFlipControl>(true);
    auto* detector = car.GetComponentInChildren<StuntDetect>(true);
    if (!flip || !detector) return;
    // Stunt mode with assist gives flip power and no correction; assist alone gives correction and
    // no power; without assist both are zero. A car lacking either component is left as its
    // template made it.
    flip->flipPower = stuntMode && assist ? Vec3{10, 10, -10} : Vec3{};
    flip->rotationCorrection = stuntMode ? Vec3{} : (assist ? Vec3{5, 1, 10} : Vec3{});
    flip->stopFlip = assist;
    stunter = detector;
}

// Both variants go through SpawnChase and so share one cool-down.
void VehicleMenu::SpawnChaseVehicle() {
    SpawnChase(chaseVehicle);
}
void VehicleMenu::SpawnChaseVehicleDamage() {
    SpawnChase(chaseVehicleDamage);
}

void VehicleMenu::SpawnChase(const Ref<Object>& templ) {
    if (chaseCarSpawnTime != 0) return;
    // Started before the search, so a failed one costs the same second. That limits how often the
    // rays are cast: up to 12 spots with 7 ground probes and one sight ray each, 96 in all.
    chaseCarSpawnTime = kChaseCoolDown;
    Object* player = newVehicle.Require();
    std::optional<Vec3> start = ChaseStart(*player);
    if (!start) {
        Log::Info("Chase car: no clear ground behind the car");
        return;
    }
    Vec3 up = WorldUp();
    // Flattened so that the chaser starts level even when the player's car is pitched. If the nose
    // points straight up or down almost nothing is left of the vector, and the spawn rotation is
    // used.
    Vec3 ahead = ProjectOnPlane(player->transform().forward(), up);
    Quat facing = ahead.SqrMagnitude() > 1e-6f ? Quat::LookRotation(ahead, up) : SpawnRotation();
    Object* chaser = Instantiate(*templ, *start, facing);
    auto* ai =
        Require(chaser->GetComponentInChildren<vehiclekit::FollowAI>(true), "the chasing car's FollowAI");
    // The target is given before the AI is enabled, so it does not start without one.
    ai->SetTarget(player);
    // The chaser is driven by its AI alone: the player's keys must not steer it too.
    ai->SetEnabled(true);
    if (auto* keys = chaser->GetComponentInChildren<vehiclekit::KeyboardInput>(true)) keys->SetEnabled(false);
}

// Returns the first spot that has clear ground and is in sight of the player's car, raised a
// little for the drop, or nothing when no spot passes.
std::optional<Vec3> VehicleMenu::ChaseStart(const Object& player) const {
    Vec3 up = WorldUp();
    Vec3 at = player.transform().position();
    Vec3 ahead = ProjectOnPlane(player.transform().forward(), up);
    // A vertical nose leaves no heading to go back along, so the spawn direction stands in; if
    // that is vertical too, the search gives up.
    if (ahead.SqrMagnitude() < 1e-6f) ahead = ProjectOnPlane(spawnRot, up);
    if (ahead.SqrMagnitude() < 1e-6f) return std::nullopt;
    ahead = ahead.Normalized();
    Vec3 side = Cross(up, ahead).Normalized();
    // Sight is checked from just behind the player's own car, so that the ray does not start in it.
    Vec3 eye = at - ahead * (kChaseHalfLength + 1.5f) + up;
    for (float behind : kChaseBehind)
        for (float aside : kChaseAside) {
            Vec3 ground;
            if (!ClearGround(at - ahead * behind + side * aside, ahead, ground)) continue;
            // The ray ends 1 m above the spot, so low bumps do not block it, but a wall in between
            // rules the spot out. The eye is 4.1 m behind the car's centre, so on level ground the
            // nearest spot is about 5.9 m from it.
            Vec3 to = ground + up - eye;
            if (Physics::Raycast(eye, to.Normalized(), nullptr, to.Magnitude(), QueryTriggers::Ignore))
                continue;
            return ground + up * kChaseLift;
        }
    return std::nullopt;
}

// The footprint of a car at `at` facing `along` rests on one flat, static surface: no prop, body or
// step under any of its corners.
bool VehicleMenu::ClearGround(const Vec3& at, const Vec3& along, Vec3& ground) const {
    // `ground` is written as soon as the centre probe passes, so it means something only when the
    // result is true.
    Vec3 up = WorldUp();
    Vec3 side = Cross(up, along).Normalized();
    // The centre first: the others are held to its height.
    const float probes[][2] = {{0, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
    float height = 0;
    for (std::size_t i = 0; i < std::size(probes); ++i) {
        // The pair {1, -1} lands 1.3 m to the side and 2.6 m back from the centre. Rays start 6 m
        // above the player's height, so a bridge or roof lower than that is hit in place of the
        // road beneath it.
        Vec3 from = at + side * (probes[i][0] * kChaseHalfWidth) + along * (probes[i][1] * kChaseHalfLength) +
                    up * kChaseProbeHeight;
        RaycastHit hit;
        // The reach is 26 m in all, which ends 20 m below the player's height; a probe that finds
        // nothing, as over a drop, rejects the spot.
        if (!Physics::Raycast(from, -up, &hit, kChaseProbeDepth + kChaseProbeHeight, QueryTriggers::Ignore))
            return false;
        if (hit.rigidbody || Dot(hit.normal, up) < kChaseFlat) return false;
        // Height is measured along up and compared with the centre only. A corner 0.3 m off passes
        // and one 0.4 m off fails. An even slope of 8 degrees along the car fails as well, since
        // 2.6 m * 0.14 is about 0.37 m.
        float h = Dot(hit.point, up);
        if (i == 0) {
            height = h;
            ground = hit.point;
        } else if (std::fabs(h - height) > kChaseStep) {
            return false;
        }
    }
    return true;
}

void VehicleMenu::Register(TypeBuilder<VehicleMenu>& t) {
    t.field("audio_", &VehicleMenu::audio_)
        .field("spawnPoint", &VehicleMenu::spawnPoint)
        .field("spawnRot", &VehicleMenu::spawnRot)
        .field("vehicles", &VehicleMenu::vehicles)
        .field("chaseVehicle", &VehicleMenu::chaseVehicle)
        .field("chaseVehicleDamage", &VehicleMenu::chaseVehicleDamage)
        .field("chaseCarSpawnTime", &VehicleMenu::chaseCarSpawnTime)
        .field("chaseCars", &VehicleMenu::chaseCars)
        .field("chaseButton", &VehicleMenu::chaseButton)
        .field("newVehicle", &VehicleMenu::newVehicle)
        .field("autoShift", &VehicleMenu::autoShift)
        .field("assist", &VehicleMenu::assist)
        .field("stuntMode", &VehicleMenu::stuntMode)
        .field("autoShiftToggle", &VehicleMenu::autoShiftToggle)
        .field("speedText", &VehicleMenu::speedText)
        .field("gearText", &VehicleMenu::gearText)
        .field("rpmMeter", &VehicleMenu::rpmMeter)
        .field("boostMeter", &VehicleMenu::boostMeter)
        .field("needle", &VehicleMenu::needle)
        .field("needleRotation", &VehicleMenu::needleRotation)
        .field("propertySetterText", &VehicleMenu::propertySetterText)
        .field("stuntText", &VehicleMenu::stuntText)
        .field("scoreText", &VehicleMenu::scoreText)
        .field("stuntEndTime", &VehicleMenu::stuntEndTime)
        .field("activateCar", &VehicleMenu::activateCar)
        .field("levelComplete", &VehicleMenu::levelComplete)
        .field("carSpeed", &VehicleMenu::carSpeed);
    // SpawnVehicle can be called by name with any index, which is why it checks the range itself.
    t.op("SpawnVehicle", &VehicleMenu::SpawnVehicle)
        .op("SpawnChaseVehicle", &VehicleMenu::SpawnChaseVehicle)
        .op("SpawnChaseVehicleDamage", &VehicleMenu::SpawnChaseVehicleDamage);
}

} // namespace game
