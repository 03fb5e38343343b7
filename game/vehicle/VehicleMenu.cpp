/*
 * Spawns the player's car and chasing cars, and feeds the driving display from the player's car.
 * Start requests a car, and the first Update creates it after the display step, so the readouts
 * begin a frame later. SpawnVehicle stores references to the new car's parts, and the Show methods
 * read these each frame, most of them returning early when their part is absent. The assist, stunt
 * and shift settings are applied to a car as it is spawned.
 */
#include "game/vehicle/VehicleMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/physics/Physics.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/vehicle/ChosenCar.h"
#include "game/vehicle/StuntDetect.h"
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

namespace game {

using namespace ::engine;

namespace {
// Metres per second to miles per hour: 25 m/s is about 55.9 mph.
constexpr float kMph = 2.23694f;
constexpr float kStuntHold = 2;     // s an emptied stunt text stays up
constexpr float kChaseCoolDown = 1; // s between chasing cars

// Up is the reverse of gravity, so cars also stand properly under tilted gravity. With zero
// gravity there is no direction to normalise, and the fixed up axis is used.
Vec3 WorldUp() {
    Vec3 g = Physics::gravity();
    return g.SqrMagnitude() > 0 ? (-g).Normalized() : Vec3::Up();
}

// Gear indices start at reverse: 0 is "R", 1 is "N", 2 is "1", 3 is "2".
std::string GearName(int index) {
    if (index == 0) return "R";
    if (index == 1) return "N";
    return std::to_string(index - 1);
}

std::string PresetName(int preset) {
    if (preset == 0) return "Normal Steering";
    if (preset == 1) return "Skid Steering";
    return "Crab Steering";
}
} // namespace

void VehicleMenu::Start() {
    needleRotation = 0;
    audio_ = GetComponent<AudioSource>();
    activateCar = true;
    // A stored stunt mode switches assist on as well, since SetUpStunts gives flip power only when
    // both are set. It has to happen before the first Update spawns the car.
    if (PlayerPrefs::GetInt("IsStuntMode", 0) == 1) assist = stuntMode = true;
}

void VehicleMenu::Update() {
    // Copied before the spawn below, because SetUpTransmission reads it while fitting out the new
    // car.
    autoShift = autoShiftToggle->isOn;
    // Stopping at exactly 0 matters: SpawnChase compares the timer with 0 to see whether the
    // cool-down is over.
    chaseCarSpawnTime = std::max(0.0f, chaseCarSpawnTime - Time::deltaTime());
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
    // The needle uses the whole number shown in the text, so the two agree. It turns one degree
    // per mph: a shown 56 sets the z angle to -56, while x and y stay as they are.
    ParseInt(whole, parsed);
    needleRotation = float(parsed);
    Transform& t = needle->transform();
    Vec3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, -needleRotation});
}

void VehicleMenu::ShowGear() {
    // This test comes first because SetUpTransmission returns early for a car without a
    // transmission and leaves gearbox and varTrans as they were.
    if (!trans) return;
    if (auto* g = gearbox.get())
        gearText->text = "Gear: " + GearName(g->currentGear);
    else if (auto* cvt = varTrans.get())
        gearText->text = "Ratio: " + FormatFloat(cvt->currentRatio, "0.00");
}

void VehicleMenu::ShowEngine() {
    auto* e = engine.get();
    if (!e) return;
    rpmMeter->SetValue(e->targetPitch);
    // An engine without boost has a maxBoost of 0; the test avoids dividing by it and leaves the
    // meter alone.
    if (e->maxBoost > 0) boostMeter->fillAmount = e->boostReserve / e->maxBoost;
}

