#pragma once
// The vehicle spawner and gauge driver of a driving scene, on the object tagged "Canves" (beside
// MobileInput and the HUD controller). On the first frame it creates the chosen car (ChosenCar.h)
// at `spawnPoint` facing `spawnRot` (both written by the mission manager), sets it up for stunt or
// normal driving ("IsStuntMode"), and then writes the speed, gear, engine, boost, stunt and
// steering-preset gauges every frame. It can also send chasing cars after the player.
//
// Scene fields:
//   vehicles                   list of car templates ({"resource": "<car prefab>"}), index = "CarSelected"
//   chaseVehicle, chaseVehicleDamage  car templates of the two chasing cars (need a FollowAI)
//   chaseCars                  the scene offers chasing cars: shows chaseButton, and the C key sends one
//   chaseButton                the HUD's chase button (hidden unless chaseCars)
//   autoShiftToggle            Toggle: automatic gearbox
//   speedText, gearText        Text: "NN MPH" and "Gear: R/N/1.." or "Ratio: 1.50"
//   rpmMeter                   Slider: engine sound pitch
//   boostMeter                 Image (filled): boost reserve
//   needle                     object turned -1 degree about z per mph
//   propertySetterText         Text: "Normal Steering" / "Skid Steering" / "Crab Steering"
//   stuntText, scoreText       Text: stunt banner and "Score: n" (their objects are shown only in stunt mode)
//   levelComplete              audio clip ({"resource": "LevelComplete"}) the mission manager plays on audio_
// The object itself needs an AudioSource (taken as audio_ when it starts).
// Button bindings: SpawnChaseVehicle, SpawnChaseVehicleDamage. A chasing car starts behind the
// player's car, on clear ground (not inside a prop, nothing in between); with no clear ground
// behind it none is sent.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"

#include <optional>
#include <vector>

namespace engine {
class AudioSource;
class Image;
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace vehiclekit {
class Vehicle;
class VehicleEngine;
class Transmission;
class Gearbox;
class CVTransmission;
class SteeringPresetSetter;
} // namespace vehiclekit

namespace game {

class StuntDetect;

class VehicleMenu : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audio_;
    engine::Vec3 spawnPoint{};
    engine::Vec3 spawnRot{0, 0, 1};
    std::vector<engine::Ref<engine::Object>> vehicles;
    engine::Ref<engine::Object> chaseVehicle, chaseVehicleDamage;
    float chaseCarSpawnTime = 0;
    bool chaseCars = false;
    engine::Ref<engine::Object> chaseButton;
    engine::Ref<engine::Object> newVehicle;
    bool autoShift = false;
    bool assist = false;
    bool stuntMode = false;
    engine::Ref<engine::Toggle> autoShiftToggle;
    engine::Ref<engine::Text> speedText, gearText;
    engine::Ref<engine::Slider> rpmMeter;
    engine::Ref<engine::Image> boostMeter;
    engine::Ref<engine::Object> needle;
    float needleRotation = 0;
    engine::Ref<engine::Text> propertySetterText;
    engine::Ref<engine::Text> stuntText, scoreText;
    engine::Ref<vehiclekit::Vehicle> vp;
    engine::Ref<vehiclekit::VehicleEngine> engine;
    ::engine::Ref<vehiclekit::Transmission> trans;
    ::engine::Ref<vehiclekit::Gearbox> gearbox;
    ::engine::Ref<vehiclekit::CVTransmission> varTrans;
    ::engine::Ref<StuntDetect> stunter;
    ::engine::Ref<vehiclekit::SteeringPresetSetter> propertySetter;
    float stuntEndTime = -1;
    bool activateCar = false;
    ::engine::ResourceRef<::engine::AudioClip> levelComplete;
    float carSpeed = 0;

    void Start() override;
    void Update() override;
    void SpawnVehicle(int index);
    void SpawnChaseVehicle();
    void SpawnChaseVehicleDamage();

    static void Register(::engine::TypeBuilder<VehicleMenu>& t);

private:
    void ShowSpeed();
    void ShowGear();
    void ShowEngine();
    void ShowStunts();
    void ShowPreset();
    void SetUpTransmission(::engine::Object& car);
    void SetUpStunts(::engine::Object& car);
    void SpawnChase(const ::engine::Ref<::engine::Object>& templ);
    // Where a chasing car can start behind `player`: on the ground, clear of props, in sight.
    std::optional<::engine::Vec3> ChaseStart(const ::engine::Object& player) const;
    bool ClearGround(const ::engine::Vec3& at, const ::engine::Vec3& along, ::engine::Vec3& ground) const;
    ::engine::Quat SpawnRotation() const;
};

} // namespace game