void VehicleMenu::ShowStunts() {
    auto* s = stunter.get();
    if (!stuntMode || !s) return;
    // While the detector reports a stunt the timer is kept at kStuntHold. Once the string empties,
    // the last text stays for those 2 s and is then cleared.
    if (s->stuntString.empty()) {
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

// spawnRot is used as the direction the car faces, not as a set of angles.
Quat VehicleMenu::SpawnRotation() const {
    return Quat::LookRotation(spawnRot, WorldUp());
}

void VehicleMenu::SpawnVehicle(int index) {
    // An index outside the list is ignored, so an empty vehicle list spawns nothing.
    if (index < 0 || index >= int(vehicles.size())) return;
    const Object& templ = *vehicles[size_t(index)];
    Object* car = Instantiate(templ, spawnPoint, SpawnRotation());
    newVehicle = car;
    // vp must be set before SetUpTransmission, which writes the car's brakeIsReverse through it.
    vp = car->GetComponent<vehiclekit::Vehicle>();
    SetUpTransmission(*car);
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
    // At most one of these two casts is expected to match, and ShowGear uses whichever is set to
    // choose between a gear and a ratio.
    gearbox = dynamic_cast<vehiclekit::Gearbox*>(t);
    varTrans = dynamic_cast<vehiclekit::CVTransmission*>(t);
    // With automatic shifting off, a gearbox car keeps a separate reverse, but a CVTransmission
    // car still reverses with the brake.
    if (varTrans && !autoShift) vp->brakeIsReverse = true;
}

void VehicleMenu::SetUpStunts(Object& car) {
    auto* flip = car.GetComponentInChildren<vehiclekit::AirFlipControl>(true);
    auto* detector = car.GetComponentInChildren<StuntDetect>(true);
    if (!flip || !detector) return;
    // Flip power needs stunt mode and assist together. Rotation correction is the opposite case,
    // assist without stunt mode, so it does not work against deliberate flips. With assist off
    // both are zero.
    flip->flipPower = stuntMode && assist ? Vec3{10, 10, -10} : Vec3{};
    flip->rotationCorrection = stuntMode ? Vec3{} : (assist ? Vec3{5, 1, 10} : Vec3{});
    flip->stopFlip = assist;
    stunter = detector;
}

// The two chase methods take no arguments, so each can be registered as an operation by name. They
// share one cool-down, so using either blocks both for a second.
void VehicleMenu::SpawnChaseVehicle() {
    SpawnChase(chaseVehicle);
}
void VehicleMenu::SpawnChaseVehicleDamage() {
    SpawnChase(chaseVehicleDamage);
}

void VehicleMenu::SpawnChase(const Ref<Object>& templ) {
    if (chaseCarSpawnTime != 0) return;
    chaseCarSpawnTime = kChaseCoolDown;
    Object* player = newVehicle.Require();
    // The chaser appears at the spawn point, not beside the player, but faces the way the player's
    // car faces now.
    Object* chaser = Instantiate(*templ, spawnPoint, player->transform().rotation());
    auto* ai =
        Require(chaser->GetComponentInChildren<vehiclekit::FollowAI>(true), "the chasing car's FollowAI");
    // The target is given before the AI is switched on, so it has something to follow from the
    // start.
    ai->SetTarget(player);
    // The chaser is driven by its AI alone: the player's keys must not steer it too.
    ai->SetEnabled(true);
    if (auto* keys = chaser->GetComponentInChildren<vehiclekit::KeyboardInput>(true)) keys->SetEnabled(false);
}

// Some of these fields do not keep a loaded value: Start resets needleRotation, activateCar and
// audio_, and Update copies autoShift from its toggle every frame.
void VehicleMenu::Register(TypeBuilder<VehicleMenu>& t) {
    t.field("audio_", &VehicleMenu::audio_)
        .field("spawnPoint", &VehicleMenu::spawnPoint)
        .field("spawnRot", &VehicleMenu::spawnRot)
        .field("vehicles", &VehicleMenu::vehicles)
        .field("chaseVehicle", &VehicleMenu::chaseVehicle)
        .field("chaseVehicleDamage", &VehicleMenu::chaseVehicleDamage)
        .field("chaseCarSpawnTime", &VehicleMenu::chaseCarSpawnTime)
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
    t.op("SpawnVehicle", &VehicleMenu::SpawnVehicle)
        .op("SpawnChaseVehicle", &VehicleMenu::SpawnChaseVehicle)
        .op("SpawnChaseVehicleDamage", &VehicleMenu::SpawnChaseVehicleDamage);
}

} // namespace game
